// COM numbers 1..99 name serial devices through this map:
//  1. explicit entries (section [Ports] of TRANZOR.INI: COM<n>=<device path>)
//     win; this is how a COM number is pointed at any device, a
//     pseudo-terminal included. An entry names a present device when its
//     path is one of the device's or leads to it through links (a udev
//     rule's /dev/quorix);
//  2. /dev/ttyS<k> is COM<k+1> (COM1..COM99 <-> ttyS0..ttyS98);
//  3. every other present device (USB serial adapters, ttyACM, ttyAMA, ...)
//     gets a number derived from its stable identity, so the same adapter has
//     the same number across restarts and re-plugging:
//        n = 3 + FNV-1a-32(identity) mod 97          (COM3..COM99)
//     A number already taken (explicit entry, present ttyS device, an earlier
//     device) moves on to the next free one, wrapping from 99 to 3. The
//     analyser's cables (10C4/8075) are numbered first, so another adapter
//     never pushes the cable off the number a saved Comport holds; then the
//     rest in the order of their identities, so the result depends only on
//     the set of devices present. The identity is the name of the
//     device's link in /dev/serial/by-id (vendor, product, serial number and
//     interface), else its link in /dev/serial/by-path (the USB socket), else
//     vendor:product:serial, else its device path.
//
// A PortDiscovery (port_discovery.h) reads the devices; the map itself asks
// the file system only where the paths of entries and devices lead.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

constexpr int kFirstComPort = 1;
constexpr int kLastComPort = 99;
constexpr int kFirstHashedComPort = 3;

// One serial device present on the machine. Texts are CP1252, as everywhere
// in the program.
struct SerialDevice {
    std::string path;                 // "/dev/ttyUSB0"
    std::vector<std::string> aliases; // other paths naming it (by-id, by-path links)
    std::string identity;             // stable identity; empty: worked out from the fields below
    std::string byIdName;             // link name in /dev/serial/by-id, if any
    std::string byPathName;           // link name in /dev/serial/by-path, if any
    std::uint16_t vendorId = 0;       // 0: unknown
    std::uint16_t productId = 0;
    std::string serialNumber;
    std::string description; // "CP2102 USB to UART Bridge Controller"
    std::string manufacturer;
    std::string driver; // kernel driver of the port ("cp210x"); empty: unknown
};

// One COM number with what it names.
struct PortEntry {
    int number = 0;
    std::string path;
    bool explicitEntry = false;
    const SerialDevice* device = nullptr; // the present device, if any (points into the map)
};

// "ttyS<k>" as a path under /dev -> k + 1, else 0.
int TtySComNumber(std::string_view path);
// The identity a device is numbered by (see above).
std::string DeviceIdentity(const SerialDevice& d);
// 3..99 from the identity, before collisions are resolved.
int HashedComNumber(std::string_view identity);

class PortMap {
public:
    // Only the ttyS rule; no devices looked up yet.
    PortMap() = default;
    // Entries over the devices found (an empty list is a list found too).
    PortMap(std::map<int, std::string> explicitEntries, std::vector<SerialDevice> devices);
    // The same devices (or none looked up) under other entries.
    PortMap WithExplicitEntries(std::map<int, std::string> explicitEntries) const;

    // The device path of COM `number`; empty outside 1..99. A number with no
    // entry and no device still names /dev/ttyS<number-1>.
    std::string DevicePath(int number) const;
    // The COM number of a device path (or alias); 0 when it has none.
    int NumberOf(std::string_view path) const;
    // Explicit entries and present devices, by number.
    std::vector<PortEntry> Ports() const;

    const std::vector<SerialDevice>& Devices() const { return devices_; }
    // Whether the map was given the devices found; before that it knows only
    // its entries and the ttyS rule.
    bool DevicesLookedUp() const { return devicesLookedUp_; }
    // The well-formed explicit entries, by number.
    const std::map<int, std::string>& ExplicitEntries() const { return explicit_; }

private:
    void Assign();
    // Whether `path`, leading to `destination`, names device `i`.
    bool Names(std::size_t i, std::string_view path, std::string_view destination) const;

    std::map<int, std::string> explicit_;
    std::vector<SerialDevice> devices_;
    bool devicesLookedUp_ = false;
    std::vector<std::string> destinations_; // where each device's path leads
    std::map<int, std::size_t> deviceAt_;   // COM number -> index into devices_
};
