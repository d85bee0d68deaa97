// The office software's morning call "tranzor /S3 file" (ZIV 2000 code lines)
// or "/S file", "/S1 file" (the fixed ZIV 1993 columns, which these switches
// force): the real program uploads the customers of the file the caller named
// to the simulator and closes by itself. What the simulator stored is
// compared byte for byte with the expected customer lines; every way the run
// can fail ends it by itself with its own exit status.
#include "tests/e2e/end_to_end.h"

#include <QDir>

#include <regex>
#include <sstream>

namespace {

// Where the office software keeps the day's customer file.
std::string OfficeFile(const ProgramFolder& folder, const std::string& name)
{
    const std::string office = folder.TestFile("Office");
    QDir().mkpath(QString::fromStdString(office));
    return office + "/" + name;
}

// `count` customers in ZIV 2000 code lines.
std::string ZivCustomers(int count)
{
    std::string file;
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(10 + i);
        file += "53000" + n + "\r\n5300001KD" + n + "\r\n5300002Kunde " + n + "\r\n";
    }
    return file;
}

struct SendCase {
    const char* name;
    QStringList switches;
    const char* customerFile; // in the e2e fixtures
    const char* expectedUpload;
};

void PrintTo(const SendCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendEndToEnd : public EndToEnd, public ::testing::WithParamInterface<SendCase> {};

TEST_P(SendEndToEnd, StoresEveryCustomerOfTheCallersFileAndEndsByItself)
{
    const SendCase& c = GetParam();
    const std::string uploadFile = folder_.TestFile("uploaded.txt");
    StartSimulator({"--upload-file", QString::fromStdString(uploadFile)});
    // The separator of the settings is ignored by /S and /S1: they force the
    // fixed columns.
    folder_.WriteIni({{"Trennzeichen", "2"}, {"Protokoll", "0"}}, sim_->Path());
    // A mixed-case name the office software chose, outside the program folder.
    const std::string customers = OfficeFile(folder_, "Kunden.dat");
    WriteBytes(customers, ReadBytes(kFixtures + "/" + c.customerFile));

    StartProgram(c.switches + QStringList{QString::fromStdString(customers)});
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_->ExitCode(), 0);
    EXPECT_TRUE(program_->MessageBoxes().empty());

    EXPECT_EQ(ReadBytes(uploadFile), ReadBytes(kFixtures + "/" + c.expectedUpload));
    bool wellFormed = false;
    const auto log = CrLfLines(ReadBytes(LogFile()), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(MaskTimes(log), CrLfLines(ReadBytes(kFixtures + "/send_ok.LOG")));
    // The customer file is read, never changed; the program folder gets the
    // log and nothing else.
    EXPECT_EQ(ReadBytes(customers), ReadBytes(kFixtures + "/" + c.customerFile));
    EXPECT_EQ(folder_.HomeEntries(), (std::vector<std::string>{"TDAQUORIX.LOG", "TRANZOR.INI"}));

    sim_->Stop();
    const auto commands = sim_->Commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "W304"), 1);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "W306"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Office, SendEndToEnd,
    ::testing::Values(SendCase{"S3Ziv2000", {"/S3"}, "zum_ziv2000.DAT", "zum_ziv2000.uploaded"},
                      SendCase{"SFixedWidth", {"/S"}, "zum_ziv1993.DAT", "zum_ziv1993.uploaded"},
                      SendCase{
                          "S1FixedWidth", {"/s1"}, "zum_ziv1993.DAT", "zum_ziv1993.uploaded"}));

// --- faults --------------------------------------------------------------------------------

struct SendFaultCase {
    const char* name;
    std::string customerFile; // bytes; empty: the file does not exist
    QStringList simArgs;
    bool terminateAtUpload = false; // SIGTERM once the upload has begun
    int exitCode;
    std::string box;         // the one message box, "" for none
    std::string statusHas;   // a text the "Status: " line on standard error holds
    std::string lastLogLine; // time stamp masked, a regular expression
    // Lines the simulator stored, at least and at most; -1: no upload began.
    int uploadedMin;
    int uploadedMax;
};

void PrintTo(const SendFaultCase& c, std::ostream* os)
{
    *os << c.name;
}

class SendFault : public EndToEnd, public ::testing::WithParamInterface<SendFaultCase> {};

TEST_P(SendFault, EndsByItselfWithItsStatusAndSaysWhy)
{
    const SendFaultCase& c = GetParam();
    const std::string uploadFile = folder_.TestFile("uploaded.txt");
    StartSimulator(QStringList{"--upload-file", QString::fromStdString(uploadFile)} + c.simArgs);
    folder_.WriteIni({}, sim_->Path());
    const std::string customers = OfficeFile(folder_, "ZUM.DAT");
    if (!c.customerFile.empty())
        WriteBytes(customers, c.customerFile);

    StartProgram({"/S3", QString::fromStdString(customers)});
    if (c.terminateAtUpload) {
        ASSERT_TRUE(sim_->WaitForLog(
            [](const std::string& log) { return log.find("<- W305KD12;") != std::string::npos; },
            kRunLimitMs));
        program_->SendTerminate();
    }
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_->ExitCode(), c.exitCode);

    const auto boxes = program_->MessageBoxes();
    if (c.box.empty()) {
        EXPECT_TRUE(boxes.empty()) << boxes.front();
    } else {
        EXPECT_EQ(boxes, std::vector<std::string>{c.box});
    }
    const auto status = StatusLines(program_->Stderr());
    ASSERT_EQ(status.size(), 1u) << program_->Stderr();
    EXPECT_NE(status.front().find(c.statusHas), std::string::npos) << status.front();

    const auto log = MaskTimes(CrLfLines(ReadBytes(LogFile())));
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(std::regex_match(log.back(), std::regex(c.lastLogLine))) << log.back();
    EXPECT_EQ(log.front(), "hh:mm:ss Senden");

    if (c.uploadedMin < 0) {
        EXPECT_FALSE(FileThere(uploadFile));
    } else {
        const int uploaded = static_cast<int>(CrLfLines(ReadBytes(uploadFile)).size());
        EXPECT_GE(uploaded, c.uploadedMin);
        EXPECT_LE(uploaded, c.uploadedMax);
    }
}

const std::string kAbbruch = "hh:mm:ss Abbruch {17}";
const std::string kTransferFailed = "hh:mm:ss \xDC"
                                    "bertragungsfehler {6}";

INSTANTIATE_TEST_SUITE_P(
    Office, SendFault,
    ::testing::Values(SendFaultCase{"MissingFile",
                                    "",
                                    {},
                                    false,
                                    8,
                                    "",
                                    "nicht vorhanden",
                                    // The name as the window shows it: upper-cased.
                                    "Datei {19}/.*/OFFICE/ZUM\\.DATnicht vorhanden {9}",
                                    -1,
                                    -1},
                      SendFaultCase{"VersionLineFirst",
                                    "00000002.02\r\n" + ZivCustomers(2),
                                    {},
                                    false,
                                    8,
                                    "Info: Datei ist nicht nach ZIV 2000!?",
                                    "Abbruch",
                                    kAbbruch,
                                    -1,
                                    -1},
                      SendFaultCase{"TruncatedLastBlock",
                                    ZivCustomers(2) + "530000001\r\n5300001KD99\r\n",
                                    {},
                                    false,
                                    8,
                                    "Info: Datei ist nicht nach ZIV 2000!?",
                                    "Abbruch",
                                    kAbbruch,
                                    -1,
                                    -1},
                      SendFaultCase{"BinaryGarbage",
                                    std::string("\x7F"
                                                "ELF\x02\x01\x01\0\0\0",
                                                10) +
                                        "\r\n",
                                    {},
                                    false,
                                    8,
                                    "Info: Zeile 1 enth\xC3\xA4lt ein NUL-Byte: keine Textdatei, "
                                    "die Kundendatei wird nicht gesendet",
                                    "Abbruch",
                                    kAbbruch,
                                    -1,
                                    -1},
                      SendFaultCase{"MemoryFull",
                                    ZivCustomers(5),
                                    {"--capacity", "2"},
                                    false,
                                    9,
                                    "Info: Speicher\xC3\xBC"
                                    "berlauf bei Datensatz 2",
                                    "Fertig",
                                    "hh:mm:ss Fertig {18}",
                                    2,
                                    2},
                      // Two handshakes, R000, W304 and one customer line are answered; the
                      // next three customer lines are heard but never answered.
                      SendFaultCase{"AnalyserFallsSilent",
                                    ZivCustomers(8),
                                    {"--silent-after", "9"},
                                    false,
                                    4,
                                    "",
                                    "bertragungsfehler",
                                    kTransferFailed,
                                    1,
                                    1},
                      SendFaultCase{"TerminatedDuringTheUpload",
                                    ZivCustomers(40),
                                    {"--delay", "100"},
                                    true,
                                    6,
                                    "",
                                    "bertragungsfehler",
                                    kTransferFailed,
                                    3,
                                    39}));

} // namespace
