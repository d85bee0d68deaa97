/*
 * Tests how PortMap gives serial device paths COM numbers from 1 to 99. A /dev/ttySn node gets n+1
 * through TtySComNumber, and entries passed to the constructor take precedence. Any other device
 * gets HashedComNumber of its DeviceIdentity; on a collision it moves to the next free number and
 * wraps from kLastComPort back to kFirstHashedComPort. Usb and Plain build the SerialDevice
 * inputs. The tests then check DevicePath (number to path), NumberOf (path or alias to number, 0
 * for none) and Ports.
 */
#include "serial/port_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

// Gives the device a by-id name and the matching alias under /dev/serial/by-id, so DeviceIdentity
// takes the "id:" form and NumberOf also answers for the alias path; the ids stay fixed and only
// the serial varies.
SerialDevice Usb(std::string path, std::string byId, std::string serial = "0001")
{
    SerialDevice d;
    d.path = std::move(path);
    d.byIdName = std::move(byId);
    d.aliases.push_back("/dev/serial/by-id/" + d.byIdName);
    d.vendorId = 0x10C4;
    d.productId = 0x8075;
    d.serialNumber = std::move(serial);
    d.description = "CP2102 USB to UART Bridge Controller";
    return d;
}

// A device with nothing but its path, so its identity falls back to "path:" plus that path.
SerialDevice Plain(std::string path)
{
    SerialDevice d;
    d.path = std::move(path);
    return d;
}

const char* const kCable = "usb-Silicon_Labs_Quorix_Cable_0001-if00-port0";
const char* const kOther = "usb-FTDI_FT232R_USB_UART_A9X1-if00-port0";

// Only a plain decimal index without a leading zero counts: ttyS98 is 99, ttyS99 would be 100 and
// falls outside the range, and other prefixes or parent folders give 0.
TEST(PortMapTtyS, NumbersFollowTheDeviceIndex)
{
    struct Case {
        const char* path;
        int number;
    } cases[] = {{"/dev/ttyS0", 1},    {"/dev/ttyS9", 10},  {"/dev/ttyS98", 99},
                 {"/dev/ttyS99", 0},   {"/dev/ttyS", 0},    {"/dev/ttyS01", 0},
                 {"/dev/ttyS1x", 0},   {"/dev/ttyUSB0", 0}, {"/dev/ttySAC0", 0},
                 {"/tmp/dev/ttyS0", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(TtySComNumber(c.path), c.number) << c.path;
}

// With no devices at all, number k still names /dev/ttyS(k-1), and numbers outside 1..99 give an
// empty path.
TEST(PortMapTtyS, UnmappedNumbersNameTtySAndTwoDigitsAreWrittenInFull)
{
    PortMap map;
    EXPECT_EQ(map.DevicePath(1), "/dev/ttyS0");
    EXPECT_EQ(map.DevicePath(10), "/dev/ttyS9");
    EXPECT_EQ(map.DevicePath(99), "/dev/ttyS98");
    EXPECT_EQ(map.DevicePath(0), "");
    EXPECT_EQ(map.DevicePath(100), "");
    EXPECT_EQ(map.DevicePath(-3), "");
    EXPECT_EQ(map.NumberOf("/dev/ttyS11"), 12);
}

TEST(PortMapExplicit, EntriesComeFirstAndBadOnesAreDropped)
{
    // The entries numbered 0 and 100, and the one with an empty path, are discarded; entry 1 takes
    // the number ttyS0 would otherwise get.
    PortMap map(
        {{1, "/dev/pts/7"}, {12, "/dev/ttyUSB3"}, {0, "/dev/pts/1"}, {100, "/dev/pts/2"}, {5, ""}},
        {Plain("/dev/ttyS0")});
    EXPECT_EQ(map.DevicePath(1), "/dev/pts/7"); // over ttyS0
    EXPECT_EQ(map.DevicePath(12), "/dev/ttyUSB3");
    EXPECT_EQ(map.DevicePath(5), "/dev/ttyS4"); // the empty entry does not count
    EXPECT_EQ(map.NumberOf("/dev/pts/7"), 1);
    // The entry given number 0 was discarded, so its path has no number.
    EXPECT_EQ(map.NumberOf("/dev/pts/1"), 0);
    // ttyS0 is present, but COM1 is taken: it keeps no number in the list.
    std::vector<PortEntry> ports = map.Ports();
    ASSERT_EQ(ports.size(), 2u);
    EXPECT_EQ(ports[0].number, 1);
    EXPECT_TRUE(ports[0].explicitEntry);
    // An explicit entry whose path matches no listed device carries a null device.
    EXPECT_EQ(ports[0].device, nullptr);
    EXPECT_EQ(ports[1].number, 12);
}

TEST(PortMapUsb, NumberIsStableAcrossRestartsReplugAndOtherDevices)
{
    // Plugged in alone, as /dev/ttyUSB0.
    PortMap alone({}, {Usb("/dev/ttyUSB0", kCable)});
    const int n = alone.NumberOf("/dev/ttyUSB0");
    ASSERT_GE(n, kFirstHashedComPort);
    ASSERT_LE(n, kLastComPort);
    // The hash input is "id:" plus the by-id name, so the number follows the adapter rather than
    // its ttyUSB node.
    EXPECT_EQ(n, HashedComNumber("id:" + std::string(kCable)));

    // Re-plugged after another adapter took ttyUSB0: new device node, same number.
    PortMap replugged({}, {Usb("/dev/ttyUSB0", kOther, "A9X1"), Usb("/dev/ttyUSB1", kCable),
                           Plain("/dev/ttyS0"), Plain("/dev/ttyS1")});
    EXPECT_EQ(replugged.NumberOf("/dev/ttyUSB1"), n);
    EXPECT_EQ(replugged.DevicePath(n), "/dev/ttyUSB1");
    EXPECT_EQ(replugged.NumberOf("/dev/serial/by-id/" + std::string(kCable)), n);

    // The order in which the system lists the devices does not matter.
    PortMap reversed({}, {Plain("/dev/ttyS1"), Plain("/dev/ttyS0"), Usb("/dev/ttyUSB1", kCable),
                          Usb("/dev/ttyUSB0", kOther, "A9X1")});
    // Checking every number from 1 to 99 shows that the whole assignment, not just the cable's,
    // ignores the input order.
    for (int k = 1; k <= 99; ++k)
        EXPECT_EQ(reversed.DevicePath(k), replugged.DevicePath(k)) << k;
}

TEST(PortMapUsb, CollisionsMoveOnToTheNextFreeNumberAndWrap)
{
    SerialDevice a = Plain("/dev/ttyACM0");
    a.identity = "a";
    SerialDevice b = Plain("/dev/ttyACM1");
    b.identity = "b";
    // Setting identity directly makes the hash input the bare string "a".
    const int na = HashedComNumber("a");
    // An explicit entry on a's number pushes it one further.
    PortMap map({{na, "/dev/pts/3"}}, {a});
    // A collision on the last number wraps to the first hashed one, not to the next integer.
    int expected = na == kLastComPort ? kFirstHashedComPort : na + 1;
    EXPECT_EQ(map.NumberOf("/dev/ttyACM0"), expected);

    // Fill every hashed number but one: the device lands on the last free one.
    std::map<int, std::string> full;
    // Every hashed number except 50 is taken, so only one of the two devices can be placed and the
    // other gets 0.
    for (int k = kFirstHashedComPort; k <= kLastComPort; ++k)
        if (k != 50)
            full[k] = "/dev/pts/" + std::to_string(k);
    PortMap crowded(full, {a, b});
    std::set<int> got = {crowded.NumberOf("/dev/ttyACM0"), crowded.NumberOf("/dev/ttyACM1")};
    EXPECT_EQ(got, (std::set<int>{0, 50})); // one gets 50, the other none
}

// An FTDI adapter whose by-id name sorts before the cable's and whose number
// is `number` before collisions are settled.
SerialDevice FtdiOnNumber(std::string path, int number, int skip = 0)
{
    // Tries indices until a by-id name hashes to number. skip-- runs only on a match, so with skip
    // 1 the first match is passed over and the second is returned, which gives two different names
    // on the same number.
    for (int i = 0; i < 100000; ++i) {
        const std::string byId = "usb-FTDI_FT232R_USB_UART_A" + std::to_string(i) + "-if00-port0";
        if (HashedComNumber("id:" + byId) != number || skip-- > 0)
            continue;
        SerialDevice d = Plain(std::move(path));
        d.byIdName = byId;
        d.vendorId = 0x0403;
        d.productId = 0x6001;
        return d;
    }
    // If no name matches within 100000 tries, the test fails and the device returned is empty.
    ADD_FAILURE() << "no identity hashes to " << number;
    return {};
}

TEST(PortMapUsb, CableKeepsItsNumberAgainstAdaptersOfTheSameHash)
{
    const int cable = HashedComNumber("id:" + std::string(kCable));
    // Where a device displaced from the cable's number would move next, with the same wrap.
    const int next = cable == kLastComPort ? kFirstHashedComPort : cable + 1;
    const struct Case {
        const char* name;
        std::vector<SerialDevice> others;
    } cases[] = {
        {"alone", {}},
        {"ftdi_on_its_number", {FtdiOnNumber("/dev/ttyUSB1", cable)}},
        {"two_ftdi_on_its_number",
         {FtdiOnNumber("/dev/ttyUSB1", cable), FtdiOnNumber("/dev/ttyUSB2", cable, 1)}},
        {"ftdi_on_its_number_and_the_next",
         {FtdiOnNumber("/dev/ttyUSB1", cable), FtdiOnNumber("/dev/ttyUSB2", next)}},
    };
    for (const Case& c : cases) {
        std::vector<SerialDevice> devices = c.others;
        devices.push_back(Usb("/dev/ttyUSB0", kCable));
        const PortMap map({}, devices);
        EXPECT_EQ(map.NumberOf("/dev/ttyUSB0"), cable) << c.name;
        // The others still get numbers of their own.
        std::set<int> numbers = {cable};
        for (const SerialDevice& d : c.others) {
            const int n = map.NumberOf(d.path);
            EXPECT_NE(n, 0) << c.name << " " << d.path;
            // A false second from insert means two devices shared a number.
            EXPECT_TRUE(numbers.insert(n).second) << c.name << " " << d.path;
        }
    }
}

TEST(PortMapUsb, PresentTtySKeepsItsNumberAgainstAHashedDevice)
{
    SerialDevice u = Plain("/dev/ttyUSB0");
    u.identity = "u";
    const int nu = HashedComNumber("u");
    // A bound of 99 keeps nu-1 a ttyS index that maps back to nu.
    ASSERT_LE(nu, 99);
    PortMap map({}, {u, Plain("/dev/ttyS" + std::to_string(nu - 1))});
    EXPECT_EQ(map.DevicePath(nu), "/dev/ttyS" + std::to_string(nu - 1));
    EXPECT_NE(map.NumberOf("/dev/ttyUSB0"), nu);
    EXPECT_NE(map.NumberOf("/dev/ttyUSB0"), 0);
}

TEST(PortMapUsb, AnExplicitEntryNamingADeviceGivesItThatNumberOnly)
{
    // The entry names the device by its by-id alias, so the device takes number 4 and gets no
    // hashed number as well.
    PortMap map({{4, "/dev/serial/by-id/" + std::string(kCable)}}, {Usb("/dev/ttyUSB0", kCable)});
    EXPECT_EQ(map.NumberOf("/dev/ttyUSB0"), 4);
    std::vector<PortEntry> ports = map.Ports();
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].number, 4);
    ASSERT_NE(ports[0].device, nullptr);
    EXPECT_EQ(ports[0].device->description, "CP2102 USB to UART Bridge Controller");
}

// Precedence, checked by adding one field at a time: by-id name, then by-path name ("socket:"),
// then lower-case hex vendor, product and serial, then the path.
TEST(PortMapUsb, IdentityFallsBackFromByIdToSocketToSerialToPath)
{
    SerialDevice d = Plain("/dev/ttyUSB2");
    EXPECT_EQ(DeviceIdentity(d), "path:/dev/ttyUSB2");
    d.vendorId = 0x10C4;
    d.productId = 0x8075;
    d.serialNumber = "0001";
    EXPECT_EQ(DeviceIdentity(d), "usb:10c4:8075:0001");
    d.byPathName = "pci-0000:00:14.0-usb-0:2:1.0-port0";
    EXPECT_EQ(DeviceIdentity(d), "socket:pci-0000:00:14.0-usb-0:2:1.0-port0");
    d.byIdName = kCable;
    EXPECT_EQ(DeviceIdentity(d), "id:" + std::string(kCable));
}

TEST(PortMapUsb, HashedNumbersSpreadOverTheWholeRange)
{
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int n = HashedComNumber("usb-device-" + std::to_string(i));
        ASSERT_GE(n, kFirstHashedComPort);
        ASSERT_LE(n, kLastComPort);
        seen.insert(n);
    }
    // 2000 identities must reach every number of the hashed range.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kLastComPort - kFirstHashedComPort + 1));
}

} // namespace
