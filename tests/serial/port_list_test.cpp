// The cable among the serial devices and the entries of the port selector,
// from device lists as the system would report them.
#include "serial/cable_lookup.h"
#include "serial/port_list.h"
#include "tests/support/fake_port_discovery.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// An expected entry: the COM number the map gives `path`, then `suffix`.
struct Expected {
    // A device path whose number is looked up in the case's PortMap, so the expectations do not
    // hard-code which COM number the map assigns.
    std::string path;
    std::string suffix;
};

// One device list with its [Ports] entries, the device expected to be the cable, and the selector
// entries expected. The entries may be given in any order because the test sorts them by number.
struct ListCase {
    const char* name;
    std::vector<SerialDevice> devices;
    std::map<int, std::string> explicitEntries;
    const char* cablePath; // the device that is the cable; null: none
    std::vector<Expected> entries;
};

class PortListCases : public ::testing::TestWithParam<ListCase> {};

TEST_P(PortListCases, CableAndEntries)
{
    const ListCase& c = GetParam();
    FakePortDiscovery discovery;
    // Only /dev/pts/7 exists for the fake discovery. That decides the case whose one [Ports] entry
    // has an existing device and whose other entry does not.
    discovery.existing = {"/dev/pts/7"};
    const PortMap map(c.explicitEntries, c.devices);

    // When a cable is expected, its number must be the one the map gives its path and lie in 1 to
    // 99, and the lookup carries the cable name. Without a cable, port 0 means none was found.
    const CableLookup cable = FindCable(map, kCableVendorId, kCableProductId);
    if (c.cablePath) {
        EXPECT_EQ(cable.port, map.NumberOf(c.cablePath));
        EXPECT_GE(cable.port, 1);
        EXPECT_LE(cable.port, 99);
        EXPECT_EQ(cable.name, kCableName);
    } else {
        EXPECT_EQ(cable.port, 0);
    }

    // Expected entries are numbered through the map and sorted by number, so PortListEntries must
    // list them in ascending COM order. A path the map does not know fails the test here.
    std::vector<std::pair<int, std::string>> numbered;
    for (const Expected& e : c.entries) {
        const int n = map.NumberOf(e.path);
        ASSERT_NE(n, 0) << e.path;
        // If the map gave /dev/ttyUSB0 the number 3, the cable's entry would read COM3, a space,
        // then kCableName. Other entries are just COM and the number.
        numbered.emplace_back(n, "COM" + std::to_string(n) + e.suffix);
    }
    std::sort(numbered.begin(), numbered.end());
    std::vector<std::string> expected;
    for (auto& [n, text] : numbered)
        expected.push_back(text);
    EXPECT_EQ(PortListEntries(map, cable.port, cable.name, discovery), expected);
}

// Bridge ports that are not the cable drop out of the list, as the second, third and fifth cases
// expect. The ACM port and the other-vendor USB adapter of the fourth case stay as plain entries.
// Of two cables, only the first is listed.
INSTANTIATE_TEST_SUITE_P(
    Devices, PortListCases,
    ::testing::Values(ListCase{"cable_beside_a_board_port",
                               {OnboardPort("/dev/ttyS0"), QuorixCable("/dev/ttyUSB0")},
                               {},
                               "/dev/ttyUSB0",
                               {{"/dev/ttyS0", ""}, {"/dev/ttyUSB0", " " + kCableName}}},
                      ListCase{"no_cable_two_other_bridge_ports",
                               {OnboardPort("/dev/ttyS0"), OtherBridge("/dev/ttyUSB0"),
                                OtherBridge("/dev/ttyUSB1", 0xEA70)},
                               {},
                               nullptr,
                               {{"/dev/ttyS0", ""}}},
                      ListCase{"cable_listed_other_bridge_port_not",
                               {OtherBridge("/dev/ttyUSB0"), QuorixCable("/dev/ttyUSB1")},
                               {},
                               "/dev/ttyUSB1",
                               {{"/dev/ttyUSB1", " " + kCableName}}},
                      // Silicon Labs chips that are USB modems are other instruments' ports.
                      ListCase{"silabs_modem_and_ftdi_adapter_are_ordinary_ports",
                               {UsbSerial("/dev/ttyACM0", 0x10C4, 0x0003, "cdc_acm"),
                                UsbSerial("/dev/ttyUSB3", 0x0403, 0x6001, "ftdi_sio",
                                          "FT232R USB UART", "A9X1")},
                               {},
                               nullptr,
                               {{"/dev/ttyACM0", ""}, {"/dev/ttyUSB3", ""}}},
                      ListCase{"silabs_port_of_unknown_driver_counts_as_bridge",
                               {UsbSerial("/dev/ttyUSB2", 0x10C4, 0xEA60, "")},
                               {},
                               nullptr,
                               {}},
                      ListCase{"cable_ids_on_another_driver_are_still_the_cable",
                               {UsbSerial("/dev/ttyUSB0", kCableVendorId, kCableProductId,
                                          "usbserial_generic", kCableDescription, "0001")},
                               {},
                               "/dev/ttyUSB0",
                               {{"/dev/ttyUSB0", " " + kCableName}}},
                      ListCase{"first_of_two_cables_wins",
                               {QuorixCable("/dev/ttyUSB5"), QuorixCable("/dev/ttyUSB4", "0002")},
                               {},
                               "/dev/ttyUSB5",
                               {{"/dev/ttyUSB5", " " + kCableName}}},
                      // [Ports] entries: listed when their device exists.
                      ListCase{"ports_entry_listed_when_its_device_exists",
                               {},
                               {{9, "/dev/pts/7"}, {8, "/nonexistent/tranzor-no-device"}},
                               nullptr,
                               {{"/dev/pts/7", ""}}},
                      ListCase{"ports_entry_naming_the_cable_pins_its_number",
                               {QuorixCable("/dev/ttyUSB0")},
                               {{4, "/dev/serial/by-id/usb-Silicon_Labs_0001-if00-port0"}},
                               "/dev/ttyUSB0",
                               {{"/dev/ttyUSB0", " " + kCableName}}},
                      // A number of three digits would read as another port (COM123 as
                      // COM12): such entries are dropped, and a board port past COM99 gets
                      // a free number of its own.
                      ListCase{"no_entry_of_three_digits",
                               {OnboardPort("/dev/ttyS99")},
                               {{123, "/dev/pts/7"}},
                               nullptr,
                               {{"/dev/ttyS99", ""}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A [Ports] entry whose by-id path names the cable pins it to 4, so FindCable must return 4 rather
// than a number of the cable's own.
TEST(PortList, PinnedCableNumberIsTheOneFound)
{
    const PortMap map({{4, "/dev/serial/by-id/usb-Silicon_Labs_0001-if00-port0"}},
                      {QuorixCable("/dev/ttyUSB0")});
    EXPECT_EQ(FindCable(map, kCableVendorId, kCableProductId).port, 4);
}

TEST(PortList, PortsEntriesThroughLinksOfTheirOwnNameTheDevices)
{
    // A udev rule's links, as the README advises for pinning a number.
    TempFolder dev;
    TempFolder::WriteAll(dev.File("ttyUSB0"), "");
    TempFolder::WriteAll(dev.File("ttyUSB1"), "");
    // The links are relative and resolve within the folder. PortMap must follow them so that a
    // device path and its link get the same number.
    std::filesystem::create_symlink("ttyUSB0", dev.Path() / "quorix");
    std::filesystem::create_symlink("ttyUSB1", dev.Path() / "other-instrument");
    const PortMap map({{5, dev.File("quorix")}, {6, dev.File("other-instrument")}},
                      {QuorixCable(dev.File("ttyUSB0")), OtherBridge(dev.File("ttyUSB1"))});
    FakePortDiscovery discovery;
    // Only the link paths exist for the fake discovery, because those are the paths the [Ports]
    // entries name.
    discovery.existing = {dev.File("quorix"), dev.File("other-instrument")};

    EXPECT_EQ(map.NumberOf(dev.File("ttyUSB0")), 5);
    EXPECT_EQ(map.NumberOf(dev.File("quorix")), 5);
    EXPECT_EQ(map.NumberOf(dev.File("ttyUSB1")), 6);
    const CableLookup cable = FindCable(map, kCableVendorId, kCableProductId);
    // The number is 5, from the link pinned in [Ports], not a number the cable would get by
    // itself.
    EXPECT_EQ(cable.port, 5);
    // The cable once, on its pinned number; the other instrument's port not at all.
    EXPECT_EQ(PortListEntries(map, cable.port, cable.name, discovery),
              (std::vector<std::string>{"COM5 " + kCableName}));
}

TEST(PortList, BoardPortPastComNinetyNineStaysWithinTheRange)
{
    // The device names ttyS99 and ttyS123 would suggest numbers of 99 and above. Both entries must
    // get numbers from 3 to 99.
    const PortMap map({}, {OnboardPort("/dev/ttyS99"), OnboardPort("/dev/ttyS123")});
    const std::vector<std::string> entries = PortListEntries(map, 0, "", FakePortDiscovery());
    ASSERT_EQ(entries.size(), 2u);
    for (const std::string& entry : entries) {
        // substr(3) skips the "COM" prefix, and stoi stops at any suffix after the digits.
        const int n = std::stoi(entry.substr(3));
        EXPECT_GE(n, 3) << entry;
        EXPECT_LE(n, 99) << entry;
    }
}

TEST(PortList, CableWithoutAFreeNumberIsNoCable)
{
    // Every number is pinned elsewhere: the cable has no COM number at all.
    std::map<int, std::string> full;
    // The paths under /nonexistent keep these entries from matching or listing any device, so they
    // only use up numbers.
    for (int n = 1; n <= 99; ++n)
        full[n] = "/nonexistent/tranzor-" + std::to_string(n);
    const PortMap map(full, {QuorixCable("/dev/ttyUSB0")});
    const CableLookup cable = FindCable(map, kCableVendorId, kCableProductId);
    EXPECT_EQ(cable.port, 0);
    // The name is still found although the port is 0. With no number, the selector lists nothing,
    // not even the pinned entries whose devices are missing.
    EXPECT_EQ(cable.name, kCableName);
    EXPECT_TRUE(PortListEntries(map, cable.port, cable.name, FakePortDiscovery()).empty());
}

TEST(PortList, NoCableWithoutTheProductId)
{
    // A bridge without the cable's product ID, beside an onboard port: there is no cable, and the
    // name stays empty.
    const PortMap map({}, {OtherBridge("/dev/ttyUSB0"), OnboardPort("/dev/ttyS0")});
    const CableLookup cable = FindCable(map, kCableVendorId, kCableProductId);
    EXPECT_EQ(cable.port, 0);
    EXPECT_EQ(cable.name, "");
}

TEST(FriendlyName, DescriptionAndSerialAsReported)
{
    // Description and serial are joined by one space. An empty part drops the space, and two empty
    // parts give an empty name.
    const struct {
        const char* description;
        const char* serial;
        const char* name;
    } rows[] = {{"CP2102 USB to UART Bridge Controller", "0001",
                 "CP2102 USB to UART Bridge Controller 0001"},
                {"Quorix Kabel", "", "Quorix Kabel"},
                {"", "0001", "0001"},
                {"", "", ""}};
    for (const auto& row : rows) {
        SerialDevice d;
        d.description = row.description;
        d.serialNumber = row.serial;
        EXPECT_EQ(FriendlyName(d), row.name) << row.description << "|" << row.serial;
    }
}

} // namespace
