// The entries of the port selector: "COM1" for an ordinary port, "COM5 "
// and the friendly name for the analyser's cable. Ports of the cable's bridge
// driver other than the cable are left out, so are [Ports] entries whose
// device is missing. In the order of the COM numbers.
#pragma once

#include "serial/port_discovery.h"
#include "serial/port_map.h"

#include <string>
#include <string_view>
#include <vector>

// `cablePort` 0: no cable, so no port of the bridge driver is offered.
std::vector<std::string> PortListEntries(const PortMap& map, int cablePort,
                                         std::string_view cableName,
                                         const PortDiscovery& discovery);
