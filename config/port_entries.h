// Explicit COM port assignments kept in section [Ports] of TRANZOR.INI, such
// as "COM3=/dev/pts/5": how tests and unusual set-ups point a COM number at
// any device.
#pragma once

#include <map>
#include <string>
#include <string_view>

class IniFile;

inline constexpr std::string_view kPortsSection = "Ports";

// Number (1..99) -> device path of every well-formed entry "COM<n>=<path>"
// (key case ignored, n decimal digits only, path not empty). Malformed
// entries are skipped; of two entries for one number the first counts.
std::map<int, std::string> ReadPortEntries(const IniFile& ini);
