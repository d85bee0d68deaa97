// The protocol engine in the program's own set-up: Timer1 and the waits on
// the Qt event loop, the real serial port, and tranzor-sim on a
// pseudo-terminal. These run in real time (a few seconds each), so only the
// paths that virtual time cannot show are here.
#include "app/messages/default_messages.h"
#include "device/event_loop_clock.h"
#include "device/ttda.h"
#include "serial/tserial.h"
#include "tools/analyser/analyser_model.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Both paths are fixed at build time. The download test loads kDemoStore itself and also hands it
// to the simulator, so the expected lines and the served lines come from the same file.
const char* kSimulator = TRANZOR_BINARY_DIR "/tools/sim/tranzor-sim";
const char* kDemoStore = TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store";

// Runs the simulator as a child process for the lifetime of one test. The first line the simulator
// prints is taken as the device path of its pseudo-terminal.
class Simulator {
public:
    explicit Simulator(QStringList args)
    {
        // The log goes into the temporary directory, which is removed together with this object.
        args << "--log" << dir_.filePath("sim.log");
        process_.start(kSimulator, args);
        // If the process does not start, or prints nothing within 5 s, path_ stays empty; every
        // test checks Path() with ASSERT_FALSE before using it.
        if (process_.waitForStarted(5000) && process_.waitForReadyRead(5000)) {
            path_ = process_.readLine().trimmed().toStdString();
        }
    }
    // Asks the process to stop first and kills it only if it has not ended after 3 s; the last
    // wait collects the killed process.
    ~Simulator()
    {
        process_.terminate();
        if (!process_.waitForFinished(3000))
            process_.kill();
        process_.waitForFinished(3000);
    }
    const std::string& Path() const { return path_; }

private:
    // Declared before process_, so the directory outlives the process object that writes its log
    // into it.
    QTemporaryDir dir_;
    QProcess process_;
    std::string path_;
};

struct EngineOnSimulator {
    BasicTransferHost host{DefaultMessageCatalog()};
    std::unique_ptr<Ttda> tda;

    explicit EngineOnSimulator(const std::string& devicePath)
    {
        auto port = std::make_unique<TSerial>();
        // Key 4 in the port map must match PortNumber below, so that Connect opens the simulator's
        // pseudo-terminal through the real serial class.
        port->SetPortMap(PortMap({{4, devicePath}}, {}));
        tda = std::make_unique<Ttda>(std::move(port), std::make_unique<EventLoopClock>(), host);
        tda->PortNumber = 4;
    }
};

// Builds the download as ReceiveStore files it: the status reply the model gives for this store,
// then each customer line followed by its own measurements.
std::vector<std::string> ExpectedDownload(const AnalyserStore& store)
{
    std::vector<std::string> lines = {AnalyserModel(store).StatusReply()};
    for (const AnalyserCustomer& c : store.customers) {
        lines.push_back(c.line);
        lines.insert(lines.end(), c.measurements.begin(), c.measurements.end());
    }
    return lines;
}

// The parameter is FastMode; both runs must leave the link at 9600 baud.
class EngineOnSimulatorTest : public ::testing::TestWithParam<bool> {};

TEST_P(EngineOnSimulatorTest, DownloadsTheWholeStore)
{
    AnalyserStore store;
    std::string error;
    ASSERT_TRUE(LoadStoreFile(kDemoStore, store, error)) << error;
    Simulator sim({"--store", kDemoStore});
    ASSERT_FALSE(sim.Path().empty());
    EngineOnSimulator e(sim.Path());
    e.tda->FastMode = GetParam();
    EXPECT_TRUE(e.tda->ReceiveStore().ok());
    EXPECT_EQ(e.tda->LastError(), 0);
    EXPECT_EQ(e.tda->RecordLines, ExpectedDownload(store));
    EXPECT_EQ(e.tda->ProtocolGeneration, 2);
    EXPECT_EQ(e.tda->BaudRate, 9600);
    EXPECT_EQ(e.tda->ReadDeviceNumber(), "KRWC-1234");
    EXPECT_TRUE(e.host.errors.empty());
}

// Gives the two runs the readable names "Normal" and "Fast" instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Speeds, EngineOnSimulatorTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Fast" : "Normal"; });

TEST(EngineOnSimulator, UploadStopsWhenTheMemoryIsFull)
{
    Simulator sim({"--capacity", "2"});
    ASSERT_FALSE(sim.Path().empty());
    EngineOnSimulator e(sim.Path());
    // The literals are split because a hex escape swallows every following hex digit: "\xE4ckerei"
    // would read "\xE4c" as one escape.
    e.tda->RecordLines = {"100234;M\xFCller Hans;01",
                          "100235;B\xE4"
                          "ckerei;02",
                          "100236;Wei\xDFgerber;01"};
    EXPECT_TRUE(e.tda->SendCustomers().ok());
    // With room for two records, the third line overflows, yet SendCustomers still reports success
    // and only an info message names record 2.
    EXPECT_EQ(e.host.infos, std::vector<std::string>{"Speicher\xFC"
                                                     "berlauf bei Datensatz 2"});
}

TEST(EngineOnSimulator, CablePulledMidDownloadEndsWithAPortError)
{
    // W904, DBMKBSS976, R002, R000, R301, R3020 and one R303 are answered.
    Simulator sim({"--store", kDemoStore, "--hangup-after", "7"});
    ASSERT_FALSE(sim.Path().empty());
    EngineOnSimulator e(sim.Path());
    // The eighth command finds the line gone, so the code is ErrorRs232, not a time-out.
    EXPECT_FALSE(e.tda->ReceiveStore().ok());
    EXPECT_EQ(e.tda->LastError(), ErrorRs232);
    // Status, customer and its first line; the lost reply is not stored.
    EXPECT_EQ(e.tda->RecordLines.size(), 3u);
}

} // namespace
