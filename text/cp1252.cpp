#include "text/cp1252.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Code points of the bytes 0x80-0x9F; the undefined bytes keep their value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98-9F
};

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        // Only the escapes of path text reach beyond the basic plane.
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

void AppendHex(std::string& out, std::uint32_t value, int digits)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        out.push_back(kDigits[(value >> shift) & 0xF]);
}

// The value of `digits` upper-case hex digits at text[pos]; -1 when the text
// is shorter or holds another character there.
long ReadHex(std::string_view text, std::size_t pos, std::size_t digits)
{
    if (text.size() - pos < digits)
        return -1;
    long value = 0;
    for (std::size_t i = pos; i < pos + digits; ++i) {
        const char c = text[i];
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool InRange(unsigned char b, unsigned char low, unsigned char high)
{
    return b >= low && b <= high;
}

// Decodes the sequence at utf8[pos]. Returns the number of bytes taken and
// sets `c`, or, for an ill-formed piece, the length of the longest prefix
// that could have begun a well-formed sequence (at least 1) with `ok` false.
std::size_t DecodeOne(std::string_view utf8, std::size_t pos, char32_t& c, bool& ok)
{
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    ok = false;
    if (lead < 0x80) {
        c = lead;
        ok = true;
        return 1;
    }
    std::size_t length = 0;
    // The allowed range of the second byte rules out overlong forms,
    // surrogates and values above U+10FFFF.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
        c = lead & 0x1F;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 1; // a continuation byte, C0, C1 or F5-FF
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (pos + i >= utf8.size())
            return i;
        const auto b = static_cast<unsigned char>(utf8[pos + i]);
        if (!InRange(b, i == 1 ? low : 0x80, i == 1 ? high : 0xBF))
            return i;
        c = (c << 6) | (b & 0x3F);
    }
    ok = true;
    return length;
}

} // namespace

char32_t Cp1252CodePoint(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F)
        return kHighControls[byte - 0x80];
    return byte;
}

int Cp1252Byte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return static_cast<int>(codePoint);
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == codePoint)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (char b : bytes)
        AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(b)));
    return out;
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        bool ok = false;
        pos += DecodeOne(utf8, pos, c, ok);
        const int b = ok ? Cp1252Byte(c) : -1;
        out.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return out;
}

void AppendPathCodePointEscape(std::string& out, char32_t codePoint)
{
    out.push_back(static_cast<char>(kPathCodePointEscape));
    AppendHex(out, codePoint, 6);
}

void AppendPathRawByteEscape(std::string& out, unsigned char byte)
{
    out.push_back(static_cast<char>(kPathRawByteEscape));
    AppendHex(out, byte, 2);
}

PathEscape ReadPathEscape(std::string_view text, std::size_t pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead == kPathCodePointEscape) {
        const long c = ReadHex(text, pos + 1, 6);
        // Escapes name characters beyond ASCII only, so none can hide a '/'.
        if (c >= 0x80 && c <= 0x10FFFF && !(c >= 0xD800 && c <= 0xDFFF))
            return {7, false, static_cast<char32_t>(c)};
    } else if (lead == kPathRawByteEscape) {
        const long b = ReadHex(text, pos + 1, 2);
        if (b >= 0x80)
            return {3, true, static_cast<char32_t>(b)};
    }
    return {};
}

std::string Utf8ToPathText(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        char32_t c = 0;
        bool ok = false;
        const std::size_t length = DecodeOne(utf8, pos, c, ok);
        if (!ok) {
            // Each byte of an ill-formed piece on its own.
            for (std::size_t i = 0; i < length; ++i)
                AppendPathRawByteEscape(out, static_cast<unsigned char>(utf8[pos + i]));
        } else {
            const int b = Cp1252Byte(c);
            // The characters of the escape bytes themselves are escaped too,
            // so every escape byte in path text starts an escape.
            if (b < 0 || b == kPathCodePointEscape || b == kPathRawByteEscape)
                AppendPathCodePointEscape(out, c);
            else
                out.push_back(static_cast<char>(b));
        }
        pos += length;
    }
    return out;
}

std::string PathTextToUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t pos = 0; pos < text.size();) {
        const PathEscape escape = ReadPathEscape(text, pos);
        if (escape.length == 0) {
            AppendUtf8(out, Cp1252CodePoint(static_cast<unsigned char>(text[pos])));
            ++pos;
            continue;
        }
        if (escape.rawByte)
            out.push_back(static_cast<char>(escape.value));
        else
            AppendUtf8(out, escape.value);
        pos += escape.length;
    }
    return out;
}
