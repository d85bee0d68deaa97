/*
 * Names serial devices, tells bridge-driver ports from others, and finds the first device with
 * given ids, taking its COM number from the port map.
 */
#include "serial/cable_lookup.h"

std::string FriendlyName(const SerialDevice& device)
{
    // With either part empty no blank is added; both empty give an empty name.
    if (device.description.empty() || device.serialNumber.empty())
        return device.description + device.serialNumber;
    return device.description + " " + device.serialNumber;
}

bool IsBridgePort(const SerialDevice& device)
{
    if (device.vendorId == kCableVendorId && device.productId == kCableProductId)
        return true;
    // Silicon Labs also makes chips that are plain USB modems (cdc_acm).
    if (!device.driver.empty())
        return device.driver == kBridgeDriver;
    return device.vendorId == kCableVendorId;
}

CableLookup FindCable(const PortMap& map, std::uint16_t vendorId, std::uint16_t productId)
{
    for (const SerialDevice& device : map.Devices()) {
        if (device.vendorId != vendorId || device.productId != productId)
            continue;
        const int port = map.NumberOf(device.path);
        return {port >= kFirstComPort && port <= kLastComPort ? port : 0, FriendlyName(device)};
    }
    return {};
}
