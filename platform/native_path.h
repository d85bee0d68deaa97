// The one place where a path changes between the program's text and the file
// system's spelling. Inside the program every path is CP1252 text, like every
// other text; the file system of Linux spells names in UTF-8. So "\xDC" "bung.DAT"
// (CP1252 for Übung.DAT) is the name C3 9C "bung.DAT" on the disk and shows
// as Übung.DAT in the user's file manager. Only the platform layer calls
// these, right where it hands a path to the system or takes one from it.
//
// A name may hold what CP1252 cannot spell. In path text a character without
// a CP1252 byte is written as the byte 0x81 and six upper-case hex digits of
// its code point ("\x81" "000141" for Ł), and a byte that is not UTF-8 as
// 0x8D and two upper-case hex digits ("\x8D" "FF"); the characters U+0081 and
// U+008D are written the first way too. Both lead bytes are undefined in
// CP1252, so ordinary text never holds them, and every path the system hands
// over comes back to exactly its bytes.
#pragma once

#include <string>
#include <string_view>

// The file system's spelling of a path given as CP1252 text, escapes turned
// back into the bytes they stand for.
std::string NativePath(std::string_view text);

// The CP1252 text of a path the system handed over, escaped as above where
// CP1252 has no byte; NativePath gives back exactly `native`.
std::string TextFromNativePath(std::string_view native);

// True when the path has a CP1252 text that leads back to it exactly, that is
// when the program can name it. With the escapes that holds for every path.
bool HasTextSpelling(std::string_view native);
