// The lines of the upload under way as a file beside the simulator, so that a
// test or a demo sees what arrived: absent before any W304, empty once an
// upload has begun, then one line per W305 taken.
#pragma once

#include <string>
#include <vector>

// Writes `lines`, each followed by CR LF, bytes unchanged, as the whole of
// `path`: through a temporary file beside it and a rename, so a reader never
// sees half a file. False with a message when it cannot be written.
bool WriteUploadFile(const std::string& path, const std::vector<std::string>& lines,
                     std::string& error);

// Removes a file left by an earlier run; true when there is none now.
bool RemoveUploadFile(const std::string& path, std::string& error);
