// Uploads through the protocol engine over the real serial port to
// tranzor-sim, checked where the simulator keeps them: its upload file, byte
// for byte, and its store, as the counters and a download see it afterwards.
#include "tests/serial/sim_engine.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The demo store, used here to check that uploaded customers come after its own in a download.
const std::string kDemoStore = TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store";

// Customer lines as the readers make them, with CP1252 bytes (umlauts, the
// euro sign 0x80, 0x9F) that a conversion anywhere would change.
const std::vector<std::string> kThreeCustomers = {"100234;M\xFC"
                                                  "ller Hans;01;",
                                                  "100235;B\xE4"
                                                  "ckerei Sch\xF6n \x80\x9F;02",
                                                  "100236;Wei\xDF"
                                                  "gerber;1"};

// Every line, the last included, ends in CR LF, as the simulator writes them; no lines give "",
// matching the empty file of NoCustomers.
std::string WithCrLf(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// stored is a prefix of lines: the lines the analyser's capacity lets in.
struct UploadCase {
    const char* name;
    int capacity;
    bool fast;
    std::vector<std::string> lines;
    std::vector<std::string> stored; // what the analyser takes
    std::vector<std::string> infos;  // message boxes
};

// Gives gtest the case name to print in failure messages instead of the struct's raw bytes.
void PrintTo(const UploadCase& c, std::ostream* os)
{
    *os << c.name;
}

class UploadOverSim : public testing::TestWithParam<UploadCase> {};

TEST_P(UploadOverSim, TheUploadFileHoldsWhatTheAnalyserTook)
{
    const UploadCase& c = GetParam();
    TempFolder folder;
    const std::string uploadFile = folder.File("uploaded.txt");
    // Each run gets its own capacity and upload file, passed to the simulator on its command line.
    SimProcess sim({"--capacity", QString::number(c.capacity), "--upload-file",
                    QString::fromStdString(uploadFile)});
    ASSERT_TRUE(sim.Started());
    SimEngine e(sim.Path());
    // FastMode has the upload run at 115200 baud, as the log check below expects.
    e.tda->FastMode = c.fast;
    e.tda->RecordLines = c.lines;
    EXPECT_TRUE(e.tda->SendCustomers().ok()) << e.tda->LastError();
    EXPECT_EQ(e.host.infos, c.infos);
    EXPECT_TRUE(e.host.errors.empty());
    // Whether fast or not, the engine is back at 9600 baud when SendCustomers returns.
    EXPECT_EQ(e.tda->BaudRate, 9600);

    // W304 alone creates the file, so it exists even when no customer is sent.
    ASSERT_TRUE(std::filesystem::exists(uploadFile)) << "the upload had begun";
    EXPECT_EQ(TempFolder::ReadAll(uploadFile), WithCrLf(c.stored));

    // The store shows the new customers, to a query at the normal speed:
    // answered only once the analyser is back at 9600 baud.
    e.tda->FastMode = false;
    ASSERT_TRUE(e.tda->ReadStatus().ok());
    // In MemoryFull this is 2: the third line was refused and not counted.
    EXPECT_EQ(e.tda->CustomerCount, static_cast<int>(c.stored.size()));
    EXPECT_EQ(e.tda->MeasurementCount, 0);
    e.tda->ClosePort();

    const std::string log = sim.Log();
    const std::string speed = c.fast ? "115200" : "9600";
    EXPECT_NE(log.find("<- W304 (" + speed + " baud, upload begun)"), std::string::npos) << log;
    EXPECT_NE(log.find("<- W306 (" + speed +
                       " baud, customers in the store: " + std::to_string(c.stored.size()) + ")"),
              std::string::npos)
        << log;
    // Nothing went unanswered, so no command was sent at a speed the analyser was not on.
    EXPECT_EQ(log.find("not answered"), std::string::npos) << log;
    EXPECT_EQ(log.find("not written"), std::string::npos) << log;
    // The switch back to normal speed appears only in fast runs, and only after W306, so the
    // upload ends at the fast speed.
    const std::size_t backToNormal = log.find("<- W90502");
    EXPECT_EQ(backToNormal != std::string::npos, c.fast) << log;
    if (c.fast) {
        EXPECT_GT(backToNormal, log.find("<- W306")) << log;
    }
}

// The message box expected when a capacity of 2 refuses the third line.
const char kOverflowAt2[] = "Speicher\xFC"
                            "berlauf bei Datensatz 2";

// The name generator turns each case into a readable test name.
INSTANTIATE_TEST_SUITE_P(
    Uploads, UploadOverSim,
    testing::Values(UploadCase{"ThreeCustomers", 1000, false, kThreeCustomers, kThreeCustomers, {}},
                    UploadCase{
                        "ThreeCustomersFast", 1000, true, kThreeCustomers, kThreeCustomers, {}},
                    // The third line is refused and not sent; W306 still ends the upload.
                    UploadCase{"MemoryFull",
                               2,
                               false,
                               kThreeCustomers,
                               {kThreeCustomers[0], kThreeCustomers[1]},
                               {kOverflowAt2}},
                    UploadCase{"MemoryFullFast",
                               2,
                               true,
                               kThreeCustomers,
                               {kThreeCustomers[0], kThreeCustomers[1]},
                               {kOverflowAt2}},
                    // Begun and ended with nothing in between: an empty file, not none.
                    UploadCase{"NoCustomers", 1000, false, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The simulator removes an earlier run's file at start; with no W304 a status query creates none.
TEST(UploadOverSimFile, NothingSentLeavesNoFileNotEvenOneOfAnEarlierRun)
{
    TempFolder folder;
    const std::string uploadFile = folder.File("uploaded.txt");
    TempFolder::WriteAll(uploadFile, "stale line\r\n");
    SimProcess sim({"--upload-file", QString::fromStdString(uploadFile)});
    ASSERT_TRUE(sim.Started());
    EXPECT_FALSE(std::filesystem::exists(uploadFile));
    SimEngine e(sim.Path());
    ASSERT_TRUE(e.tda->ReadStatus().ok());
    e.tda->ClosePort();
    EXPECT_FALSE(std::filesystem::exists(uploadFile));
}

// A folder as upload file keeps the simulator from starting, and the folder survives.
TEST(UploadOverSimFile, AFolderGivenAsTheUploadFileStopsTheSimulator)
{
    TempFolder folder;
    SimProcess sim({"--upload-file", QString::fromStdString(folder.Path().string())});
    EXPECT_FALSE(sim.Started());
    EXPECT_TRUE(std::filesystem::is_directory(folder.Path()));
}

TEST(UploadOverSimStore, ADownloadAfterTheUploadBringsTheNewCustomersLast)
{
    SimProcess sim({"--store", QString::fromStdString(kDemoStore)});
    ASSERT_TRUE(sim.Started());
    SimEngine e(sim.Path());
    e.tda->RecordLines = kThreeCustomers;
    ASSERT_TRUE(e.tda->SendCustomers().ok());
    ASSERT_TRUE(e.tda->ReceiveStore().ok()) << e.tda->LastError();
    e.tda->ClosePort();

    AnalyserStore demo;
    std::string error;
    ASSERT_TRUE(LoadStoreFile(kDemoStore, demo, error)) << error;
    std::vector<std::string> expected = StoreLines(demo);
    expected.insert(expected.end(), kThreeCustomers.begin(), kThreeCustomers.end());
    ASSERT_FALSE(e.tda->RecordLines.empty());
    // The lines after the first are the demo store's customers followed by the three uploaded
    // ones.
    EXPECT_EQ(std::vector<std::string>(e.tda->RecordLines.begin() + 1, e.tda->RecordLines.end()),
              expected);
    EXPECT_EQ(e.tda->CustomerCount, static_cast<int>(demo.customers.size() + 3));
}

} // namespace
