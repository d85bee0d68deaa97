// File access for files named the Windows way on a case-sensitive file system,
// and whole-or-nothing writes for every file the office software reads.
#pragma once

#include <string>
#include <string_view>

// Resolves `path` folder by folder without regard to letter case: where an
// entry of the same name in another case exists it is used, so "TRANZOR.INI"
// finds "tranzor.ini" and "/HOME/ANNA/VOM.DAT" lands in "/home/anna/". Both
// '\' and '/' separate folders. Parts that exist in no case are kept as given
// (so a file to be created gets the name the caller chose). An exact match
// always wins over a case-insensitive one.
std::string ResolvePath(std::string_view path);

// Reads the whole file (path resolved as above). False when it cannot be read.
bool ReadFileBytes(std::string_view path, std::string& bytes);

// Writes `bytes` to a temporary file beside `path` and renames it into place,
// so the target is either the old file or the complete new one. On failure
// the target is untouched, the temporary file is removed, `error` (when
// given) receives a short reason, and false is returned.
bool WriteFileAtomically(std::string_view path, std::string_view bytes,
                         std::string* error = nullptr);

// True when the resolved path names an existing regular file.
bool FileExists(std::string_view path);
