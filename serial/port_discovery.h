// Where the serial devices of the machine come from: the system in the
// program, a list of the test's own making in tests. Read once at start-up.
#pragma once

#include "serial/port_map.h"

#include <string_view>
#include <vector>

class PortDiscovery {
public:
    virtual ~PortDiscovery() = default;
    // Every serial device present, in the order the system reports them.
    // Throws when the system cannot be read.
    virtual std::vector<SerialDevice> Devices() const = 0;
    // Whether `path` (CP1252 text) names a device; a [Ports] entry that is
    // no discovered device is offered only then. Asks the file system.
    virtual bool DeviceExists(std::string_view path) const;
};

// The devices Qt's serial port library reports (port_scan.h).
class SystemPortDiscovery final : public PortDiscovery {
public:
    std::vector<SerialDevice> Devices() const override;
};
