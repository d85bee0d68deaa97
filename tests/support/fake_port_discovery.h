// Serial devices of a test's own making in place of the machine's, and the
// kinds of device the port list tells apart.
#pragma once

#include "serial/cable_lookup.h"
#include "serial/port_discovery.h"

#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class FakePortDiscovery : public PortDiscovery {
public:
    explicit FakePortDiscovery(std::vector<SerialDevice> list = {}) : devices(std::move(list)) {}

    std::vector<SerialDevice> devices;
    // Reading the devices throws, as a system that cannot be read does: a
    // standard exception, or anything else a library may throw.
    enum class Failure { None, StdException, Other };
    Failure fails = Failure::None;
    // Paths that count as existing devices besides those of the file system.
    std::set<std::string> existing;
    mutable int reads = 0;

    std::vector<SerialDevice> Devices() const override
    {
        ++reads;
        if (fails == Failure::StdException)
            throw std::runtime_error("no access to the device list");
        if (fails == Failure::Other)
            throw 13;
        return devices;
    }
    bool DeviceExists(std::string_view path) const override
    {
        return existing.count(std::string(path)) != 0 || PortDiscovery::DeviceExists(path);
    }
};

// A USB serial adapter as the system reports it.
inline SerialDevice UsbSerial(std::string path, std::uint16_t vendorId, std::uint16_t productId,
                              std::string driver, std::string description = {},
                              std::string serial = {})
{
    SerialDevice d;
    d.path = std::move(path);
    d.vendorId = vendorId;
    d.productId = productId;
    d.driver = std::move(driver);
    d.description = std::move(description);
    d.serialNumber = std::move(serial);
    return d;
}

inline const char* const kCableDescription = "CP2102 USB to UART Bridge Controller";
// The friendly name of QuorixCable's default.
inline const std::string kCableName = std::string(kCableDescription) + " 0001";

// The analyser's cable.
inline SerialDevice QuorixCable(std::string path, std::string serial = "0001",
                                std::string description = kCableDescription)
{
    SerialDevice d = UsbSerial(std::move(path), kCableVendorId, kCableProductId,
                               std::string(kBridgeDriver), std::move(description), serial);
    d.byIdName = "usb-Silicon_Labs_" + serial + "-if00-port0";
    d.aliases.push_back("/dev/serial/by-id/" + d.byIdName);
    return d;
}

// Another instrument's CP210x cable (the bridge's own product id EA60).
inline SerialDevice OtherBridge(std::string path, std::uint16_t productId = 0xEA60)
{
    return UsbSerial(std::move(path), kCableVendorId, productId, std::string(kBridgeDriver),
                     "CP2102 USB to UART Bridge Controller", "0099");
}

// A serial port on the main board.
inline SerialDevice OnboardPort(std::string path)
{
    SerialDevice d;
    d.path = std::move(path);
    d.driver = "serial8250";
    return d;
}
