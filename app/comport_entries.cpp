/*
 * Reads port numbers from port list entries and finds the entry that carries a given port.
 */
#include "app/comport_entries.h"

#include "text/text_helpers.h"

int PortNumberOfEntry(const std::string& entry)
{
    // Entries of three characters or fewer give 0; substr clips "COM3" to the single digit "3".
    return entry.size() > 3 ? TextToInt(std::string_view(entry).substr(3, 2)) : 0;
}

int FindPortEntry(const std::vector<std::string>& entries, int port)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        if (PortNumberOfEntry(entries[i]) == port)
            return static_cast<int>(i);
    }
    return -1;
}
