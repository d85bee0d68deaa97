// File access for files named the Windows way on a case-sensitive file system,
// and whole-or-nothing writes for every file the office software reads.
//
// Every path here is the program's CP1252 text, as the user typed it or the
// settings hold it; the conversion to the file system's spelling happens
// inside (native_path.h), so "\xDC" "bung.DAT" is created as Übung.DAT.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Resolves `path` folder by folder without regard to letter case: where an
// entry of the same name in another case exists it is used, so "TRANZOR.INI"
// finds "tranzor.ini", "/HOME/ANNA/VOM.DAT" lands in "/home/anna/" and
// "\xDC" "BUNG.DAT" finds "\xFC" "bung.dat" (the letters of CP1252 fold as
// Windows folds them). Both '\' and '/' separate folders; the result uses '/'.
// Parts that exist in no case are kept as given (so a file to be created gets
// the name the caller chose). An exact match always wins over a
// case-insensitive one; among several other-case variants the first in byte
// order is taken. The result is CP1252 text.
std::string ResolvePath(std::string_view path);

// Reads the whole file (path resolved as above). False when it cannot be read.
bool ReadFileBytes(std::string_view path, std::string& bytes);

// Writes `bytes` to a new temporary file beside `path`, has them put on the
// disk and renames the file into place, so the target is either the old file
// or the complete new one. A symbolic link is kept and the file it points to
// replaced; the permissions of a replaced file are kept. On failure the target
// is untouched, the temporary file is removed, `error` (when given) receives
// a short reason, and false is returned.
//
// The temporary file is named after the target, the writing process's id and
// a counter of its writes: "VOM.DAT.tranzor-4242-0.tmp". A process killed
// while writing leaves that file behind; every write first removes the
// temporary files of its target whose process no longer runs (never those of
// a running process, never another target's).
bool WriteFileAtomically(std::string_view path, std::string_view bytes,
                         std::string* error = nullptr);

// True when the resolved path names an existing regular file.
bool FileExists(std::string_view path);

enum class PathKind {
    None,   // nothing of that name
    File,   // a regular file
    Folder, // a folder
    Other,  // a device, pipe or socket
    Unknown // the system cannot tell (no permission to look)
};
// What the resolved path names; symbolic links are followed.
PathKind PathKindOf(std::string_view path);

// Creates the folder and any missing folders above it (each resolved as
// above). True when the folder exists afterwards.
bool CreateFolders(std::string_view path);

// The names (CP1252, without folder) of the regular files in the folder, in
// the order the file system yields them; a name with characters CP1252 lacks
// comes escaped (native_path.h), so the file opens by it. Empty when the
// folder cannot be read.
std::vector<std::string> ListFiles(std::string_view folder);

// The absolute form of `path` (from the current folder when relative), '.'
// and '..' taken out by the text alone, '/' as the separator.
std::string AbsolutePath(std::string_view path);
