// The cable label and the port list of the configuration page as start-up
// fills them from the serial devices found, the pick of an entry, and a
// transfer over the port picked.
#include "main_window_fixture.h"

#include "app/comport_entries.h"
#include "device/ttda.h"
#include "platform/file_io.h"
#include "platform/qt/cp1252.h"
#include "serial/tserial.h"
#include "tests/support/sim_process.h"

#include <algorithm>

namespace {

// Tests of the port list and the cable label. The helpers write the settings file and read back
// the list, the label and the port numbers, so that each test only states its devices and its
// expectations.
class PortSelector : public MainWindowTest {
protected:
    // mainLines is appended right after the Disclaim line, so it must bring its own CR LF. The
    // [Ports] section is written only when portsLines is not empty. A failed write ends this
    // helper through ASSERT_TRUE, but not the calling test.
    void WriteIni(const std::string& mainLines, const std::string& portsLines = "")
    {
        std::string ini = "[Main]\r\nDisclaim=1\r\n" + mainLines;
        if (!portsLines.empty())
            ini += "[Ports]\r\n" + portsLines;
        ASSERT_TRUE(WriteFileAtomically(Home() + "TRANZOR.INI", ini));
    }

    static std::vector<std::string> Entries(TFormMain& form)
    {
        // The entry texts in list order, so a whole list can be compared with one vector.
        return ComboItems(form.ui().EditComport);
    }

    static std::string Label(TFormMain& form)
    {
        // Read as CP1252 bytes so that it compares with the byte literals the tests use.
        return ToCp1252(form.ui().LabelKeinUSBCable->text());
    }

    // The number the window gives a device of the test's list.
    int NumberOf(const std::string& path) const
    {
        // The map is built from the device list alone, with an empty first argument. So this
        // number is only valid once discovery->devices is set, and it can differ from the window's
        // number once [Ports] hands that number to another path.
        return PortMap({}, discovery->devices).NumberOf(path);
    }

    // The device COM `number` reaches: an entry's path may be a link to it.
    static std::string DeviceReached(const PortMap& map, int number)
    {
        // A listed port counts by the device it resolves to, when it has one. That way an entry
        // naming a link to the cable still counts as the cable. Numbers the map does not list fall
        // back to DevicePath.
        for (const PortEntry& port : map.Ports())
            if (port.number == number)
                return port.device ? port.device->path : port.path;
        return map.DevicePath(number);
    }

    // Label, list entry and port map all put the cable on one number, the
    // number a pick of its entry opens.
    static void ExpectCableAgreesEverywhere(TFormMain& form, const std::string& cablePath)
    {
        const PortMap& map = form.session().portMap;
        // A 0 here means the map does not know the cable at all, so the remaining checks would be
        // meaningless and ASSERT_NE stops the helper.
        const int cable = map.NumberOf(cablePath);
        ASSERT_NE(cable, 0);
        EXPECT_EQ(form.CablePort, cable);
        EXPECT_EQ(Label(form), "USB-Kable (COM" + std::to_string(cable) + ")");
        const std::vector<std::string> entries = Entries(form);
        // The cable's entry is "COM<n>" followed by a blank and the cable name, for example "COM8
        // " plus CableName.
        const std::string entry = "COM" + std::to_string(cable) + " " + form.CableName;
        const auto at = std::find(entries.begin(), entries.end(), entry);
        ASSERT_NE(at, entries.end()) << entry;
        // No other entry may open the cable as well, neither by its own path nor through a link
        // that resolves to it.
        for (const std::string& other : entries) {
            if (other != entry) {
                EXPECT_NE(DeviceReached(map, PortNumberOfEntry(other)), cablePath) << other;
            }
        }

        // The entry is picked by its index in the list. The pick must update both the session's
        // port number and the number the protocol object opens.
        Pick(form.ui().EditComport, static_cast<int>(at - entries.begin()));
        EXPECT_EQ(form.session().portNumber, cable);
        // The reference dynamic_cast throws std::bad_cast if the protocol's serial object is not a
        // TSerial, so a wrong type fails the test.
        auto& serial = dynamic_cast<TSerial&>(form.Protocol().Serial());
        // This is checked through the serial object's own map, the one a transfer opens with, not
        // just the session's map.
        EXPECT_EQ(DeviceReached(serial.GetPortMap(), form.Protocol().PortNumber), cablePath);
    }
};

TEST_F(PortSelector, CableIsShownListedUnderItsNameAndPreselected)
{
    // The name as the system reports it, umlauts included.
    const std::string description = "Me\xDF"
                                    "ger\xE4t";
    discovery->devices = {OnboardPort("/dev/ttyS0"),
                          QuorixCable("/dev/ttyUSB0", "0001", description)};
    // The assertion demands a number of 3 or more, so the cable's number cannot coincide with COM1
    // of the onboard port.
    const int cable = NumberOf("/dev/ttyUSB0");
    ASSERT_GE(cable, 3);
    // The configured port is the cable's number, so start-up must preselect the cable entry.
    WriteIni("Comport=" + std::to_string(cable) + "\r\n");

    auto form = Start();

    const std::string com = "COM" + std::to_string(cable);
    EXPECT_EQ(Label(*form), "USB-Kable (" + com + ")");
    // The onboard port is listed as a bare "COM1". The cable's entry carries the description and
    // then the serial "0001".
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1", com + " Me\xDF"
                                                                      "ger\xE4t 0001"}));
    // Index 1 is the cable entry, which is the configured port.
    EXPECT_EQ(form->ui().EditComport->currentIndex(), 1);
    EXPECT_TRUE(form->CableFound);
    EXPECT_EQ(form->CablePort, cable);
    EXPECT_EQ(form->CableName, description + " 0001");
    EXPECT_EQ(form->Protocol().PortNumber, cable);
    EXPECT_TRUE(messages.empty());
    // Start-up asks the system for its devices exactly once.
    EXPECT_EQ(discovery->reads, 1);
}

TEST_F(PortSelector, PickingTheCableEntryMakesTheCableThePortInUse)
{
    discovery->devices = {OnboardPort("/dev/ttyS0"), QuorixCable("/dev/ttyUSB0")};
    // Comport=1 preselects the onboard port at index 0, so the pick below is a real change of
    // port.
    WriteIni("Comport=1\r\n");
    auto form = Start();
    auto& ui = form->ui();
    ASSERT_EQ(Entries(*form).size(), 2u);
    ASSERT_EQ(ui.EditComport->currentIndex(), 0);

    ui.BtKonfig->click();
    // Index 1 is the cable entry, the second of the two.
    Pick(ui.EditComport, 1);

    ASSERT_NE(form->CablePort, 0);
    EXPECT_EQ(form->session().portNumber, form->CablePort);
    EXPECT_EQ(form->Protocol().PortNumber, form->CablePort);
    EXPECT_FALSE(session->configModified) << "a pick is no change of the settings";
}

TEST_F(PortSelector, OtherBridgePortsWithoutTheCableAreNotOffered)
{
    // Neither bridge device is the cable, so neither is listed. Only the onboard port remains, as
    // COM1.
    discovery->devices = {OtherBridge("/dev/ttyUSB0"), OnboardPort("/dev/ttyS0"),
                          OtherBridge("/dev/ttyUSB1", 0xEA70)};
    WriteIni("Comport=1\r\n");

    auto form = Start();

    EXPECT_EQ(Label(*form), "Kein USB-Kable");
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1"}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), 0);
    EXPECT_FALSE(form->CableFound);
    // Without a cable, CablePort is 0.
    EXPECT_EQ(form->CablePort, 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(PortSelector, ConfiguredPortMissingFromTheListSelectsNothing)
{
    discovery->devices = {OnboardPort("/dev/ttyS0"), OnboardPort("/dev/ttyS1")};
    // Port 7 belongs to none of the two onboard devices, so there is no entry to select.
    WriteIni("Comport=7\r\n");
    auto form = Start();
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1", "COM2"}));
    // An index of -1 means no entry is selected.
    EXPECT_EQ(form->ui().EditComport->currentIndex(), -1);
    EXPECT_EQ(form->session().portNumber, 7) << "the configured port stays in use";
}

// Runs the same test once for each way the device discovery can fail.
class UnreadableDevices : public PortSelector,
                          public ::testing::WithParamInterface<FakePortDiscovery::Failure> {};

TEST_P(UnreadableDevices, SayInABoxAndListOnlyThePortsEntries)
{
    discovery->devices = {OnboardPort("/dev/ttyS0"), QuorixCable("/dev/ttyUSB0")};
    discovery->fails = GetParam();
    // COM9 names a device that exists. COM8 names a path under the home folder that does not
    // exist.
    WriteIni("Comport=9\r\n", "COM9=/dev/null\r\nCOM8=" + Home() + "no-such-device\r\n");

    auto form = Start();

    // The failed discovery gives exactly one info box, and start-up still finishes.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, "Kann Registrierung nicht lessen!?");
    EXPECT_EQ(Label(*form), "Kein USB-Kable");
    // A [Ports] entry needs no discovery: its device is there or not.
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM9"}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), 0);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->session().portMap.DevicePath(9), "/dev/null");

    // A discard that changes [Ports] asks the system no second time.
    WriteIni("Comport=7\r\n", "COM7=/dev/null\r\n");
    // Answering No to the save question discards the changes, and the file with its new [Ports]
    // entry is read again.
    answer = false;
    form->ui().BtnSpeichern->click();
    // Even so, the discovery count stays at the single start-up read.
    EXPECT_EQ(discovery->reads, 1);
    ASSERT_EQ(messages.size(), 2u); // the save question only
    EXPECT_EQ(messages[1].kind, MessageKind::Question);
    EXPECT_EQ(Label(*form), "Kein USB-Kable");
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM7"}));
    EXPECT_EQ(form->ui().EditComport->currentIndex(), 0);
}

// Parameter values give no readable test names, so the lambda names each instance after its
// failure kind, using only letters and underscores.
INSTANTIATE_TEST_SUITE_P(Failures, UnreadableDevices,
                         ::testing::Values(FakePortDiscovery::Failure::StdException,
                                           FakePortDiscovery::Failure::Other),
                         [](const auto& info) {
                             return info.param == FakePortDiscovery::Failure::StdException
                                        ? "standard_exception"
                                        : "other_exception";
                         });

TEST_F(PortSelector, EntryOfThreeDigitsIsNeitherListedNorTakenForAnother)
{
    // Listed as COM123 it would be read as COM12 when picked or preselected.
    discovery->devices = {OnboardPort("/dev/ttyS0")};
    // Neither COM12 nor the three-digit COM123 entry may appear in the list.
    WriteIni("Comport=12\r\n", "COM123=/dev/null\r\n");
    auto form = Start();
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1"}));
    // With nothing listed for port 12, no entry is selected.
    EXPECT_EQ(form->ui().EditComport->currentIndex(), -1);
}

TEST_F(PortSelector, DiscardChangingThePortsEntriesKeepsLabelListAndMapInStep)
{
    const SerialDevice cableDevice = QuorixCable("/dev/ttyUSB0");
    discovery->devices = {OnboardPort("/dev/ttyS0"), cableDevice};
    WriteIni("Comport=1\r\n");
    auto form = Start();
    // hashed is the number the cable gets from the devices alone. Without a [Ports] section, the
    // window must use the same number.
    const int hashed = NumberOf("/dev/ttyUSB0");
    ASSERT_EQ(form->CablePort, hashed);
    ExpectCableAgreesEverywhere(*form, "/dev/ttyUSB0");

    // The cable's number given to another device: the cable moves on.
    WriteIni("Comport=1\r\n", "COM" + std::to_string(hashed) + "=/dev/null\r\n");
    answer = false; // discard: the file is read again
    form->ui().BtnSpeichern->click();
    EXPECT_EQ(form->session().portMap.DevicePath(hashed), "/dev/null");
    EXPECT_NE(form->CablePort, hashed);
    // The [Ports] entry on /dev/null is listed with its number.
    EXPECT_EQ(Entries(*form).size(), 3u); // COM1, the entry on /dev/null, the cable
    ExpectCableAgreesEverywhere(*form, "/dev/ttyUSB0");

    // The cable pinned by its by-id link.
    WriteIni("Comport=1\r\n", "COM8=" + cableDevice.aliases.at(0) + "\r\n");
    form->ui().BtnSpeichern->click();
    // A [Ports] entry that resolves to the cable gives the cable that entry's number. The link
    // gets no entry of its own.
    EXPECT_EQ(form->CablePort, 8);
    EXPECT_EQ(Entries(*form), (std::vector<std::string>{"COM1", "COM8 " + kCableName}));
    ExpectCableAgreesEverywhere(*form, "/dev/ttyUSB0");

    // Neither discard reads the devices again.
    EXPECT_EQ(discovery->reads, 1) << "the devices are read once";
}

TEST_F(PortSelector, PortsEntryOnTheSimulatorIsListedPickedAndUsed)
{
    // The simulator is started on a demo store, and sim.Path() below is its terminal.
    SimProcess sim({"--store", TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store"});
    ASSERT_TRUE(sim.Started());
    discovery->devices = {OnboardPort("/dev/ttyS0"), OtherBridge("/dev/ttyUSB0")};
    // None of the discovered devices is a cable. COM9 reaches the simulator, and COM8 names a path
    // that does not exist.
    WriteIni("Comport=1\r\nProtokoll=0\r\n",
             "COM9=" + sim.Path() + "\r\nCOM8=" + Home() + "no-such-device\r\n");
    // The real window: its Start button runs the download.
    auto form = std::make_unique<TFormMain>(*session, QStringList{});
    form->show();
    auto& ui = form->ui();
    // COM8 is missing from the list because its device does not exist.
    ASSERT_EQ(Entries(*form), (std::vector<std::string>{"COM1", "COM9"}));
    ASSERT_EQ(ui.EditComport->currentIndex(), 0);

    ui.BtKonfig->click();
    Pick(ui.EditComport, 1);
    EXPECT_EQ(form->session().portNumber, 9);
    EXPECT_EQ(form->Protocol().PortNumber, 9);
    EXPECT_FALSE(session->configModified) << "a pick is no change of the settings";

    // The switch to the receive page comes first. Then BtnVom starts the download.
    form->BtSelectvomClick();
    ui.BtnVom->click();

    EXPECT_NE(form->StatusText().find("Fertig"), std::string::npos) << form->StatusText();
    std::string output;
    ASSERT_TRUE(ReadFileBytes(Home() + "VOM.DAT", output));
    // A record from the demo store must appear in the written file.
    EXPECT_NE(output.find("5356070KRWC-1234\r\n"), std::string::npos);
    // The simulator's log must show the request the window sent. On failure the whole log is
    // printed.
    EXPECT_NE(sim.Log().find("R301"), std::string::npos) << sim.Log();
}

} // namespace
