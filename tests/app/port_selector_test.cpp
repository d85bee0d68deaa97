// The cable label and the port list of the configuration page as start-up
// fills them from the serial devices found, the pick of an entry, and a
// transfer over the port picked.
#include "main_window_fixture.h"

#include "device/ttda.h"
#include "platform/file_io.h"
#include "platform/qt/cp1252.h"
#include "tests/support/sim_process.h"

namespace {

const std::string kCableName = std::string(kCableDescription) + " 0001";

class PortSelector : public MainWindowTest {
protected:
    void WriteIni(const std::string& mainLines, const std::string& portsLines = "")
    {
        std::string ini = "[Main]\r\nDisclaim=1\r\n" + mainLines;
        if (!portsLines.empty())
            ini += "[Ports]\r\n" + portsLines;
        ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", ini));
    }

    static std::vector<std::string> Entries(TFormMain& form)
    {
        std::vector<std::string> entries;
        for (int i = 0; i < form.ui().EditComport->count(); ++i)
            entries.push_back(ToCp1252(form.ui().EditComport->itemText(i)));
        return entries;
    }

    static std::string Label(TFormMain& form)
    {
        return ToCp1252(form.ui().LabelKeinUSBCable->text());
    }

    // The number the window gives a device of the test's list.
    int NumberOf(const std::string& path) const
    {
        return PortMap({}, discovery->devices).NumberOf(path);
    }
};

TEST_F(PortSelector, CableIsShownListedUnderItsNameAndPreselected)
{
    discovery->devices = {OnboardPort("/dev/ttyS0"), QuorixCable("/dev/ttyUSB0")};
    const int cable = NumberOf("/dev/ttyUSB0");
    ASSERT_GE(cable, 3);
    WriteIni("Comport=" + std::to_string(cable) + "\r\n");

    auto form = Start();

    const std::string com = "COM" + std::to_string(cable);
    EXPECT_EQ(Label(*form), "USB-Kable (" + com + ")");
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1", com + " " + kCableName}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), 1);
    EXPECT_TRUE(form->CableFound);
    EXPECT_EQ(form->CablePort, cable);
    EXPECT_EQ(form->CableName, kCableName);
    EXPECT_EQ(form->Protocol().PortNumber, cable);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(discovery->reads, 1);
}

TEST_F(PortSelector, OtherBridgePortsWithoutTheCableAreNotOffered)
{
    discovery->devices = {OtherBridge("/dev/ttyUSB0"), OnboardPort("/dev/ttyS0"),
                          OtherBridge("/dev/ttyUSB1", 0xEA70)};
    WriteIni("Comport=1\r\n");

    auto form = Start();

    EXPECT_EQ(Label(*form), "Kein USB-Kable");
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1"}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), 0);
    EXPECT_FALSE(form->CableFound);
    EXPECT_EQ(form->CablePort, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PortSelector, ConfiguredPortMissingFromTheListSelectsNothing)
{
    discovery->devices = {OnboardPort("/dev/ttyS0"), OnboardPort("/dev/ttyS1")};
    WriteIni("Comport=7\r\n");
    auto form = Start();
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1", "COM2"}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), -1);
    EXPECT_EQ(form->session().portNumber, 7) << "the configured port stays in use";
}

TEST_F(PortSelector, UnreadableDevicesSayInABoxAndLeaveTheListEmpty)
{
    discovery->devices = {OnboardPort("/dev/ttyS0"), QuorixCable("/dev/ttyUSB0")};
    discovery->fails = true;
    WriteIni("Comport=9\r\n", "COM9=/dev/null\r\n");

    auto form = Start();

    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, "Kann Registrierung nicht lessen!?");
    EXPECT_EQ(Label(*form), "Kein USB-Kable");
    EXPECT_EQ(form->ui().EditComport->count(), 0);
    EXPECT_EQ(form->ui().EditComport->currentIndex(), -1);
    EXPECT_TRUE(form->isVisible());
    // The configured port is still the one a transfer opens.
    EXPECT_EQ(form->session().portMap.DevicePath(9), "/dev/null");
}

TEST_F(PortSelector, EntryOfThreeDigitsIsNeitherListedNorTakenForAnother)
{
    // Listed as COM123 it would be read as COM12 when picked or preselected.
    discovery->devices = {OnboardPort("/dev/ttyS0")};
    WriteIni("Comport=12\r\n", "COM123=/dev/null\r\n");
    auto form = Start();
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1"}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), -1);
}

TEST_F(PortSelector, DevicesAreReadOnceAndADiscardKeepsThem)
{
    discovery->devices = {QuorixCable("/dev/ttyUSB0")};
    WriteIni("Comport=1\r\n", "COM9=/dev/null\r\n");
    auto form = Start();
    const int cable = NumberOf("/dev/ttyUSB0");
    ASSERT_EQ(form->session().portMap.NumberOf("/dev/ttyUSB0"), cable);

    WriteIni("Comport=1\r\n", "COM8=/dev/null\r\n");
    answer = false; // discard: the file is read again
    form->ui().BtnSpeichern->click();

    EXPECT_EQ(discovery->reads, 1);
    EXPECT_EQ(form->session().portMap.DevicePath(8), "/dev/null");
    EXPECT_EQ(form->session().portMap.NumberOf("/dev/ttyUSB0"), cable);
}

TEST_F(PortSelector, PortsEntryOnTheSimulatorIsListedPickedAndUsed)
{
    SimProcess sim({"--store", TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store"});
    ASSERT_TRUE(sim.Started());
    discovery->devices = {OnboardPort("/dev/ttyS0"), OtherBridge("/dev/ttyUSB0")};
    WriteIni("Comport=1\r\nProtokoll=0\r\n",
             "COM9=" + sim.Path() + "\r\nCOM8=" + Home() + "no-such-device\r\n");
    // The real window: its Start button runs the download.
    auto form = std::make_unique<TFormMain>(*session, QStringList{});
    form->show();
    auto& ui = form->ui();
    ASSERT_EQ(Entries(*form), (std::vector<std::string>{"COM1", "COM9"}));
    ASSERT_EQ(ui.EditComport->currentIndex(), 0);

    ui.BtKonfig->click();
    Pick(ui.EditComport, 1);
    EXPECT_EQ(form->session().portNumber, 9);
    EXPECT_EQ(form->Protocol().PortNumber, 9);
    EXPECT_FALSE(session->configModified) << "a pick is no change of the settings";

    form->BtSelectvomClick();
    ui.BtnVom->click();

    EXPECT_NE(form->StatusText().find("Fertig"), std::string::npos) << form->StatusText();
    std::string output;
    ASSERT_TRUE(ReadFileBytes(Home() + "VOM.DAT", output));
    EXPECT_NE(output.find("5356070KRWC-1234\r\n"), std::string::npos);
    EXPECT_NE(sim.Log().find("R301"), std::string::npos) << sim.Log();
}

} // namespace
