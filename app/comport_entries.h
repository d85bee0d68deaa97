// Port list entries ("COM3", "COM12 (USB)") and the port numbers they carry in
// their 4th and 5th characters.
#pragma once

#include <string>
#include <vector>

// Characters 4 and 5 read leniently: "COM3" -> 3, "COM12" -> 12, "COM" -> 0.
int PortNumberOfEntry(const std::string& entry);

// Index of the first entry carrying `port`; -1 when none does.
int FindPortEntry(const std::vector<std::string>& entries, int port);
