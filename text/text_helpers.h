// Small lenient conversions shared by the interchange files, the analyser
// protocol and the translation code. Every text is a CP1252 byte string.
// Input is read leniently (what cannot be used is skipped, failures give 0 or
// an empty text); output has exact widths and separators.
#pragma once

#include <string>
#include <string_view>

// --- number to text ---------------------------------------------------------

// width 0: plain decimal; width > 0: right-aligned in `width` columns with
// blanks on the left; a longer number is never cut.
std::string IntToText(long long n, int width = 0);
// IntToText with every blank replaced by '0' ("-5", 4 -> "00-5").
std::string IntToZeroPadded(long long n, int width);
// Fixed-point with `decimals` places, right-aligned in at least `width`
// columns, the first '.' replaced by ','; at most 30 characters.
std::string FloatToText1(int width, int decimals, double x);
// Two upper-case hexadecimal digits, high nibble first.
std::string ByteToHex(unsigned char b);
// "YYYY-MM-DD", each part zero-filled.
std::string FormatIsoDate(int year, int month, int day);
// Characters 1-4, '-', 5-6, '-', 7-8 of s; shorter texts give shorter parts.
std::string CompactDateToIso(std::string_view s);

// --- text to number ---------------------------------------------------------

// Decimal ("abc12x" -> 12, "-7;" -> -7) or, when the text holds a '$',
// hexadecimal after it ("$1f" -> 31). Anything unconvertible or out of the
// 32-bit range gives 0.
int TextToInt(std::string_view s);
// "T=3,5" -> 3.5; commas count as points; anything unconvertible gives 0.
double TextToFloat(std::string_view s);
// min(v, high), then at least low.
int ClampInt(int v, int low, int high);

// --- text shaping -----------------------------------------------------------

// The part of `s` without leading and trailing characters of `chars` (the
// blank alone unless told otherwise).
std::string_view TrimView(std::string_view s, std::string_view chars = " ");
// Removes leading and trailing blanks (the blank character only).
std::string TrimBlanks(std::string_view s);
// width 0: unchanged; else padded with blanks and cut to exactly `width`.
std::string PadRight(std::string_view s, int width);
// True when the text holds a character other than a blank.
bool HasNonBlank(std::string_view s);
// ASCII upper case; the umlauts become "AE", "OE", "UE" and the sharp s "SS".
std::string UpperAscii(std::string_view s);
// ASCII upper case; lower-case umlauts become upper-case umlauts; sharp s kept.
std::string UpperUmlauts(std::string_view s);
// Letters a-z upper-cased, every other byte (umlauts too) kept.
char UpperAsciiLetter(char c);
std::string UpperAsciiLetters(std::string_view s);
// Equal when letters a-z are compared without regard to case.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b);

// Skips the characters of `separators` from the 1-based position `pos`, then
// collects up to (not including) the next separator or the end; `pos` is left
// on that separator (or after the end). Only the first 255 characters of `s`
// are looked at.
std::string NextToken(std::string_view s, int& pos, std::string_view separators);

// Token scanner over one text: the state of BeginScan/ScanToken/ScanRest.
class TokenScanner {
public:
    void BeginScan(std::string_view text, std::string_view separators);
    // Skips separators, returns the characters up to the next separator or
    // the end; the position stays on the separator.
    std::string ScanToken();
    // Skips separators, returns everything up to the end.
    std::string ScanRest();

private:
    std::string text_;
    std::string separators_;
    int pos_ = 1;
};
