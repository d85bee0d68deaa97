/*
 * Converts between numbers and the fixed-width, comma-decimal text used elsewhere, and shapes byte
 * strings by trimming, padding, upper-casing and splitting into tokens. Reading is lenient: the
 * parsers skip leading junk, stop at the first unusable byte and give 0 or an empty text instead
 * of failing. The writers build on one another, so IntToZeroPadded and FormatIsoDate both go
 * through IntToText, and the anonymous helpers feed TextToInt and the tokenisers. NextToken keeps
 * its position in the caller's int, while TokenScanner keeps text, separators and a 1-based
 * position from BeginScan for the ScanToken and ScanRest calls that follow it.
 */
#include "text/text_helpers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

char AsciiUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Only upper-case hex digits are accepted, so the text must be upper-cased first, as HexTextToInt
// does through UpperUmlauts.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool InSet(char c, std::string_view set)
{
    return set.find(c) != std::string_view::npos;
}

// Out of range gives 0, not a clamped value, so in TextToInt a too-large number reads as 0 like
// any other failure.
int FitsInt(long long v)
{
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(v);
}

// Takes hex digits after the '$' up to the first non-hex byte: "$1fZ" upper-cases to "1FZ", takes
// 1 and F and gives 31. With no digits the result is 0. The value is checked after each digit, so
// anything above INT_MAX returns 0 long before the long long could overflow.
int HexTextToInt(std::string_view s)
{
    // s starts at the '$'.
    const std::string upper = UpperUmlauts(s.substr(1));
    long long value = 0;
    std::size_t digits = 0;
    for (char c : upper) {
        const int h = HexValue(c);
        if (h < 0)
            break;
        value = value * 16 + h;
        ++digits;
        if (value > std::numeric_limits<int>::max())
            return 0;
    }
    return digits == 0 ? 0 : static_cast<int>(value);
}

} // namespace

// --- number to text ---------------------------------------------------------

std::string IntToText(long long n, int width)
{
    std::string digits = std::to_string(n);
    // A width of 0 or less, or a number already as wide, is left unpadded; 42 with width 5 becomes
    // "   42".
    if (width > 0 && static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), ' ');
    return digits;
}

std::string IntToZeroPadded(long long n, int width)
{
    std::string text = IntToText(n, width);
    // The blanks are replaced after padding, so the zeros land left of a minus sign: -5 with width
    // 4 gives "00-5".
    std::replace(text.begin(), text.end(), ' ', '0');
    return text;
}

std::string FloatToText1(int width, int decimals, double x)
{
    // NaN and the infinities print as 0 in the requested format.
    if (!std::isfinite(x))
        x = 0;
    // The clamps bound the printf field to 30 columns and 20 decimals, so even the largest finite
    // double, with about 309 integer digits, fits the 400-byte buffer.
    decimals = ClampInt(decimals, 0, 20);
    width = ClampInt(width, 0, 30);
    // Numbers on paper round a tie away from zero (17,25 -> 17,3; 21 - 3,35 =
    // 17,65 -> 17,7). printf rounds the binary value instead, which for 17.65
    // is 17.64999...: a few units in the last place outwards make the decimal
    // value count, without moving any value a reading can really hold.
    x *= 1.0 + 4 * std::numeric_limits<double>::epsilon();

    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    std::string text(buffer);
    // A value that rounds to nothing carries no sign ("-0,0" means nothing).
    const std::size_t minus = text.find('-');
    // Only when everything after the minus is '0' or '.': -0.04 with one decimal prints "-0.0" and
    // becomes "0.0". One blank then restores the width if the text has become narrower than asked.
    if (minus != std::string::npos &&
        text.find_first_not_of("0.", minus + 1) == std::string::npos) {
        text.erase(minus, 1);
        if (static_cast<int>(text.size()) < width)
            text.insert(0, 1, ' ');
    }
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text[dot] = ',';
    // The cut keeps the first 30 characters, so a very long number loses its trailing digits.
    if (text.size() > 30)
        text.resize(30);
    return text;
}

std::string ByteToHex(unsigned char b)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    // The shift picks the high nibble and the mask the low one, each indexing the digit table:
    // 0x3C gives "3C".
    return {kHex[b >> 4], kHex[b & 0x0F]};
}

std::string FormatIsoDate(int year, int month, int day)
{
    return IntToZeroPadded(year, 4) + "-" + IntToZeroPadded(month, 2) + "-" +
           IntToZeroPadded(day, 2);
}

std::string CompactDateToIso(std::string_view s)
{
    // A part starting past the end is empty, and substr shortens a part that runs past it:
    // "1234567" gives "1234-56-7" and "12" gives "12--".
    auto part = [s](std::size_t from, std::size_t count) {
        return from < s.size() ? std::string(s.substr(from, count)) : std::string();
    };
    return part(0, 4) + "-" + part(4, 2) + "-" + part(6, 2);
}

// --- text to number ---------------------------------------------------------

int TextToInt(std::string_view s)
{
    const std::size_t dollar = s.find('$');
    if (dollar != std::string_view::npos)
        return HexTextToInt(s.substr(dollar));

    std::size_t i = 0;
    // Everything before the first '-' or digit is skipped, so "abc12x" starts at '1'.
    while (i < s.size() && s[i] != '-' && !IsDigit(s[i]))
        ++i;
    if (i == s.size())
        return 0;
    const bool negative = s[i] == '-';
    std::size_t j = i + 1;
    while (j < s.size() && IsDigit(s[j]))
        ++j;
    const std::string_view digits = s.substr(negative ? i + 1 : i, j - (negative ? i + 1 : i));
    // A '-' with no digit straight after it gives 0: "-x5" returns 0, not 5.
    if (digits.empty())
        return 0;
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // INT_MAX + 1 is let through so "-2147483648" reaches INT_MIN in FitsInt, while
        // "2147483648" reaches FitsInt and gives 0; anything longer stops here.
        if (value > 1LL + std::numeric_limits<int>::max())
            return 0;
    }
    return FitsInt(negative ? -value : value);
}

double TextToFloat(std::string_view s)
{
    // A '-' may only start the number; a later '-' ends it.
    auto starts = [](char c) { return IsDigit(c) || c == ',' || c == '-' || c == '.'; };
    auto continues = [](char c) { return IsDigit(c) || c == ',' || c == '.'; };
    std::size_t i = 0;
    while (i < s.size() && !starts(s[i]))
        ++i;
    if (i == s.size())
        return 0;
    std::string number(1, s[i]);
    for (std::size_t j = i + 1; j < s.size() && continues(s[j]); ++j)
        number += s[j];
    // Commas become points, so "3,5" reads as 3.5, but "1,2,3" becomes "1.2.3": from_chars stops
    // at the second point, ptr differs from end, and the result is 0.
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0;
    const char* end = number.data() + number.size();
    const auto [ptr, ec] = std::from_chars(number.data(), end, value, std::chars_format::fixed);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return 0;
    return value;
}

int ClampInt(int v, int low, int high)
{
    // When low exceeds high, low wins.
    return std::max(std::min(v, high), low);
}

// --- text shaping -----------------------------------------------------------

std::string_view TrimView(std::string_view s, std::string_view chars)
{
    const std::size_t first = s.find_first_not_of(chars);
    // A text made only of `chars`, or an empty one, gives an empty view.
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = s.find_last_not_of(chars);
    return s.substr(first, last - first + 1);
}

std::string TrimBlanks(std::string_view s)
{
    return std::string(TrimView(s));
}

char UpperAsciiLetter(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperAsciiLetters(std::string_view s)
{
    std::string upper(s);
    for (char& c : upper)
        c = UpperAsciiLetter(c);
    return upper;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAsciiLetter(a[i]) != UpperAsciiLetter(b[i]))
            return false;
    }
    return true;
}

std::string PadRight(std::string_view s, int width)
{
    if (width <= 0)
        return std::string(s);
    // "abcdef" with width 3 gives "abc"; "ab" with width 4 gives "ab  ".
    std::string text(s.substr(0, static_cast<std::size_t>(width)));
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
}

bool HasNonBlank(std::string_view s)
{
    return s.find_first_not_of(' ') != std::string_view::npos;
}

std::string UpperAscii(std::string_view s)
{
    std::string text;
    text.reserve(s.size() + 4);
    for (char c : s) {
        // The listed bytes each expand to two letters, so the result can be longer than the input.
        // Every other byte goes through AsciiUpper, which leaves non-letters and other high bytes
        // alone.
        switch (static_cast<unsigned char>(c)) {
        case 0xC4:
        case 0xE4:
            text += "AE";
            break;
        case 0xD6:
        case 0xF6:
            text += "OE";
            break;
        case 0xDC:
        case 0xFC:
            text += "UE";
            break;
        case 0xDF:
            text += "SS";
            break;
        default:
            text += AsciiUpper(c);
        }
    }
    return text;
}

std::string UpperUmlauts(std::string_view s)
{
    std::string text(s);
    for (char& c : text) {
        // Each listed byte maps to a single byte, so the length never changes; 0xDF is not listed
        // and is kept.
        switch (static_cast<unsigned char>(c)) {
        case 0xE4:
            c = '\xC4';
            break;
        case 0xF6:
            c = '\xD6';
            break;
        case 0xFC:
            c = '\xDC';
            break;
        default:
            c = AsciiUpper(c);
        }
    }
    return text;
}

std::string NextToken(std::string_view s, int& pos, std::string_view separators)
{
    // Texts longer than 255 characters are looked at up to character 255.
    const int length = static_cast<int>(std::min<std::size_t>(s.size(), 255));
    // Positions are 1-based. With "ab,,cd" and "," the first call from 1 returns "ab" and leaves
    // pos on 3, the next returns "cd" with pos 7, and a third returns empty.
    if (pos < 1)
        pos = 1;
    while (pos <= length && InSet(s[pos - 1], separators))
        ++pos;
    const int start = pos;
    while (pos <= length && !InSet(s[pos - 1], separators))
        ++pos;
    // A start past the end means only separators were left; pos then stays past the end, so
    // further calls also return empty.
    if (start > length)
        return {};
    return std::string(
        s.substr(static_cast<std::size_t>(start - 1), static_cast<std::size_t>(pos - start)));
}

// --- token scanner ----------------------------------------------------------

void TokenScanner::BeginScan(std::string_view text, std::string_view separators)
{
    // The text and separators are copied into members, so the caller's views need not outlive the
    // scan; the position restarts at 1.
    text_.assign(text);
    separators_.assign(separators);
    pos_ = 1;
}

std::string TokenScanner::ScanToken()
{
    // Unlike NextToken, the whole text is scanned, with no 255-character limit.
    const int length = static_cast<int>(text_.size());
    while (pos_ <= length && InSet(text_[pos_ - 1], separators_))
        ++pos_;
    const int start = pos_;
    while (pos_ <= length && !InSet(text_[pos_ - 1], separators_))
        ++pos_;
    if (start > length)
        return {};
    return text_.substr(static_cast<std::size_t>(start - 1),
                        static_cast<std::size_t>(pos_ - start));
}

std::string TokenScanner::ScanRest()
{
    const int length = static_cast<int>(text_.size());
    while (pos_ <= length && InSet(text_[pos_ - 1], separators_))
        ++pos_;
    if (pos_ > length)
        return {};
    // The rest keeps any later separators, trailing ones included. Setting pos past the end makes
    // every later ScanToken or ScanRest return empty.
    std::string rest = text_.substr(static_cast<std::size_t>(pos_ - 1));
    pos_ = length + 1;
    return rest;
}
