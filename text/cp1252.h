// Windows code page 1252, the single-byte character set every text of the
// program is held in, and its mapping onto Unicode. Bytes 0x80-0x9F are not
// Latin-1 (0x80 is the euro sign); the five bytes CP1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control characters of the same
// value, so every byte survives a round trip through Unicode.
#pragma once

#include <cstddef>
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

// Path text: CP1252 text that spells any file-system name without loss (the
// format is described in platform/native_path.h). Two of the bytes CP1252
// leaves undefined lead the escapes, so ordinary text never holds one.
constexpr unsigned char kPathCodePointEscape = 0x81; // then six hex digits
constexpr unsigned char kPathRawByteEscape = 0x8D;   // then two hex digits

// Appends the escape of a code point (U+0080 up to U+10FFFF) or of a byte
// (0x80-0xFF) to `out`, digits in upper case.
void AppendPathCodePointEscape(std::string& out, char32_t codePoint);
void AppendPathRawByteEscape(std::string& out, unsigned char byte);

// The escape that starts at text[pos], if one does: `length` is its number of
// bytes (0 when there is none), `rawByte` tells which kind, `value` is the
// code point or the byte. Only upper-case digits count, and only values an
// escape can have: a code point from U+0080 that is no surrogate, a byte
// from 0x80.
struct PathEscape {
    std::size_t length = 0;
    bool rawByte = false;
    char32_t value = 0;
};
PathEscape ReadPathEscape(std::string_view text, std::size_t pos);

// UTF-8 bytes (any bytes) as path text; never loses a byte.
std::string Utf8ToPathText(std::string_view utf8);
// Path text as UTF-8, escapes turned back into the bytes they stand for. A
// byte that starts no escape is taken as CP1252, like Cp1252ToUtf8.
std::string PathTextToUtf8(std::string_view text);
