// Complete receive runs into a ZIV 2000 and a CSV file, the transfer log
// beside them, and what the window shows afterwards.
#include "log_lines.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

namespace {

// The log of a complete run, stamps marked "@".
std::vector<std::string> SuccessLog()
{
    // Stamped lines begin with "@ ". The blank second line has no stamp, and the padded texts must
    // match exactly.
    return {"@ Empfangen",
            "",
            "@ Me\xDF"
            "ger\xE4t vorbereiten    ",
            "@ Warte auf Daten       ",
            "@ Datenempfang l\xE4uft                   ",
            "@ OK",
            "@ Datenkonvertierung",
            "@ Fertig                  "};
}

// expectedFile names a fixture compared byte for byte with the output; ziv sets the window's mode
// before the click.
struct FormatCase {
    const char* name;
    bool ziv;
    const char* expectedFile;
};

class ReceiveRun : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ReceiveRun, WritesTheOutputFileAndTheLog)
{
    const FormatCase& c = GetParam();
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.ziv2000Mode = c.ziv;
    // A line from an earlier run must not survive. The log file and the session's lines are both
    // checked to start afresh with Empfangen.
    h.session.AddLogLine("log of an earlier run");

    h.flow->BtnVomClick();

    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/" + c.expectedFile));
    bool wellFormed = false;
    const auto logLines = FileLines(h.LogPath(), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(logLines, h.session.LogLines());
    EXPECT_EQ(Marked(logLines), SuccessLog());
    // Stamps come from the window's clock: the run starts at 14:03:20.
    ASSERT_FALSE(logLines.empty());
    EXPECT_EQ(logLines.front().substr(0, 6), "14:03:");

    EXPECT_EQ(h.view.memoDaten, h.tda->RecordLines);
    EXPECT_EQ(h.view.memoDaten.size(), 6u);
    // Record counter of the last line (index 5 div 2).
    EXPECT_EQ(h.session.Counter(), "2");
    EXPECT_TRUE(h.view.ProgressAtMax());
    // A run started by hand ends with the OK button shown and the abort button hidden, the reverse
    // of the automatic end below.
    EXPECT_FALSE(h.view.abortTdaVisible);
    EXPECT_TRUE(h.view.okTdaVisible);
    EXPECT_FALSE(h.view.dataPageShown);
    // The elapsed text is built from the same two times the flow reports, and the end must lie
    // after the start.
    EXPECT_EQ(h.view.elapsed, ElapsedText(h.flow->EndTime() - h.flow->StartTime()));
    EXPECT_GT(h.flow->EndTime(), h.flow->StartTime());
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_EQ(h.session.autoTarget, AutoTarget::None);
    EXPECT_FALSE(h.flow->Running());
    // The port is closed again once the run is over.
    EXPECT_FALSE(h.port->Active());
    EXPECT_TRUE(h.view.infos.empty());
    EXPECT_TRUE(h.view.errors.empty());
    // The version reply went through the status line (and so into no log:
    // the log starts afresh with "Empfangen").
    EXPECT_NE(std::find(h.view.statusCalls.begin(), h.view.statusCalls.end(), "1.42#ABC"),
              h.view.statusCalls.end());
}

// The name lambda turns each case's name into the test's suffix, giving .../Ziv and .../Csv.
INSTANTIATE_TEST_SUITE_P(Receive, ReceiveRun,
                         ::testing::Values(FormatCase{"Ziv", true, "two_customers_ziv.DAT"},
                                           FormatCase{"Csv", false, "two_customers_csv.DAT"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Receive, StatusTextsComeInOrderFromPortCheckToFertig)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.flow->BtnVomClick();
    // The port-check and version texts carry no stamp. An empty text separates them from the
    // stamped run texts, and the version reply 1.42#ABC is among them.
    const std::vector<std::string> expected = {"Check Comport",
                                               "Pr\xFC"
                                               "fe Velmor Quorix Ger\xE4te-Version",
                                               "1.42#ABC",
                                               "",
                                               "@ Me\xDF"
                                               "ger\xE4t vorbereiten    ",
                                               "@ Warte auf Daten       ",
                                               "@ Datenempfang l\xE4uft                   ",
                                               "@ Datenkonvertierung",
                                               "@ Fertig                  "};
    // "Fertig" is written before and after the port closes; the same text
    // again is no change of the status line, so it is shown and logged once.
    EXPECT_EQ(Marked(h.view.statusCalls), expected);
    EXPECT_EQ(Marked(h.session.LogLines()).back(), "@ Fertig                  ");
    // There is exactly one probe, of the window's port 3, and the protocol object takes 3 as its
    // port number too.
    EXPECT_EQ(h.view.probedPorts, std::vector<int>{3});
    EXPECT_EQ(h.tda->PortNumber, 3);
}

TEST(Receive, ExistingOutputFileIsReplacedWhole)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // An old file of 5000 bytes. Any tail left over from it would break the byte-for-byte
    // comparison, so the file must be replaced whole rather than overwritten in place.
    ASSERT_TRUE(WriteFileAtomically(h.session.options.destFile, std::string(5000, 'x')));
    // The old log must not be appended to: afterwards the file holds exactly this run's lines.
    ASSERT_TRUE(WriteFileAtomically(h.LogPath(), "old log\r\n"));
    h.flow->BtnVomClick();
    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/two_customers_ziv.DAT"));
    EXPECT_EQ(FileLines(h.LogPath()), h.session.LogLines());
}

TEST(Receive, AutomaticEndAfterSuccessShowsTheDataPage)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.options.autoEnd = true;
    // Running plus autoEnd: after success the target becomes Close, the data page is shown, and
    // the abort button stays visible with OK hidden.
    h.session.autoTarget = AutoTarget::Running;
    h.flow->BtnVomClick();
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Close);
    EXPECT_TRUE(h.view.dataPageShown);
    EXPECT_TRUE(h.view.abortTdaVisible);
    EXPECT_FALSE(h.view.okTdaVisible);
    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/two_customers_ziv.DAT"));
}

TEST(Receive, MaxBaudRateDownloadsAtFastSpeedAndSwitchesBack)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.session.options.maxBaudRate = true;
    h.flow->BtnVomClick();
    const auto& rates = h.port->OpenedBaudRates();
    // 115200 must be among the rates the port was opened at, while the analyser model is left at
    // 9600 afterwards.
    EXPECT_NE(std::find(rates.begin(), rates.end(), 115200), rates.end());
    EXPECT_EQ(h.model.BaudRate(), 9600);
    EXPECT_EQ(FileText(h.session.options.destFile), FileText(kFixtures + "/two_customers_ziv.DAT"));
}

TEST(Receive, SecondRunAfterTheFirstWorksTheSame)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    h.flow->BtnVomClick();
    const std::string first = FileText(h.session.options.destFile);
    // The second click repeats the run. The file is the same, the log holds only the second run,
    // and there are six data lines rather than twelve, so the data memo is cleared in between.
    h.flow->BtnVomClick();
    EXPECT_EQ(FileText(h.session.options.destFile), first);
    EXPECT_EQ(Marked(FileLines(h.LogPath())), SuccessLog());
    EXPECT_EQ(h.view.memoDaten.size(), 6u);
}

} // namespace
