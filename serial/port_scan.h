// Reads the serial devices present on this machine for the port map.
#pragma once

#include "serial/port_map.h"

#include <string>
#include <vector>

// Every serial device Qt reports, with its /dev/serial/by-id and by-path links
// and its kernel driver.
std::vector<SerialDevice> ScanSerialDevices();

// Link names in `folder` whose target resolves to `devicePath`.
std::vector<std::string> LinksTo(const std::string& folder, const std::string& devicePath);

// The kernel driver of terminal `name` ("ttyUSB0") as `sysClassTty`
// ("/sys/class/tty") tells it: the last part of its device's driver link,
// "cp210x" for the analyser's cable; empty when there is none.
std::string TtyDriver(const std::string& sysClassTty, const std::string& name);
