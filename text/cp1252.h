// Windows code page 1252, the single-byte character set every text of the
// program is held in, and its mapping onto Unicode. Bytes 0x80-0x9F are not
// Latin-1 (0x80 is the euro sign); the five bytes CP1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same
// value, so every byte survives a round trip through Unicode.
#pragma once

#include <string>
#include <string_view>

// The Unicode code point of a byte (always in the basic plane).
char32_t Cp1252CodePoint(unsigned char byte);
// The byte of a code point; -1 when CP1252 has none.
int Cp1252Byte(char32_t codePoint);

// CP1252 bytes as UTF-8; never fails.
std::string Cp1252ToUtf8(std::string_view bytes);
// UTF-8 as CP1252 bytes. A character without a byte becomes one '?', and so
// does each ill-formed piece of the input (a stray continuation byte, a cut
// sequence, an overlong form, a surrogate, a value above U+10FFFF).
std::string Utf8ToCp1252(std::string_view utf8);
