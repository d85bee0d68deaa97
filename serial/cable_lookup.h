// Finding the analyser's USB cable among the serial devices: a Silicon Labs
// CP210x bridge with the analyser's own product id. Other ports of that
// bridge driver belong to other instruments and are not offered.
#pragma once

#include "serial/port_map.h"

#include <cstdint>
#include <string>
#include <string_view>

constexpr std::uint16_t kCableVendorId = 0x10C4;
constexpr std::uint16_t kCableProductId = 0x8075;
inline constexpr std::string_view kBridgeDriver = "cp210x";

// What the user sees as the device's name: its description and serial
// number as the system reports them, joined by a blank.
std::string FriendlyName(const SerialDevice& device);

// A port of the cable's bridge driver: driven by cp210x, or, where the
// driver is unknown, made by Silicon Labs; the cable itself always is one.
bool IsBridgePort(const SerialDevice& device);

struct CableLookup {
    int port = 0;     // COM number 1..99; 0 when there is none
    std::string name; // friendly name of the device found; empty when none
};

// The first device of the map with these ids, its COM number and name. A
// device the map could give no number to has port 0 but keeps its name.
CableLookup FindCable(const PortMap& map, std::uint16_t vendorId, std::uint16_t productId);
