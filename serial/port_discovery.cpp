#include "serial/port_discovery.h"

#include "platform/file_io.h"
#include "serial/port_scan.h"

bool PortDiscovery::DeviceExists(std::string_view path) const
{
    // A device, or something the system will not let us look at (the open
    // tells then); a plain file or a folder is no port.
    const PathKind kind = PathKindOf(path);
    return kind == PathKind::Other || kind == PathKind::Unknown;
}

std::vector<SerialDevice> SystemPortDiscovery::Devices() const
{
    return ScanSerialDevices();
}
