// Where the program keeps its files and finds the files it ships with. Every
// path is CP1252 text with a trailing '/'.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The base of every default file name (TRANZOR.INI, ZUM.DAT, VOM.DAT, logs,
// the user's own language files):
// - the folder named by TRANZOR_HOME when it is set and not empty;
// - else the folder of the program file when the user may write there (a
//   portable copy);
// - else the per-user folder $XDG_DATA_HOME/tranzor ($HOME/.local/share/tranzor
//   when XDG_DATA_HOME is unset, empty or not absolute), created with the
//   folders above it when missing.
std::string ProgramDir();
// The same decision for a given program-file folder (CP1252); the rest comes
// from the environment.
std::string ProgramDirFor(std::string_view executableFolder);

// The folder of the program file, with a trailing '/'; empty when the system
// does not say.
std::string ExecutableDir();

// The installed shipped-files folder <program folder>/../share/tranzor/
// (a build tree puts them there too); empty when it does not exist.
std::string SharedFilesDir();
// The same for a given program-file folder (CP1252).
std::string SharedFilesDirFor(std::string_view executableFolder);

// A file the program ships (language file, help document, report layout,
// start picture), by its name or a relative path such as "Hilfe\Tranzor.pdf":
// looked up in ProgramDir() first, so the user's own copy wins, then in
// SharedFilesDir(). The full path (CP1252), or empty when neither has it.
std::string FindShippedFile(std::string_view name);
// The same over the given folders, in order (each with a trailing '/').
std::string FindFileInFolders(std::string_view name, const std::vector<std::string>& folders);
