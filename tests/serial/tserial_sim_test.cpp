// TSerial against the analyser simulator on a pseudo-terminal.
#include "serial/tserial.h"
#include "tests/support/sim_process.h"

#include <QFile>
#include <QSerialPort>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

const QString kDemoStore = TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store";
constexpr int kReplyLimitMs = 5000; // generous: the analyser answers in a few ms

// Open + ApplySettings + both lines on, as the protocol engine does.
void Connect(TSerial& port, int baud = 9600)
{
    port.BaudRate = baud;
    port.KeepErrorBytes = true;
    port.Open();
    ASSERT_FALSE(port.Failed()) << port.LastErrorText();
    port.ApplySettings();
    ASSERT_FALSE(port.Failed()) << port.LastErrorText();
    port.SetDTR(true);
    EXPECT_FALSE(port.Failed()) << port.LastErrorText();
    port.SetRTS(true);
    EXPECT_FALSE(port.Failed()) << port.LastErrorText();
}

std::optional<std::string> Ask(TSerial& port, const std::string& command)
{
    port.WriteText(command + "\r");
    return WaitForReply(port, kReplyLimitMs);
}

TEST(TSerialOnSimulator, OpensAppliesSettingsAndExchangesCommands)
{
    SimProcess sim({"--store", kDemoStore});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path(), 12);
    Connect(port);
    EXPECT_TRUE(port.Active());
    EXPECT_NE(port.Handle(), 0);
    EXPECT_EQ(port.DevicePath(), sim.Path());
    // A pseudo-terminal has no modem lines; that is no failure, and the block
    // still records the switches.
    EXPECT_FALSE(port.ModemLinesSupported());
    EXPECT_EQ(port.ControlBlock().fDtrControl, DTR_CONTROL_ENABLE);
    EXPECT_EQ(port.ControlBlock().fRtsControl, RTS_CONTROL_ENABLE);
    EXPECT_EQ(port.ControlBlock().BaudRate, 9600u);
    EXPECT_EQ(port.ControlBlock().XonLim, 512);
    EXPECT_EQ(port.ControlBlock().XoffLim, 1536);
    EXPECT_EQ(port.Device()->baudRate(), 9600);
    EXPECT_EQ(port.Device()->dataBits(), QSerialPort::Data8);
    EXPECT_EQ(port.Device()->parity(), QSerialPort::NoParity);
    EXPECT_EQ(port.Device()->stopBits(), QSerialPort::OneStop);
    EXPECT_EQ(port.Device()->flowControl(), QSerialPort::NoFlowControl);

    EXPECT_EQ(Ask(port, "R002"), "1.42#ABC");
    EXPECT_EQ(Ask(port, "R301"), "9;15;6;9");
    EXPECT_EQ(Ask(port, "R3022"), "1;100236;Wei\xDF"
                                  "gerber J\xFC"
                                  "rgen;01;");
    EXPECT_EQ(Ask(port, "R303"), "2;2411281340;12;195.6;12.4;8;8.1;310;1;11.4;2;0.15;1;88.6;12;14;"
                                 "11;0;;;;");
    EXPECT_EQ(Ask(port, "R303"), "2;;1;171.2;18.9;4;12.1;11;0;7.0;0;0.11;0;93.0;0;0;0;1;;;;");
    EXPECT_EQ(Ask(port, "R303"), "X");

    port.Close();
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.Handle(), 0);
    EXPECT_EQ(port.QueuedInput(), 0);
    port.Close(); // twice is harmless

    // The object is reused for the next connection.
    Connect(port);
    EXPECT_EQ(Ask(port, "R002"), "1.42#ABC");
    EXPECT_NE(sim.Log().find("<- R3022 (9600 baud)"), std::string::npos) << sim.Log();
}

TEST(TSerialOnSimulator, AnActivePortIsNotReopened)
{
    SimProcess sim({});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    const long long handle = port.Handle();
    port.Open();
    EXPECT_TRUE(port.Failed());
    EXPECT_EQ(port.LastFault(), PortFault::AlreadyActive);
    EXPECT_TRUE(port.Active());
    EXPECT_EQ(port.Handle(), handle);
    EXPECT_EQ(Ask(port, "R002"), "1.42#ABC"); // still usable
}

TEST(TSerialOnSimulator, BytesAfterTheCrStayQueued)
{
    SimProcess sim({});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    // Two commands in one write: both replies arrive, the second stays queued.
    port.WriteText("R002\rR004\r");
    EXPECT_EQ(WaitForReply(port, kReplyLimitMs), "1.42#ABC");
    EXPECT_EQ(WaitForReply(port, kReplyLimitMs), "KRWC-1234");
}

TEST(TSerialOnSimulator, FastModeSwitchesTheLineTo115200AndBack)
{
    SimProcess sim({"--store", kDemoStore});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    EXPECT_EQ(Ask(port, "R002"), "1.42#ABC");

    // Written and closed at once: the text must be out before the close.
    port.WriteText("W90505\r");
    port.Close();
    Connect(port, 115200);
    EXPECT_EQ(port.Device()->baudRate(), 115200);
    EXPECT_EQ(port.ControlBlock().BaudRate, 115200u);
    EXPECT_EQ(Ask(port, "R301"), "9;15;6;9");

    port.WriteText("W90502\r");
    port.Close();
    Connect(port, 9600);
    EXPECT_EQ(Ask(port, "R002"), "1.42#ABC");

    const std::string log = sim.Log();
    // The simulator reads the line speed when it takes the bytes, which may
    // already be after the reconnect: the switch itself is taken at any speed.
    EXPECT_NE(log.find("<- W90505 ("), std::string::npos) << log;
    EXPECT_NE(log.find("<- R301 (115200 baud)"), std::string::npos) << log;
    EXPECT_NE(log.find("<- W90502 ("), std::string::npos) << log;
}

TEST(TSerialOnSimulator, AfterTheSwitchTheOldBaudRateGetsNoAnswer)
{
    SimProcess sim({});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    port.WriteText("W90505\r");
    // The host forgets to follow: its commands reach the analyser as noise.
    std::string received;
    EXPECT_EQ(WaitForReply(port, 300, &received), std::nullopt);
    port.WriteText("R002\r");
    EXPECT_EQ(WaitForReply(port, 500, &received), std::nullopt);
    EXPECT_EQ(received, "");
    EXPECT_NE(sim.Log().find("<- R002 (9600 baud, not answered)"), std::string::npos) << sim.Log();
}

TEST(TSerialOnSimulator, SilentAnalyserSendsNothing)
{
    SimProcess sim({"--silent"});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    port.WriteText("R002\r");
    std::string received = "unset";
    EXPECT_EQ(WaitForReply(port, 500, &received), std::nullopt);
    EXPECT_EQ(received, "");
    EXPECT_EQ(port.QueuedInput(), 0);
    EXPECT_FALSE(port.LinkLost());
    // The analyser heard the command.
    EXPECT_TRUE(WaitUntil([&] { return sim.Log().find("<- R002") != std::string::npos; }, 5000));
}

struct FaultCase {
    const char* option;
    std::optional<std::string> reply; // up to the CR; none: no CR comes
    std::string received;             // every byte taken
};

class TSerialReplyFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(TSerialReplyFaults, BytesArriveAsTheAnalyserSendsThem)
{
    const FaultCase& c = GetParam();
    SimProcess sim({c.option});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    port.WriteText("R002\r");
    std::string received;
    // Without a CR the wait runs to its limit; keep it short.
    EXPECT_EQ(WaitForReply(port, c.reply ? kReplyLimitMs : 500, &received), c.reply);
    EXPECT_EQ(received, c.received);
}

INSTANTIATE_TEST_SUITE_P(Faults, TSerialReplyFaults,
                         testing::Values(FaultCase{"--garbage", "\xFE\x7F\x80#1.42#ABC",
                                                   "\xFE\x7F\x80#1.42#ABC"},
                                         FaultCase{"--no-cr", std::nullopt, "1.42#ABC"},
                                         FaultCase{"--delay=50", "1.42#ABC", "1.42#ABC"}));

TEST(TSerialOnSimulator, CablePulledMidDownloadNeitherCrashesNorHangs)
{
    SimProcess sim({"--store", kDemoStore, "--hangup-after", "3"});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    EXPECT_EQ(Ask(port, "R301"), "9;15;6;9");
    EXPECT_EQ(Ask(port, "R3020"), "1;100234;M\xFCller Hans;01;");
    ASSERT_TRUE(Ask(port, "R303").has_value());
    // The fourth command meets a pulled cable.
    EXPECT_EQ(Ask(port, "R303"), std::nullopt);
    EXPECT_TRUE(WaitUntil([&] { return port.LinkLost(); }, 5000, port.Device()));
    EXPECT_EQ(port.LastFault(), PortFault::Lost);
    EXPECT_NE(port.LastErrorText().find(sim.Path()), std::string::npos);
    EXPECT_EQ(port.QueuedInput(), 0);
    EXPECT_FALSE(port.DataAvailable());
    // The dead device is let go of, so it cannot keep the event loop busy.
    EXPECT_TRUE(WaitUntil([&] { return port.Handle() == 0; }, 5000));
    char buffer[16];
    EXPECT_EQ(port.ReadBuffer(buffer, sizeof buffer), 0);
    port.WriteText("R303\r"); // goes nowhere, does not block
    port.SetDTR(false);
    EXPECT_TRUE(port.Active()); // until the caller closes it
    port.Close();
    EXPECT_FALSE(port.Active());
    EXPECT_TRUE(sim.WaitForExit(5000));

    // The device is gone: the next open fails cleanly. (Tests running beside
    // this one open terminals too; one may have been given the same number
    // meanwhile, and then there is nothing gone to check.)
    if (std::filesystem::exists(sim.Path()))
        return;
    port.Open();
    EXPECT_TRUE(port.Failed());
    EXPECT_EQ(port.LastFault(), PortFault::NotFound);
    port.ApplySettings();
    EXPECT_TRUE(port.Failed());
    EXPECT_FALSE(port.Active());
}

TEST(TSerialOpen, MissingDeviceFailsWithItsPath)
{
    TSerial port;
    PointAt(port, "/dev/tranzor-no-such-device", 3);
    port.Open();
    EXPECT_TRUE(port.Failed());
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.Handle(), 0);
    EXPECT_EQ(port.FlowQueueSize, 2048u); // set whether or not the open worked
    EXPECT_EQ(port.LastFault(), PortFault::NotFound);
    EXPECT_NE(port.LastErrorText().find("/dev/tranzor-no-such-device"), std::string::npos);
    port.ApplySettings();
    EXPECT_TRUE(port.Failed());
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.QueuedInput(), 0);
}

TEST(TSerialOpen, NumberOutsideTheMapFails)
{
    TSerial port;
    port.PortNumber = 100;
    port.Open();
    EXPECT_TRUE(port.Failed());
    EXPECT_EQ(port.LastFault(), PortFault::NoDevice);
}

TEST(TSerialOpen, SettingsTheDeviceRefusesReleaseTheHandle)
{
    SimProcess sim({});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    port.Handshake = 3; // DTR/DSR flow control: not offered by the device layer
    port.Open();
    ASSERT_FALSE(port.Failed());
    EXPECT_NE(port.Handle(), 0);
    port.ApplySettings();
    EXPECT_TRUE(port.Failed());
    EXPECT_FALSE(port.Active());
    EXPECT_EQ(port.LastFault(), PortFault::SettingsRejected);
    EXPECT_EQ(port.Handle(), 0); // released at once
    // With supported settings the same object opens again.
    port.Handshake = 0;
    Connect(port);
    EXPECT_EQ(Ask(port, "R002"), "1.42#ABC");
}

TEST(TSerialOpen, NoPermissionNamesTheDialoutGroup)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may open any device";
    QTemporaryDir dir;
    const std::string path = dir.filePath("ttyLOCKED").toStdString();
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    f.setPermissions(QFileDevice::Permissions());
    TSerial port;
    PointAt(port, path);
    port.Open();
    EXPECT_TRUE(port.Failed());
    EXPECT_EQ(port.LastFault(), PortFault::NoPermission);
    EXPECT_NE(port.LastErrorText().find("dialout"), std::string::npos);
}

TEST(ProbePort, TrueForThePseudoTerminalFalseForMissingDevices)
{
    SimProcess sim({});
    ASSERT_TRUE(sim.Started());
    PortMap map({{5, sim.Path()}, {6, "/dev/tranzor-no-such-device"}}, {});
    EXPECT_TRUE(ProbePort(5, map));
    EXPECT_TRUE(ProbePort(5, map)); // left closed: it opens again
    PortFault fault = PortFault::None;
    std::string text;
    EXPECT_FALSE(ProbePort(6, map, &fault, &text));
    EXPECT_EQ(fault, PortFault::NotFound);
    EXPECT_NE(text.find("/dev/tranzor-no-such-device"), std::string::npos);
    EXPECT_FALSE(ProbePort(0, map, &fault));
    EXPECT_EQ(fault, PortFault::NoDevice);

    // A port the program holds cannot be probed by a second opener.
    TSerial port;
    PointAt(port, sim.Path(), 5);
    Connect(port);
    EXPECT_FALSE(ProbePort(5, map, &fault));
    port.Close();
    EXPECT_TRUE(ProbePort(5, map));
}

TEST(TSerialOnSimulator, UploadUntilTheMemoryIsFull)
{
    SimProcess sim({"--capacity", "2"});
    ASSERT_TRUE(sim.Started());
    TSerial port;
    PointAt(port, sim.Path());
    Connect(port);
    EXPECT_EQ(Ask(port, "W304"), "OK");
    EXPECT_EQ(Ask(port, "W305100234;M\xFCller Hans;01;"), "OK");
    EXPECT_EQ(Ask(port, "W305100235;B\xE4"
                        "ckerei;02"),
              "OK");
    EXPECT_EQ(Ask(port, "W305100236;Wei\xDF;01"), "X");
    EXPECT_EQ(Ask(port, "W306"), "OK");
    // CP1252 bytes travel unchanged.
    EXPECT_NE(sim.Log().find("<- W305100234;M\xFCller Hans;01;"), std::string::npos) << sim.Log();
}

} // namespace
