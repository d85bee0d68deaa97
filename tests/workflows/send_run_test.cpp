// Send runs on virtual time: the customer file in each of its forms arrives
// in the analyser model's memory, with the run's status texts, log,
// diagnosis file and outcome; and every way a send run can fail.
#include "log_lines.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;

// Ten customers in delimited form.
std::string TenCustomers()
{
    // Lines Kunde0;100;1 to Kunde9;109;1, each ended by CRLF. The first arrives as 100;Kunde0;01:
    // number first, then name, with the last field padded to two digits.
    std::string file;
    for (int i = 0; i < 10; ++i)
        file += "Kunde" + std::to_string(i) + ";" + std::to_string(100 + i) + ";1\r\n";
    return file;
}

// The log of a complete send run, stamps marked "@".
std::vector<std::string> SuccessLog()
{
    // Keine Fehler is entry 0 of the error texts and is logged with a stamp before Fertig.
    return {"@ Senden",
            "",
            "@ Schnittstelle \xF6"
            "ffnen    ",
            "@ Me\xDF"
            "ger\xE4t vorbereiten    ",
            "@ Daten \xFC"
            "bertragen        ",
            "@ Keine Fehler",
            "@ Fertig                  "};
}

// Three customers as the office software writes them in each form.
const char* const kZivFile = "530000001\r\n"
                             "5300001KD1000\r\n"
                             "5300002M\xFCller, Hans\r\n"
                             "530000002\r\n"
                             "5300001KD1001\r\n"
                             "5300003Hauptstra\xDF"
                             "e 1\r\n"
                             "5300002Meier\r\n"
                             "5300000 3\r\n"
                             "5300001KD1002\r\n"
                             "5300002Schulz\r\n";

// The name is padded or cut to 40 columns and the number to 16, followed by the two-character
// field. A full line is 40 + 16 + 2 = 58 characters plus CRLF.
std::string FixedWidthLine(const std::string& name, const std::string& number,
                           const std::string& two)
{
    std::string line = name;
    line.resize(40, ' ');
    std::string numberColumn = number;
    numberColumn.resize(16, ' ');
    return line + numberColumn + two + "\r\n";
}

// separatorItem and stringDelimiterItem are item indexes of the format controls. In these cases 2
// goes with semicolon files, 3 with tab files and 4 with the fixed-width form; the failure cases
// show that 0 is refused.
struct FormCase {
    const char* name;
    bool ziv2000;
    int separatorItem;
    int stringDelimiterItem;
    std::string file;
    std::vector<std::string> records;
};

std::vector<FormCase> FormCases()
{
    return {
        {"Ziv2000",
         true,
         2,
         0,
         kZivFile,
         {"KD1000;M\xFCller, Hans;01;", "KD1001;Meier;02;", "KD1002;Schulz;03;"}},
        {"FixedWidthWithDosUmlauts",
         false,
         4,
         0,
         FixedWidthLine("M\x81ller", "4711", "03") +
             FixedWidthLine("Stra\xE1"
                            "er",
                            "4712", "  ") +
             FixedWidthLine("\x99tzi", "4713", "12"),
         {"4711;Mueller;03", "4712;Strasser;", "4713;Oetzi;12"}},
        {"SemicolonQuoted",
         false,
         2,
         1,
         "\"Schmidt, Anna\";\"0815\";7\r\n\"Meier\";;\r\nMeier;;7\r\n",
         {"0815;Schmidt, Anna;07", ";Meier;0", "7;Meier;0"}},
        {"TabLfOnly", false, 3, 0, "Kurz\t12\t5\nLang\t13\t55\n", {"12;Kurz;05", "13;Lang;55"}},
    };
}

class SendForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(SendForm, EveryCustomerArrivesAndTheLogTellsTheRun)
{
    const FormCase& c = GetParam();
    SendHarness h;
    h.session.ziv2000Mode = c.ziv2000;
    h.session.options.formatControls.separatorItem = c.separatorItem;
    h.session.options.formatControls.stringDelimiterItem = c.stringDelimiterItem;
    h.WriteCustomerFile(c.file);

    h.flow->BtnZumClick();

    EXPECT_EQ(h.model.UploadedLines(), c.records);
    // W304 and W306 each go out exactly once per run, whatever the form.
    EXPECT_EQ(h.CountOf("W304"), 1);
    EXPECT_EQ(h.CountOf("W306"), 1);
    // Customer lines in ZIV 2000 form go to the analyser in its own session
    // mode; the text forms announce themselves with W910.
    EXPECT_EQ(h.CountOf("W910") > 0, !c.ziv2000);
    // The data memo shows the same records the model stored.
    EXPECT_EQ(h.view.memoDaten, c.records);
    bool wellFormed = false;
    const auto log = FileLines(h.LogPath(), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(Marked(log), SuccessLog());
    EXPECT_EQ(log, h.session.LogLines());
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Done);
    EXPECT_EQ(h.session.ExitStatus(), 0);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_FALSE(h.port->Active());
    EXPECT_TRUE(h.view.infos.empty());
    EXPECT_GE(h.view.frontCalls, 1);
    EXPECT_EQ(h.view.elapsed, ElapsedText(h.flow->EndTime() - h.flow->StartTime()));
    EXPECT_TRUE(h.view.okTdaVisible);
    EXPECT_FALSE(h.flow->Running());
}

INSTANTIATE_TEST_SUITE_P(Forms, SendForm, ::testing::ValuesIn(FormCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Send, FuelTextAsNameStartsASecondRecordAtTheFollowingNameLine)
{
    SendHarness h;
    h.session.options.fuelAsName = true;
    // The text of the 5351130 line replaces the first record's name. The following 5300002 name
    // line then opens a second record with an empty number and an empty third field: ;Meier;;.
    h.WriteCustomerFile("530000001\r\n5300001KD1\r\n5351130Heiz\xF6l EL\r\n5300002Meier\r\n");

    h.flow->BtnZumClick();

    EXPECT_EQ(h.model.UploadedLines(),
              (std::vector<std::string>{"KD1;Heiz\xF6l EL;01;", ";Meier;;"}));
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Done);
}

TEST(Send, FastModeUploadsAt115200AndLeavesTheAnalyserAt9600)
{
    SendHarness h;
    h.session.options.maxBaudRate = true;
    h.WriteCustomerFile(kZivFile);

    h.flow->BtnZumClick();

    EXPECT_EQ(h.model.UploadedLines().size(), 3u);
    // Each is sent exactly once, and the model is back at 9600 afterwards.
    EXPECT_EQ(h.CountOf("W90505"), 1);
    EXPECT_EQ(h.CountOf("W90502"), 1);
    EXPECT_EQ(h.model.BaudRate(), 9600);
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Done);
}

TEST(Send, AutomaticEndClosesAfterTheRunAndShowsTheDataPage)
{
    SendHarness h;
    h.session.options.autoEnd = true;
    h.WriteCustomerFile(kZivFile);

    h.flow->BtnZumClick();

    // Unlike the receive test, autoTarget is not set to Running first; autoEnd alone leads to
    // Close and the data page.
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Close);
    EXPECT_TRUE(h.view.dataPageShown);
}

TEST(Send, DiagnosisFileHoldsTheUploadBesideTheOutputFile)
{
    SendHarness h;
    h.session.diagnoseOn = true;
    h.WriteCustomerFile(kZivFile);

    h.flow->BtnZumClick();

    bool wellFormed = false;
    // Diagzum.DAT lies in the harness folder, next to the output file. Customer lines appear in it
    // with their W305 prefix.
    const auto lines = FileLines(h.folder.File("Diagzum.DAT"), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_TRUE(Contains(lines, "W305KD1001;Meier;02;"));
    EXPECT_TRUE(Contains(lines, "W306"));
    // The upload's own handshake is in it, the version check before is not.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "W904"), 1);
}

TEST(Send, WithoutDiagnosisNoDiagnosisFileIsWritten)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);

    h.flow->BtnZumClick();

    EXPECT_FALSE(FileExists(h.folder.File("Diagzum.DAT")));
}

TEST(Send, SecondClickDuringTheUploadStartsNothingAndKeepsThePort)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    int enableCallsAtClick = -1;
    // The click comes while the upload waits for the reply to its second
    // customer line.
    h.view.onProgress = [&h, &enableCallsAtClick](int value, int max) {
        // Acts only on the first report of 1 of 3. Once enableCallsAtClick has been set, later
        // reports return at once.
        if (max != 3 || value != 1 || enableCallsAtClick != -1)
            return;
        // The click is scheduled 30 ms of virtual time later, so it arrives while the upload waits
        // rather than inside the progress call.
        h.clock->At(h.clock->NowMs() + 30, [&h, &enableCallsAtClick] {
            enableCallsAtClick = h.view.enableCalls;
            h.flow->BtnZumClick();
            // The refused click must still re-enable the main window and leave the port open for
            // the upload that is running.
            EXPECT_GT(h.view.enableCalls, enableCallsAtClick);
            EXPECT_TRUE(h.port->Active());
        });
    };

    h.flow->BtnZumClick();

    // Proves the scheduled click happened at all. The run still stores all three customers with a
    // single W304.
    EXPECT_NE(enableCallsAtClick, -1);
    EXPECT_EQ(h.model.UploadedLines().size(), 3u);
    EXPECT_EQ(h.CountOf("W304"), 1);
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Done);
}

TEST(Send, NoSendWhileAnotherTransferHoldsTheAnalyser)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    // While another transfer holds the analyser, the click probes no port, sends no command and
    // sets no outcome.
    h.flow->otherTransferRunning = true;

    h.flow->BtnZumClick();

    EXPECT_TRUE(h.model.CommandLog().empty());
    EXPECT_TRUE(h.view.probedPorts.empty());
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::None);
}

// --- failures ------------------------------------------------------------------------------

struct FailureCase {
    const char* name;
    std::function<void(SendHarness&)> arrange;
    RunOutcome outcome;
    int exitStatus;
    std::vector<std::string> uploaded; // lines the analyser's memory holds
    bool uploadBegun;                  // W304 was sent
    std::string info;                  // the box, empty: none
    std::vector<std::string> logTail;  // the log's last lines, stamps marked "@"
};

std::vector<FailureCase> FailureCases()
{
    // The stamped, padded abort text. It ends every customer-file failure here except MissingFile.
    const std::string abort = "@ Abbruch                 ";
    return {
        {"MissingFile",
         [](SendHarness&) {},
         RunOutcome::CustomerFileError,
         8,
         {},
         false,
         "",
         {"@ Schnittstelle \xF6"
          "ffnen    ",
          "Datei                   <file>nicht vorhanden         "}},
        {"ZivFileWithAVersionLine",
         [](SendHarness& h) { h.WriteCustomerFile("00000002.02\r\n" + std::string(kZivFile)); },
         RunOutcome::CustomerFileError,
         8,
         {},
         false,
         "Datei ist nicht nach ZIV 2000!?",
         {"@ Datei ist nicht nach ZIV 2000!?", abort}},
        {"ZivFileWithATruncatedLastBlock",
         [](SendHarness& h) { h.WriteCustomerFile(std::string(kZivFile) + "530000004\r\n"); },
         RunOutcome::CustomerFileError,
         8,
         {},
         false,
         "Datei ist nicht nach ZIV 2000!?",
         {"@ Datei ist nicht nach ZIV 2000!?", abort}},
        {"FileWithANulByte",
         [](SendHarness& h) {
             h.session.ziv2000Mode = false;
             // The s suffix makes a std::string that keeps the embedded NUL; a plain literal would
             // end the text there. The expected message counts lines from 1.
             h.WriteCustomerFile("Meier;1;2\r\nMu\0ller;2;3\r\n"s);
         },
         RunOutcome::CustomerFileError,
         8,
         {},
         false,
         "Zeile 2 enth\xE4lt ein NUL-Byte: keine Textdatei, die Kundendatei wird nicht gesendet",
         {"@ Zeile 2 enth\xE4lt ein NUL-Byte: keine Textdatei, die Kundendatei wird nicht gesendet",
          abort}},
        {"DelimitedLineOver255Characters",
         [](SendHarness& h) {
             h.session.ziv2000Mode = false;
             h.WriteCustomerFile("Meier;1;2\r\n" + std::string(300, 'x') + ";2;3\r\n");
         },
         RunOutcome::CustomerFileError,
         8,
         {},
         false,
         "Zeile 2 ist l\xE4nger als 255 Zeichen: die Kundendatei wird nicht gesendet",
         {"@ Zeile 2 ist l\xE4nger als 255 Zeichen: die Kundendatei wird nicht gesendet", abort}},
        {"SeparatorKein",
         [](SendHarness& h) {
             h.session.ziv2000Mode = false;
             // Item 0 sets no separator, so the text file cannot be split and the run stops before
             // the upload.
             h.session.options.formatControls.separatorItem = 0;
             h.WriteCustomerFile("Meier;1;2\r\n");
         },
         RunOutcome::CustomerFileError,
         8,
         {},
         false,
         "Kein Trennzeichen eingestellt: die Kundendatei kann nicht gelesen werden",
         {"@ Kein Trennzeichen eingestellt: die Kundendatei kann nicht gelesen werden", abort}},
        {"OneCustomerLineLeftUnanswered",
         [](SendHarness& h) {
             h.WriteCustomerFile(kZivFile);
             // The reply to the second line is lost once, yet the model stores the line. The
             // expected log names it Datensatz 1, counting from 0, and nothing is sent again.
             h.model.faults.lostRepliesTo = {{"W305KD1001;Meier;02;", 1}};
         },
         RunOutcome::TransferError,
         4,
         // Stored, but the program cannot know: it says so instead of
         // sending the line twice.
         {"KD1000;M\xFCller, Hans;01;", "KD1001;Meier;02;", "KD1002;Schulz;03;"},
         true,
         "",
         {"@ Keine Antwort des Me\xDF"
          "ger\xE4ts auf Datensatz 1: ob er gespeichert ist, ist nicht sicher",
          "@ Fehler Fehler: Timeout",
          "@ \xDC"
          "bertragungsfehler      "}},
        {"MemoryFullAtTheThirdCustomer",
         [](SendHarness& h) {
             // There is room for two lines: KD1000 and KD1001 are stored. The overflow is reported
             // at Datensatz 2, the third record counted from 0, and the log still ends with Keine
             // Fehler and Fertig.
             h.model.settings.uploadCapacity = 2;
             h.WriteCustomerFile(kZivFile);
         },
         RunOutcome::MemoryFull,
         9,
         {"KD1000;M\xFCller, Hans;01;", "KD1001;Meier;02;"},
         true,
         "Speicher\xFC"
         "berlauf bei Datensatz 2",
         {"@ Speicher\xFC"
          "berlauf bei Datensatz 2",
          "@ Keine Fehler", "@ Fertig                  "}},
        {"AnalyserFallsSilentDuringTheUpload",
         [](SendHarness& h) {
             h.session.ziv2000Mode = false;
             // Ten text-form customers, so the upload is still running when the model goes quiet;
             // only the first line is stored.
             h.WriteCustomerFile(TenCustomers());
             // Two handshakes, R000, W910 and W304, then one customer line.
             h.model.faults.silentAfterCommands = 10;
         },
         RunOutcome::TransferError,
         4,
         {"100;Kunde0;01"},
         true,
         "",
         {"@ Fehler Fehler: Timeout", "@ \xDC"
                                      "bertragungsfehler      "}},
    };
}

class SendFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(SendFailure, EndsWithItsOutcomeAndSaysWhy)
{
    const FailureCase& c = GetParam();
    SendHarness h;
    c.arrange(h);

    h.flow->BtnZumClick();

    EXPECT_EQ(h.session.lastOutcome, c.outcome);
    EXPECT_EQ(h.session.ExitStatus(), c.exitStatus);
    // A W304 in the command log is the sign that the upload began, and only then are the stored
    // lines checked.
    EXPECT_EQ(h.CountOf("W304") > 0, c.uploadBegun);
    if (c.uploadBegun) {
        EXPECT_EQ(h.model.UploadedLines(), c.uploaded);
    }
    if (c.info.empty()) {
        EXPECT_TRUE(h.view.infos.empty());
    } else {
        EXPECT_EQ(h.view.infos, std::vector<std::string>{c.info});
    }
    auto log = Marked(FileLines(h.LogPath()));
    for (std::string& line : log) {
        const auto at = line.find(h.session.options.sourceFileShown);
        if (at != std::string::npos)
            line.replace(at, h.session.options.sourceFileShown.size(), "<file>");
    }
    // Asserted first, so taking the tail below never steps back past begin().
    ASSERT_GE(log.size(), c.logTail.size());
    EXPECT_EQ(std::vector<std::string>(log.end() - static_cast<long>(c.logTail.size()), log.end()),
              c.logTail);
    // Whatever the failure, the log starts with the stamped Senden line.
    EXPECT_EQ(log.front(), "@ Senden");
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_FALSE(h.port->Active());
    EXPECT_FALSE(h.flow->Running());
}

INSTANTIATE_TEST_SUITE_P(Failures, SendFailure, ::testing::ValuesIn(FailureCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Send, AbortDuringTheUploadLeavesTheRestUnsent)
{
    SendHarness h;
    std::string file;
    // Forty customers, so that 3000 ms of virtual time after the data-transfer status the upload
    // is still partway through.
    for (int i = 0; i < 40; ++i)
        file += "Kunde" + std::to_string(i) + ";" + std::to_string(100 + i) + ";1\r\n";
    h.session.ziv2000Mode = false;
    h.WriteCustomerFile(file);
    h.view.onStatus = [&h](const std::string& text) {
        if (Marked(text) == "@ Daten \xFC"
                            "bertragen        ")
            h.clock->At(h.clock->NowMs() + 3000, [&h] { h.session.abortFlag = true; });
    };

    h.flow->BtnZumClick();

    // Some lines arrived and some did not. The log ends with the abort error text followed by the
    // transfer error line.
    EXPECT_GT(h.model.UploadedLines().size(), 0u);
    EXPECT_LT(h.model.UploadedLines().size(), 40u);
    const auto log = Marked(FileLines(h.LogPath()));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(*(log.end() - 2), "@ Fehler Fehler: Abbruch");
    EXPECT_EQ(log.back(), "@ \xDC"
                          "bertragungsfehler      ");
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Aborted);
    EXPECT_EQ(h.session.ExitStatus(), 6);
    EXPECT_FALSE(h.port->Active());
}

TEST(Send, AbortDuringTheVersionCheckSendsNothing)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    h.view.onStatus = [&h](const std::string& text) {
        // rfind(..., 0) == 0 is a prefix test, so the abort is set synchronously as soon as the
        // version-check status is written.
        if (text.rfind("Pr\xFC"
                       "fe",
                       0) == 0)
            h.session.abortFlag = true; // Abbruch, or SIGTERM
    };

    h.flow->BtnZumClick();

    EXPECT_EQ(h.CountOf("W304"), 0);
    EXPECT_EQ(Marked(FileLines(h.LogPath())).back(), "@ Abbruch                 ");
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Aborted);
    EXPECT_EQ(h.session.ExitStatus(), 6);
}

TEST(Send, AbortInThePauseBeforeReadingSendsNothing)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    h.view.onStatus = [&h](const std::string& text) {
        // On an empty status text the abort is scheduled 1 ms later; the run must then stop
        // without sending W304.
        if (text.empty())
            h.clock->At(h.clock->NowMs() + 1, [&h] { h.session.abortFlag = true; });
    };

    h.flow->BtnZumClick();

    EXPECT_EQ(h.CountOf("W304"), 0);
    EXPECT_EQ(Marked(FileLines(h.LogPath())).back(), "@ Abbruch                 ");
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::Aborted);
}

TEST(Send, PortThatCannotBeOpenedShowsTheBoxAndWritesNoLog)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    // The probe fails with NotFound. The box shows entry 1 of the dialog texts, and neither a log
    // nor any command is written.
    h.view.probe = {false, PortFault::NotFound, "no such device"};

    h.flow->BtnZumClick();

    EXPECT_EQ(h.view.infos, std::vector<std::string>{"Fehler beim \xD6"
                                                     "ffnen der Schnittstelle COM"});
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::PortError);
    EXPECT_FALSE(FileExists(h.LogPath()));
    EXPECT_TRUE(h.model.CommandLog().empty());
}

TEST(Send, OldFirmwareIsRefusedWithoutALog)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    // Both versions are below 1.3. The refusal text names that minimum, and the run ends without a
    // log and with the port closed.
    h.model.settings.firstVersion = "1.2";
    h.model.settings.secondVersion = "1.2";

    h.flow->BtnZumClick();

    EXPECT_EQ(h.session.Status(), "Kein Velmor Quorix mit Version gr\xF6\xDF"
                                  "er/gleich \"1.3\" gefunden!");
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::AnalyserError);
    EXPECT_EQ(h.CountOf("W304"), 0);
    EXPECT_FALSE(FileExists(h.LogPath()));
    EXPECT_FALSE(h.port->Active());
}

TEST(Send, AnUnexpectedFailureEndsTheRunWithAStatusAndALog)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    // The exception is thrown from inside SetStatus while the run is under way. The run must log
    // its message and leave the state and the port reset.
    h.view.onStatus = [](const std::string& text) {
        if (Marked(text) == "@ Daten \xFC"
                            "bertragen        ")
            throw std::runtime_error("disk gone");
    };

    h.flow->BtnZumClick();

    EXPECT_EQ(Marked(FileLines(h.LogPath())).back(), "@ Unerwarteter Fehler: disk gone");
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::TransferError);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_FALSE(h.port->Active());
    EXPECT_FALSE(h.flow->Running());
}

TEST(Send, LogThatCannotBeWrittenFailsTheRun)
{
    SendHarness h;
    h.WriteCustomerFile(kZivFile);
    // The missing folder still lets the upload finish with all three lines stored. The log beside
    // the output cannot be written, however, and that alone fails the run.
    h.session.options.destFile = h.folder.File("missing/VOM.DAT");

    h.flow->BtnZumClick();

    EXPECT_EQ(h.model.UploadedLines().size(), 3u);
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::OutputNotWritten);
    EXPECT_EQ(h.session.Status(), "TDAQUORIX.LOG Dateierstellungsfehler");
}

} // namespace
