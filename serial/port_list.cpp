/*
 * Builds the port selector's entries by walking the map's ports in COM order and filtering each by
 * whether and how a device backs it.
 */
#include "serial/port_list.h"

#include "serial/cable_lookup.h"

std::vector<std::string> PortListEntries(const PortMap& map, int cablePort,
                                         std::string_view cableName, const PortDiscovery& discovery)
{
    std::vector<std::string> entries;
    for (const PortEntry& port : map.Ports()) {
        std::string entry = "COM" + std::to_string(port.number);
        if (!port.device) {
            if (discovery.DeviceExists(port.path))
                entries.push_back(entry);
        } else if (!IsBridgePort(*port.device)) {
            entries.push_back(entry);
        } else if (port.number == cablePort) {
            entries.push_back(entry + " " + std::string(cableName));
        }
    }
    return entries;
}
