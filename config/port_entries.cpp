/*
 * Collects the COM port assignments of the [Ports] section into a map from port number to device
 * path. Each key/value pair is kept only when PortNumberOfKey accepts the key and the value is not
 * empty.
 */
#include "config/port_entries.h"

#include "config/ini_file.h"

namespace {

// n of "COM<n>" when n is 1..99 in plain digits, else 0.
int PortNumberOfKey(const std::string& key)
{
    if (key.size() < 4 || key.size() > 6)
        return 0;
    for (size_t i = 0; i < 3; ++i) {
        // Clearing bit 0x20 maps only 'c'/'C' to 'C', 'o'/'O' to 'O' and 'm'/'M' to 'M', so the
        // prefix matches in any case.
        const char c = static_cast<char>(key[i] & ~0x20); // ASCII upper case
        if (c != "COM"[i])
            return 0;
    }
    int n = 0;
    for (size_t i = 3; i < key.size(); ++i) {
        if (key[i] < '0' || key[i] > '9')
            return 0;
        n = n * 10 + (key[i] - '0');
    }
    // Leading zeros pass: "COM007" gives 7, while "COM0" and "COM100" give 0.
    return n >= 1 && n <= 99 ? n : 0;
}

} // namespace

std::map<int, std::string> ReadPortEntries(const IniFile& ini)
{
    std::map<int, std::string> ports;
    for (const auto& [key, value] : ini.ReadSection(kPortsSection)) {
        const int n = PortNumberOfKey(key);
        // emplace leaves a number already present untouched, so the entry seen first keeps it.
        if (n != 0 && !value.empty())
            ports.emplace(n, value);
    }
    return ports;
}
