// The protocol engine over the real serial port against the simulator: what
// the program does in a receive and a send run, minus the windows.
#include "tests/serial/sim_engine.h"

#include <gtest/gtest.h>

namespace {

const std::string kDemoStore = TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store";

// The expected download is the simulator's status reply followed by every stored line. It is built
// from the same store file the simulator loads, so the test holds no copy of the data.
std::vector<std::string> ExpectedDownload(const std::string& storeFile)
{
    AnalyserStore store;
    std::string error;
    EXPECT_TRUE(LoadStoreFile(storeFile, store, error)) << error;
    std::vector<std::string> lines = {AnalyserModel(store).StatusReply()};
    const std::vector<std::string> stored = StoreLines(store);
    lines.insert(lines.end(), stored.begin(), stored.end());
    return lines;
}

// The parameter is FastMode. Only the fast run may show the simulator's log switching to 115200
// baud.
class EngineOverSim : public testing::TestWithParam<bool> {};

TEST_P(EngineOverSim, DownloadBringsTheWholeStoreByteForByte)
{
    const bool fast = GetParam();
    SimProcess sim({"--store", QString::fromStdString(kDemoStore)});
    ASSERT_TRUE(sim.Started());
    SimEngine e(sim.Path());
    e.tda->FastMode = fast;
    e.host.ziv2000Mode = false; // CSV output: W910 is sent too
    ASSERT_TRUE(e.tda->ReceiveStore().ok()) << e.tda->LastError();
    // The lines must match exactly. The counts of 6 customers and 9 measurements and protocol
    // generation 2 are those of the demo store.
    EXPECT_EQ(e.tda->RecordLines, ExpectedDownload(kDemoStore));
    EXPECT_EQ(e.tda->CustomerCount, 6);
    EXPECT_EQ(e.tda->MeasurementCount, 9);
    EXPECT_EQ(e.tda->ProtocolGeneration, 2);
    EXPECT_TRUE(e.host.errors.empty());
    e.tda->ClosePort();

    const std::string log = sim.Log();
    EXPECT_NE(log.find("<- W910"), std::string::npos);
    EXPECT_NE(log.find("<- W307"), std::string::npos);
    EXPECT_EQ(log.find("not answered"), std::string::npos) << log;
    EXPECT_EQ(log.find("<- R301 (115200 baud)") != std::string::npos, fast) << log;
}

INSTANTIATE_TEST_SUITE_P(NormalAndFast, EngineOverSim, testing::Bool(),
                         [](const auto& info) { return info.param ? "Fast" : "Normal"; });

TEST(EngineOverSimUpload, MemoryFullStopsTheUploadWithItsMessage)
{
    // A capacity of 2 makes the simulator report a full memory during the three-record upload.
    // SendCustomers still returns ok, and the message reaches the host as an info rather than an
    // error.
    SimProcess sim({"--capacity", "2"});
    ASSERT_TRUE(sim.Started());
    SimEngine e(sim.Path());
    e.tda->RecordLines = {"100234;M\xFC"
                          "ller Hans;01",
                          "100235;B\xE4"
                          "ckerei Sch\xF6n;02",
                          "100236;Wei\xDF"
                          "gerber;01"};
    EXPECT_TRUE(e.tda->SendCustomers().ok());
    ASSERT_EQ(e.host.infos.size(), 1u);
    EXPECT_EQ(e.host.infos[0], "Speicher\xFC"
                               "berlauf bei Datensatz 2");
    e.tda->ClosePort();
    const std::string log = sim.Log();
    // The log must show the first record sent under W305 with its text unchanged, and a W306 line
    // as well.
    EXPECT_NE(log.find("<- W305100234;M\xFC"
                       "ller Hans;01 "),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("<- W306"), std::string::npos);
}

TEST(EngineOverSimFaults, CablePulledMidDownloadEndsTheRun)
{
    // The simulator breaks off partway through the download. The run must fail with a nonzero
    // LastError, ClosePort must still leave the port inactive, and the simulator process must end.
    SimProcess sim({"--store", QString::fromStdString(kDemoStore), "--hangup-after", "9"});
    ASSERT_TRUE(sim.Started());
    SimEngine e(sim.Path());
    EXPECT_FALSE(e.tda->ReceiveStore().ok());
    EXPECT_NE(e.tda->LastError(), 0);
    e.tda->ClosePort();
    EXPECT_FALSE(e.tda->Serial().Active());
    EXPECT_TRUE(sim.WaitForExit(5000));
}

} // namespace
