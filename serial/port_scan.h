// Reads the serial devices present on this machine for the port map.
#pragma once

#include "serial/port_map.h"

#include <map>
#include <string>
#include <vector>

// Every serial device Qt reports, with its /dev/serial/by-id and by-path links.
std::vector<SerialDevice> ScanSerialDevices();

// The port map of this machine with the given [Ports] entries first.
PortMap SystemPortMap(std::map<int, std::string> explicitEntries = {});

// Link names in `folder` whose target resolves to `devicePath`.
std::vector<std::string> LinksTo(const std::string& folder, const std::string& devicePath);
