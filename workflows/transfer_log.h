// The transfer log "TDAQUORIX.LOG": the status history of the last transfer,
// saved beside the file the transfer wrote or read.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr const char* kTransferLogName = "TDAQUORIX.LOG";

// Path of the log in the folder of `dataFile` (EditDestfile / EditFilename).
std::string TransferLogPath(std::string_view dataFile);

// The lines with CR LF after each, the last one included.
std::string TransferLogText(const std::vector<std::string>& lines);

// Replaces the log beside `dataFile` with `lines`, whole or not at all.
// False with a reason in `error` when it could not be written.
bool SaveTransferLog(std::string_view dataFile, const std::vector<std::string>& lines,
                     std::string* error = nullptr);
