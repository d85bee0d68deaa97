// Reads the serial devices present on this machine for the port map.
#pragma once

#include "serial/port_map.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Every serial device Qt reports, with its /dev/serial/by-id and by-path links
// and its kernel driver.
std::vector<SerialDevice> ScanSerialDevices();

// One port as the serial port library reports it; its texts are UTF-8.
struct ReportedPort {
    std::string location; // "/dev/ttyUSB0"
    std::string name;     // "ttyUSB0"
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    std::string serialNumber;
    std::string description;
    std::string manufacturer;
};

// Where the system keeps the links and drivers of serial devices.
struct SerialFolders {
    std::string byId = "/dev/serial/by-id";
    std::string byPath = "/dev/serial/by-path";
    std::string sysClassTty = "/sys/class/tty";
};

// The device of a reported port: texts in CP1252, links and driver from
// `folders`.
SerialDevice DeviceOfReport(const ReportedPort& port, const SerialFolders& folders = {});

// Link names in `folder` whose target resolves to `devicePath`.
std::vector<std::string> LinksTo(const std::string& folder, const std::string& devicePath);

// The kernel driver of terminal `name` ("ttyUSB0") as `sysClassTty`
// ("/sys/class/tty") tells it: the last part of its device's driver link,
// "cp210x" for the analyser's cable; empty when there is none.
std::string TtyDriver(const std::string& sysClassTty, const std::string& name);
