/*
 * Turns the analyser's 16-byte identification block into its display text. The block is first
 * checked against a running sum over its bytes. Its first four bytes then form a number, and digit
 * pairs of that number's decimal text pick letters from two fixed tables. DecodeMemoryReply fills
 * such blocks from the hex text of a memory read reply.
 */
#include "device/device_number.h"

#include "text/text_helpers.h"

#include <string_view>

namespace {

constexpr std::string_view kYearLetters = "PRSTUWXYZABCDEFHJKLMN";
constexpr std::string_view kMonthLetters = "ABCDEFHJKLMN";

// Characters `first` and `first`+1 (1-based) of `t`, as far as they exist.
std::string_view Pair(std::string_view t, std::size_t first)
{
    // For first 0, first - 1 wraps to the largest size_t, so that case also gives an empty view; a
    // pair starting at t's last character is one character long.
    return first - 1 < t.size() ? t.substr(first - 1, 2) : std::string_view();
}

} // namespace

char YearLetter(int index)
{
    return index >= 0 && index < static_cast<int>(kYearLetters.size()) ? kYearLetters[index] : '.';
}

char MonthLetter(int index)
{
    return index >= 1 && index <= static_cast<int>(kMonthLetters.size()) ? kMonthLetters[index - 1]
                                                                         : '.';
}

std::string FormatDeviceNumber(std::int32_t n)
{
    const std::string t = std::to_string(n);
    std::string result = "KR";
    // For 1005031234, characters 3-4 are "05", giving year index 5 ('W'), and characters 5-6 are
    // "03", giving month index 3 ('C').
    result += YearLetter(TextToInt(Pair(t, 3)));
    result += MonthLetter(TextToInt(Pair(t, 5)));
    result += '-';
    // A negative n gives a negative remainder, which ClampInt raises to 0, so the serial becomes
    // "0000"; 1005031234 gives 1234.
    result += IntToZeroPadded(ClampInt(n % 10000, 0, 9999), 4);
    return result;
}

std::uint16_t IdentificationCheckValue(const unsigned char* block)
{
    unsigned s = 123;
    for (int i = 0; i < 14; ++i)
        s = (s + block[i] + 3) % 65536;
    return static_cast<std::uint16_t>(s);
}

std::string DeviceIdFromBlock(const unsigned char* block)
{
    // The stored check value is little-endian, with its low byte at 14.
    const unsigned stored = block[14] | (block[15] << 8);
    if (stored != IdentificationCheckValue(block))
        return kUnknownDeviceId;
    const std::uint32_t raw =
        static_cast<std::uint32_t>(block[0]) | (static_cast<std::uint32_t>(block[1]) << 8) |
        (static_cast<std::uint32_t>(block[2]) << 16) | (static_cast<std::uint32_t>(block[3]) << 24);
    return FormatDeviceNumber(static_cast<std::int32_t>(raw));
}

void DecodeMemoryReply(const std::string& reply, int count, unsigned char* out)
{
    const std::string_view r = reply;
    for (int j = 0; j < count && j < 16; ++j) {
        const std::size_t at = static_cast<std::size_t>(2 * j);
        // Byte j comes from reply characters 2j and 2j+1; the '$' prefix marks the pair as hex for
        // TextToInt.
        const std::string_view pair = at < r.size() ? r.substr(at, 2) : std::string_view();
        std::string hex = "$";
        hex += pair;
        out[j] = static_cast<unsigned char>(TextToInt(hex));
    }
}
