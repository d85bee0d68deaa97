// The office software's call "tranzor /E3 file" (and "/E file"): the real
// program downloads the simulator's store, writes the output file, the
// transfer log beside it, and closes by itself. The output is compared byte for
// byte with the writers' hand-written reference files, the log line by line.
#include "tests/e2e/end_to_end.h"

#include <regex>
#include <sstream>

namespace {

struct GoldenCase {
    const char* name;
    QStringList switches; // before the file name
    const char* fileArg;  // file name as given, in the program folder
    IniKeys ini;
    QStringList simArgs;
    const char* reference; // in the writers' fixtures
    bool fastLine;         // the download runs at 115200 baud
};

void PrintTo(const GoldenCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReceiveEndToEnd : public EndToEnd, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(ReceiveEndToEnd, WritesTheReferenceFileAndTheLogAndEndsByItself)
{
    const GoldenCase& c = GetParam();
    // The reference files were made from every line of this store; a download
    // that brings fewer lines than announced would add a warning to the log.
    const auto recordLines = ReadRecordLines(kWriterFixtures + "/store.txt");
    ASSERT_EQ(recordLines.front().substr(0, 6), "10;14;");
    ASSERT_EQ(recordLines.size(), 1u + 14u);

    QStringList simArgs = {"--store", QString::fromStdString(ReferenceStoreFile()),
                           "--device-number", kDeviceNumber};
    StartSimulator(simArgs + c.simArgs);
    folder_.WriteIni(c.ini, sim_->Path());
    const std::string ini = ReadBytes(folder_.HomeFile("TRANZOR.INI"));
    WriteBytes(OutputFile(), kOldOutput);
    WriteBytes(LogFile(), "log of an earlier run\r\n");

    const std::string dayBefore = TodayIso();
    StartProgram(c.switches + QStringList{QString::fromStdString(folder_.HomeFile(c.fileArg))});
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    const std::string dayAfter = TodayIso();
    EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_->ExitCode(), 0);
    EXPECT_TRUE(program_->MessageBoxes().empty());

    const std::string reference = ReadBytes(kWriterFixtures + "/" + c.reference);
    std::string date = "none";
    const std::string output = ReadBytes(OutputFile());
    if (reference.find("\r\n0040000") != std::string::npos) {
        const std::string comparable = WithDateLineOf(output, reference, date);
        EXPECT_TRUE(date == dayBefore || date == dayAfter) << "date line: " << date;
        EXPECT_EQ(comparable, reference);
    } else {
        EXPECT_EQ(output, reference);
    }

    bool wellFormed = false;
    const auto log = CrLfLines(ReadBytes(LogFile()), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(MaskTimes(log), CrLfLines(ReadBytes(kFixtures + "/receive_ok.LOG")));
    static const std::regex stamped("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9] .*");
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(std::regex_match(log.front(), stamped)) << log.front();

    // Nothing else is left in the folder (no half-written temporary file),
    // and the settings file is read, never written, by a transfer.
    EXPECT_EQ(folder_.HomeEntries(),
              (std::vector<std::string>{"TDAQUORIX.LOG", "TRANZOR.INI", "VOM.DAT"}));
    EXPECT_EQ(ReadBytes(folder_.HomeFile("TRANZOR.INI")), ini);

    // Every customer fetched once, none beyond the counters.
    std::vector<std::string> customers;
    bool fastSwitch = false;
    for (const std::string& command : sim_->Commands()) {
        if (command.rfind("R302", 0) == 0)
            customers.push_back(command);
        if (command == "W90505")
            fastSwitch = true;
    }
    EXPECT_EQ(customers,
              (std::vector<std::string>{"R3020", "R3021", "R3022", "R3023", "R3024", "R3025"}));
    EXPECT_EQ(fastSwitch, c.fastLine);
    if (c.fastLine) {
        EXPECT_NE(sim_->Log().find("<- R301 (115200 baud)"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Office, ReceiveEndToEnd,
    ::testing::Values(
        GoldenCase{"E3Ziv2000", {"/E3"}, "VOM.DAT", {}, {}, "ziv_main.DAT", false},
        // Switch and file name are upper-cased; the file lands in VOM.DAT.
        GoldenCase{"LowerCaseE3AndFileName", {"/e3"}, "vom.dat", {}, {}, "ziv_main.DAT", false},
        GoldenCase{"E3AtMaxBaudRate", {"/E3"}, "VOM.DAT", {{"Max", "1"}}, {}, "ziv_main.DAT", true},
        GoldenCase{"ECsvCommaDecimalCommaDoubleQuote",
                   {"/E"},
                   "VOM.DAT",
                   {{"Trennzeichen", "1"},
                    {"Delimter", "1"},
                    {"Dezipunkt", "1"},
                    {"TrennzeichenVom", "0"}},
                   {},
                   "csv_comma_quoted.DAT",
                   false},
        GoldenCase{"E1CsvSemicolonDecimalPoint",
                   {"/E1"},
                   "VOM.DAT",
                   {{"Trennzeichen", "2"},
                    {"Delimter", "0"},
                    {"Dezipunkt", "0"},
                    {"TrennzeichenVom", "0"}},
                   {},
                   "csv_semicolon.DAT",
                   false},
        // Firmware 1.2 that answers the second handshake with 2.0: the
        // version gate reads that second reply, and the older protocol is used.
        GoldenCase{"FirmwareWithSecondVersion20",
                   {"/E3"},
                   "VOM.DAT",
                   {},
                   {"--version", "1.2", "--version2", "2.0"},
                   "ziv_main.DAT",
                   false},
        // The settings file asks for CSV; the switch asks for ZIV 2000 and wins.
        GoldenCase{"E3OverCsvSetting",
                   {"/E3"},
                   "VOM.DAT",
                   {{"Protokoll", "1"}},
                   {},
                   "ziv_main.DAT",
                   false}),
    [](const auto& info) { return std::string(info.param.name); });

// The README's demo runs this store: it must download whole. One ZIV block per
// measurement line; a customer's number heads the first block of its
// measurements, and a customer without measurements gives none.
TEST_F(EndToEnd, DemoStoreDownloadsWhole)
{
    const std::string store = kStores + "/demo.store";
    StartSimulator({"--store", QString::fromStdString(store)});
    folder_.WriteIni({{"Protokoll", "0"}, {"AutoEnde", "1"}}, sim_->Path());
    StartProgram({"/E3", QString::fromStdString(OutputFile())});
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_TRUE(program_->MessageBoxes().empty());
    EXPECT_EQ(MaskTimes(CrLfLines(ReadBytes(LogFile()))),
              CrLfLines(ReadBytes(kFixtures + "/receive_ok.LOG")));

    std::vector<std::string> numbersWithMeasurements;
    int measurements = 0;
    std::string customer;
    std::istringstream in(ReadBytes(store));
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("C 1;", 0) == 0) {
            customer = line.substr(4, line.find(';', 4) - 4);
        } else if (line.rfind("M ", 0) == 0) {
            ++measurements;
            if (!customer.empty())
                numbersWithMeasurements.push_back(customer);
            customer.clear();
        }
    }
    ASSERT_GT(measurements, 0);
    const std::string output = ReadBytes(OutputFile());
    bool wellFormed = false;
    const auto lines = CrLfLines(output, &wellFormed);
    EXPECT_TRUE(wellFormed);
    ASSERT_GT(lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4),
              (std::vector<std::string>{"00000002.02", "0010000code Page 1252", "0010001,",
                                        "0010100JJJJ-MM-TT"}));
    EXPECT_EQ(lines[4], "0040000" + TodayIso());
    std::vector<std::string> numbers;
    int blocks = 0;
    for (const std::string& line : lines) {
        if (line.rfind("5300000", 0) == 0)
            ++blocks;
        if (line.rfind("5300001", 0) == 0)
            numbers.push_back(line.substr(7));
    }
    EXPECT_EQ(blocks, measurements);
    EXPECT_EQ(numbers, numbersWithMeasurements);
}

} // namespace
