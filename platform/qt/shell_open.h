// Opens a document or program the way the desktop does, with the result
// codes of a shell execute: above 32 on success, 2 when the file is missing,
// 3 when its folder is missing, 31 when no program is there to open it.
// Paths are CP1252 path text of any length.
#pragma once

#include <functional>
#include <string>
#include <vector>

inline constexpr int kShellOpened = 33;
inline constexpr int kShellFileNotFound = 2;
inline constexpr int kShellPathNotFound = 3;
inline constexpr int kShellNoAssociation = 31;

// Tests install an opener of their own; an empty function restores the
// desktop's. Returns the previous one.
using ShellOpener = std::function<int(const std::string& path)>;
ShellOpener SetShellOpener(ShellOpener opener);

int ShellOpen(const std::string& path);

// Starts `program` with `arguments` so that it outlives this program; true
// when it started. Native spelling.
using ProgramLauncher =
    std::function<bool(const std::string& program, const std::vector<std::string>& arguments)>;
bool LaunchDetached(const std::string& program, const std::vector<std::string>& arguments);

// The desktop's way: a program file the user may run is started itself; a
// document goes to xdg-open, unless xdg-mime says that no program takes its
// type. Both are looked up on the PATH.
int OpenWithDesktop(const std::string& path, const ProgramLauncher& launch = LaunchDetached);
