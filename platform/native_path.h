// The one place where a path changes between the program's text and the file
// system's spelling. Inside the program every path is CP1252 text, like every
// other text; the file system of Linux spells names in UTF-8. So "\xDC" "bung.DAT"
// (CP1252 for Übung.DAT) is the name C3 9C "bung.DAT" on the disk and shows
// as Übung.DAT in the user's file manager. Only the platform layer calls
// these, right where it hands a path to the system or takes one from it.
#pragma once

#include <string>
#include <string_view>

// The file system's spelling of a path given as CP1252 text.
std::string NativePath(std::string_view text);

// The CP1252 text of a path the system handed over. A character without a
// CP1252 byte, or a byte that is not UTF-8, becomes '?'.
std::string TextFromNativePath(std::string_view native);

// True when the path has a CP1252 text that leads back to it exactly, that is
// when the program can name it.
bool HasTextSpelling(std::string_view native);
