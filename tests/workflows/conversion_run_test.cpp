// The conversion run after a download: settings taken from the window, abort,
// files that cannot be written, short stores, a live window on long runs.
#include "log_lines.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Both end lines carry trailing spaces as part of the text, so comparisons must match them
// exactly.
const std::string kFertig = "@ Fertig                  ";
const std::string kAbbruch = "@ Abbruch                 ";

// --- abort ------------------------------------------------------------------------------

struct AbortCase {
    const char* name;
    std::function<void(ReceiveHarness&)> arrange;
};

class ConversionAbort : public ::testing::TestWithParam<AbortCase> {};

TEST_P(ConversionAbort, EndsWithAbbruchAndLeavesTheEarlierFile)
{
    ReceiveHarness h;
    h.model.store = BigStore(300);
    h.session.options.autoEnd = true;
    h.session.diagnoseOn = true;
    // The earlier output is written first, so the test can prove that an aborted run leaves it
    // byte for byte unchanged.
    ASSERT_TRUE(WriteFileAtomically(h.session.options.destFile, kOldOutput));
    // Each case arranges its abort after the common setup and may replace the 300-customer store.
    GetParam().arrange(h);

    h.flow->BtnVomClick();

    // Marked replaces the time stamp with "@", so the last line compares with kAbbruch however
    // much virtual time the run took.
    const auto log = Marked(FileLines(h.LogPath()));
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), kAbbruch);
    EXPECT_FALSE(Contains(log, kFertig));
    // "@ OK" in the log shows that the download itself finished, so the abort struck during the
    // conversion.
    EXPECT_TRUE(Contains(log, "@ OK"));
    EXPECT_EQ(FileText(h.session.options.destFile), kOldOutput);
    // Diagnosis was switched on, yet neither the diagnosis file nor the comment file is left
    // behind by the aborted run.
    EXPECT_FALSE(FileExists(h.folder.File("Diagf.DAT")));
    EXPECT_FALSE(FileExists(h.folder.File("Komment.DAT")));
    EXPECT_FALSE(h.view.ProgressAtMax());
    EXPECT_TRUE(h.view.okTdaVisible);
    // Because autoEnd is set, the aborted run still moves the automatic target to Close.
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Close);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_FALSE(h.port->Active());
}

INSTANTIATE_TEST_SUITE_P(Conversion, ConversionAbort,
                         ::testing::Values(
                             // A click during the pause that follows "Datenkonvertierung";
                             // fewer lines than one stretch, so only the pause sees it.
                             AbortCase{"InThePause",
                                       [](ReceiveHarness& h) {
                                           h.model.store = BigStore(20);
                                           // Once the status line shows "Datenkonvertierung", the
                                           // abort flag is scheduled 50 ms later on virtual time;
                                           // FakeView::PauseTicks advances in steps of at most 100
                                           // ms, sees the flag change inside the pause and marks
                                           // the run Aborted.
                                           h.view.onStatus = [&h](const std::string& text) {
                                               if (Marked(text) == "@ Datenkonvertierung")
                                                   h.clock->At(h.clock->NowMs() + 50, [&h] {
                                                       h.session.abortFlag = true;
                                                   });
                                           };
                                       }},
                             // A click handled between two stretches of converted lines.
                             AbortCase{"WhileConverting",
                                       [](ReceiveHarness& h) {
                                           // The flag is set at the first ProcessEvents call made
                                           // while the run is Working and the counter already
                                           // shows converted lines.
                                           h.view.onProcessEvents = [&h] {
                                               if (h.session.transferState ==
                                                       TransferState::Working &&
                                                   !h.session.Counter().empty())
                                                   h.session.abortFlag = true;
                                           };
                                       }}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- files that cannot be written ----------------------------------------------------------

TEST(Conversion, OutputThatCannotBeWrittenIsReportedNotFertig)
{
    ReceiveHarness h;
    // The two-customer fixture store gives a small run whose expected output is known.
    LoadTwoCustomers(h);
    // A folder where the output file should be: the rename onto it fails.
    std::filesystem::create_directory(h.session.options.destFile);

    h.flow->BtnVomClick();

    // The status line holds the error text alone, with no time stamp in front.
    EXPECT_EQ(h.session.Status(), "VOM.DAT Dateierstellungsfehler");
    const auto log = Marked(FileLines(h.LogPath()));
    EXPECT_TRUE(Contains(log, "VOM.DAT Dateierstellungsfehler"));
    EXPECT_FALSE(Contains(log, kFertig));
    EXPECT_FALSE(Contains(log, kAbbruch));
    // The reason follows the status text in the log.
    const auto at = std::find(log.begin(), log.end(), "VOM.DAT Dateierstellungsfehler");
    // The status text must not be the last log line, because the line after it is expected to give
    // the reason.
    ASSERT_NE(at + 1, log.end());
    EXPECT_FALSE((at + 1)->empty());
    // The directory is still there after the failed rename.
    EXPECT_TRUE(std::filesystem::is_directory(h.session.options.destFile));
    EXPECT_TRUE(h.view.okTdaVisible);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_FALSE(h.port->Active());
}

TEST(Conversion, DiagnosisFileFailureSwitchesDiagnosisOffButWritesTheOutput)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.diagnoseOn = true;
    // diagnoseText names the diagnosis file, so "Blocked" gives Blocked.DAT in the test folder; a
    // directory is made there so that creating the file fails.
    h.session.options.formatControls.diagnoseText = "Blocked";
    std::filesystem::create_directory(h.folder.File("Blocked.DAT"));

    h.flow->BtnVomClick();

    EXPECT_FALSE(h.session.diagnoseOn);
    // These lines are left unmarked, because the failure line is searched for verbatim and so
    // carries no time stamp.
    const std::vector<std::string> log = FileLines(h.LogPath());
    const auto failure = std::find(log.begin(), log.end(), "Blocked.DAT Dateierstellungsfehler");
    ASSERT_NE(failure, log.end());
    ASSERT_NE(failure + 1, log.end());
    EXPECT_NE(failure[1].find("Blocked.DAT"), std::string::npos)
        << "the next log line says why: " << failure[1];
    // The output still matches the reference ZIV file for the two customers.
    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/two_customers_ziv.DAT"));
    // With diagnosis switched off by the failure, no comment file is written either.
    EXPECT_FALSE(FileExists(h.folder.File("Komment.DAT")));
    EXPECT_EQ(Marked(h.session.Status()), kFertig);
    // A failed diagnosis file does not turn the run's outcome into an error.
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Done) << "the output itself is fine";
}

TEST(Conversion, CommentFileFailureIsReportedWithItsReason)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.diagnoseOn = true;
    std::filesystem::create_directory(h.folder.File("Komment.DAT"));

    h.flow->BtnVomClick();

    EXPECT_TRUE(h.session.diagnoseOn) << "the diagnosis file itself was written";
    const std::vector<std::string> log = FileLines(h.LogPath());
    // The comment-file failure uses a different word order from the other file errors: the error
    // word comes first, then the file kind.
    const auto failure = std::find(log.begin(), log.end(), "Dateierstellungsfehler Komment Datei");
    ASSERT_NE(failure, log.end());
    ASSERT_NE(failure + 1, log.end());
    EXPECT_NE(failure[1].find("Komment.DAT"), std::string::npos) << failure[1];
    EXPECT_EQ(Marked(h.session.Status()), kFertig);
}

TEST(Conversion, DiagnosisOnWritesDiagnosisAndCommentFilesBesideTheOutput)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.diagnoseOn = true;
    h.flow->BtnVomClick();
    EXPECT_TRUE(h.session.diagnoseOn);
    // The diagnosis file holds exactly the record lines the protocol object received, line for
    // line.
    EXPECT_EQ(FileLines(h.folder.File("Diagf.DAT")), h.tda->RecordLines);
    EXPECT_TRUE(FileExists(h.folder.File("Komment.DAT")));
}

TEST(Conversion, LogThatCannotBeWrittenIsReportedInTheStatusLine)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // A directory at the log path makes writing the log fail.
    std::filesystem::create_directory(h.LogPath());
    h.flow->BtnVomClick();
    EXPECT_EQ(h.session.Status(), "TDAQUORIX.LOG Dateierstellungsfehler");
    // The output file is still written although the log could not be.
    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/two_customers_ziv.DAT"));
}

// --- what the run takes from the window and the analyser ---------------------------------------

TEST(Conversion, FewerLinesThanAnnouncedAreConvertedOnceAndReported)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // The second field, 99, is the announced line count, while the two-customer store delivers 5
    // lines, so the run logs "5 von 99".
    h.model.store.statusOverride = "3;99;2;3";
    h.flow->BtnVomClick();
    const auto log = Marked(h.session.LogLines());
    const auto shortRead =
        std::find(log.begin(), log.end(), "@ Unvollst\xE4ndige Daten: 5 von 99 Zeilen empfangen");
    ASSERT_NE(shortRead, log.end());
    // The short read is reported, but the run still ends with Fertig and converts the lines only
    // once.
    EXPECT_EQ(log.back(), kFertig);
    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/two_customers_ziv.DAT"));
}

TEST(Conversion, CsvSettingsComeFromTheConfigurationControls)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // The harness starts in ZIV 2000 mode; it is switched off so that the CSV settings apply.
    h.session.ziv2000Mode = false;
    // Both are combo-box item indexes, not characters; the comments name what they select.
    h.session.options.formatControls.separatorItem = 1;       // Komma
    h.session.options.formatControls.stringDelimiterItem = 1; // "
    h.flow->BtnVomClick();
    const auto lines = FileLines(h.session.options.destFile);
    ASSERT_EQ(lines.size(), 2u);
    // Only the start of the first line is compared, and it shows the comma separator, the quoted
    // strings and the empty quoted field.
    const std::string start = "\"KD0001\",\"\",01,20210503,1100,1,19.8,,";
    EXPECT_EQ(lines[0].substr(0, start.size()), start);
    // The values read from the controls are kept in the session's formatSettings.
    EXPECT_EQ(h.session.formatSettings.separator, SeparatorKind::Comma);
    EXPECT_EQ(h.session.formatSettings.stringDelimiter, "\"");
}

TEST(Conversion, WinChimHeaderAndTodaysDateFromTheWindowClock)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.winChim = true;
    h.flow->BtnVomClick();
    const auto lines = FileLines(h.session.options.destFile);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[3], "0010100jjjj-mm-tt");
    EXPECT_EQ(lines[4], "00400002024-03-15");
}

TEST(Conversion, LongStoreKeepsTheWindowLiveWithoutLookingAtEveryLine)
{
    ReceiveHarness h;
    h.model.store = BigStore(600); // 1200 record lines
    std::vector<int> countersSeen;
    // The counter is sampled at each ProcessEvents call during the conversion, so the number of
    // samples counts the window refreshes.
    h.view.onProcessEvents = [&] {
        if (h.session.transferState == TransferState::Working && !h.session.Counter().empty())
            countersSeen.push_back(std::stoi(h.session.Counter()));
    };
    h.flow->BtnVomClick();
    // For 1200 record lines, between 3 and 12 refreshes show that the window is refreshed in
    // stretches, not once per line.
    EXPECT_GE(countersSeen.size(), 3u);
    EXPECT_LE(countersSeen.size(), 12u);
    // The counter never goes backwards from one refresh to the next.
    EXPECT_TRUE(std::is_sorted(countersSeen.begin(), countersSeen.end()));
    // The final counter equals the 600 passed to BigStore, not the 1200 record lines.
    EXPECT_EQ(h.session.Counter(), "600");
    EXPECT_EQ(Marked(h.session.Status()), kFertig);
}

} // namespace
