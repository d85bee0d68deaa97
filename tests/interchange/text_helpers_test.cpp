/*
 * Tests the lenient text routines: number reading that ignores surrounding text, number and date
 * formatting, blank trimming and padding, case folding for CP1252 text, and token scanning. Bad or
 * out-of-range input falls back to 0 or an empty result rather than failing, and the tables pin
 * those cases. NextToken works on 1-based positions and caps how far it looks, while TokenScanner
 * keeps its own position between calls until BeginScan resets it.
 */
#include "text/text_helpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct IntCase {
    std::string text;
    int expected;
};

TEST(TextHelpers, TextToIntReadsLeniently)
{
    // Reading starts at the first '-' or digit; a '-' must be followed directly by a digit, or the
    // result is 0. A '$' anywhere switches to hexadecimal after it, and any value outside the
    // signed 32-bit range gives 0.
    const std::vector<IntCase> cases = {
        {"abc12x", 12},
        {"-7;", -7},
        {"$1f", 31},
        {"", 0},
        {"abc", 0},
        {"0000000", 0},
        {"12.5", 12},
        {"-", 0}, // a lone minus sign
        {"x-", 0},
        {"--5", 0}, // the minus must be followed by the digits
        {"a-5", -5},
        {"  42  ", 42},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0}, // out of the 32-bit range
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"00000000000000000000012", 12},
        {"12$ff", 255}, // a '$' anywhere selects the hexadecimal form
        {"$", 0},
        {"$g1", 0},
        {"$7FFFFFFF", 2147483647},
        {"$80000000", 0},
        {"$0aBc", 0xABC},
        {"$1f-3", 31},
        {"R301\r", 301},
        {"5356034", 5356034},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextToInt(c.text), c.expected) << '"' << c.text << '"';
}

struct FloatCase {
    std::string text;
    double expected;
};

TEST(TextHelpers, TextToFloatReadsLeniently)
{
    // Either '.' or ',' is the decimal mark, but a second mark, as in "1.234,5" or "3,1,4", makes
    // the value 0. An 'e' or a later '-' ends the number, and a value too large for a double reads
    // as 0.
    const std::vector<FloatCase> cases = {
        {"T=3,5", 3.5},
        {"3.5", 3.5},
        {"1.234,5", 0},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {",", 0},
        {"-2,25x", -2.25},
        {",5", 0.5},
        {"7,", 7},
        {"12", 12},
        {"a-0,5", -0.5},
        {"1-2", 1},
        {"1e5", 1},
        {"  17,9 ", 17.9},
        {"3,1,4", 0},
        {"1" + std::string(400, '0'), 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TextToFloat(c.text), c.expected) << '"' << c.text << '"';
}

TEST(TextHelpers, ClampIntLimitsHighThenLow)
{
    EXPECT_EQ(ClampInt(5, 0, 9999), 5);
    EXPECT_EQ(ClampInt(-3, 0, 9999), 0);
    EXPECT_EQ(ClampInt(12000, 0, 9999), 9999);
    // min(v, high) first, then at least low: low wins when they cross.
    EXPECT_EQ(ClampInt(5, 10, 2), 10);
}

struct IntTextCase {
    long long n;
    int width;
    std::string text;
    std::string zeroPadded;
};

TEST(TextHelpers, IntToTextAndZeroPadded)
{
    // Width is a minimum: shorter numbers are padded left with blanks, or with zeros before any
    // minus sign ("00-5"). Longer numbers, and zero or negative widths, keep every digit.
    const std::vector<IntTextCase> cases = {
        {0, 0, "0", "0"},        {0, 3, "  0", "000"},         {4, 3, "  4", "004"},
        {301, 3, "301", "301"},  {10500, 3, "10500", "10500"}, {123, 2, "123", "123"},
        {-5, 4, "  -5", "00-5"}, {-5, 0, "-5", "-5"},          {42, 1, "42", "42"},
        {7, -2, "7", "7"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IntToText(c.n, c.width), c.text) << c.n << " width " << c.width;
        EXPECT_EQ(IntToZeroPadded(c.n, c.width), c.zeroPadded) << c.n << " width " << c.width;
    }
}

struct FloatTextCase {
    int width;
    int decimals;
    double x;
    std::string text;
};

TEST(TextHelpers, FloatToText1UsesCommaAndWidth)
{
    // Halves round away from zero on the decimal value: 17.25 gives "17,3", and 2.675 gives "2,68"
    // although its binary value lies just below. A result that rounds to zero loses its sign, so
    // -0.04 gives "0,0".
    const std::vector<FloatTextCase> cases = {
        {0, 1, 21.3, "21,3"},      {0, 1, 17.9, "17,9"},      {0, 1, 21, "21,0"},
        {0, 1, -3.5, "-3,5"},      {6, 1, 2.5, "   2,5"},     {2, 1, 123.45, "123,5"},
        {0, 0, 3.0, "3"},          {0, 2, 0.125, "0,13"},     {0, 1, 17.25, "17,3"},
        {0, 1, -17.25, "-17,3"},   {0, 1, -0.04, "0,0"},      {4, 1, -0.04, " 0,0"},
        {0, 1, 21 - 3.15, "17,9"}, {0, 1, 21 - 3.35, "17,7"}, {0, 1, 17.65, "17,7"},
        {0, 1, -17.65, "-17,7"},   {0, 2, 2.675, "2,68"},     {0, 1, 0.05, "0,1"},
        {0, 1, 17.64, "17,6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FloatToText1(c.width, c.decimals, c.x), c.text) << c.x;
    EXPECT_EQ(FloatToText1(0, 1, 1e300).size(), 30u);
}

TEST(TextHelpers, ByteToHexHighNibbleFirst)
{
    // Always two upper-case digits, with a leading zero below 0x10.
    EXPECT_EQ(ByteToHex(0x00), "00");
    EXPECT_EQ(ByteToHex(0x0D), "0D");
    EXPECT_EQ(ByteToHex(0xA5), "A5");
    EXPECT_EQ(ByteToHex(0xFF), "FF");
}

TEST(TextHelpers, DateTexts)
{
    EXPECT_EQ(FormatIsoDate(2026, 3, 7), "2026-03-07");
    // The year is zero-padded to four digits: 999 gives "0999".
    EXPECT_EQ(FormatIsoDate(999, 12, 31), "0999-12-31");
    EXPECT_EQ(CompactDateToIso("20260307"), "2026-03-07");
    // Text is cut into four, two and two characters without checks, so characters past the eighth
    // are dropped and short input gives partial dates like "2026-03-".
    EXPECT_EQ(CompactDateToIso("2026030712"), "2026-03-07");
    EXPECT_EQ(CompactDateToIso("202603"), "2026-03-");
    EXPECT_EQ(CompactDateToIso("20"), "20--");
    EXPECT_EQ(CompactDateToIso(""), "--");
}

struct ShapeCase {
    std::string in;
    std::string trimmed;
    bool nonBlank;
};

TEST(TextHelpers, TrimAndNonBlankOnlyConcernTheBlank)
{
    const std::vector<ShapeCase> cases = {
        {"", "", false},          {"   ", "", false}, {"  ab c  ", "ab c", true},
        {"\tx\t", "\tx\t", true}, // only the blank character counts
        {"x", "x", true},
    };
    for (const auto& c : cases) {
        // Only spaces at both ends are removed, and a text of spaces alone counts as blank.
        EXPECT_EQ(TrimBlanks(c.in), c.trimmed) << '"' << c.in << '"';
        EXPECT_EQ(HasNonBlank(c.in), c.nonBlank) << '"' << c.in << '"';
    }
}

TEST(TextHelpers, PadRightPadsAndCuts)
{
    // A positive width pads with blanks or cuts to exactly that length; width 0 returns the text
    // unchanged.
    EXPECT_EQ(PadRight("abc", 2), "ab");
    EXPECT_EQ(PadRight("abc", 0), "abc");
    EXPECT_EQ(PadRight("abc", 5), "abc  ");
    EXPECT_EQ(PadRight("", 3), "   ");
    EXPECT_EQ(PadRight("abc", 3), "abc");
}

TEST(TextHelpers, UpperCasing)
{
    // "Müller Straße Öl Ärger" in CP1252
    const std::string text = "M\xFCller Stra\xDF"
                             "e \xD6l \xC4rger \xE4\xF6\xDC \xE9";
    // UpperAscii spells umlauts and ß as two ASCII letters (ü to UE, ß to SS), while UpperUmlauts
    // keeps them as upper-case CP1252 bytes. é stays unchanged in both.
    EXPECT_EQ(UpperAscii(text), "MUELLER STRASSE OEL AERGER AEOEUE \xE9");
    EXPECT_EQ(UpperUmlauts(text), "M\xDCLLER STRA\xDF"
                                  "E \xD6L \xC4RGER \xC4\xD6\xDC \xE9");
    EXPECT_EQ(UpperAscii("vom.dat /e3"), "VOM.DAT /E3");
    EXPECT_EQ(UpperUmlauts("-language"), "-LANGUAGE");
}

struct TokenCase {
    std::string text;
    int startPos;
    std::string separators;
    std::string token;
    int endPos;
};

TEST(TextHelpers, NextTokenSkipsSeparatorsFirst)
{
    // Leading separators are skipped, and the token runs to the next separator. pos ends on that
    // separator or one past the text's end, so ";;a;b" from 1 gives "a" at 4. A start of 0 behaves
    // like 1.
    const std::vector<TokenCase> cases = {
        {";;a;b", 1, ";", "a", 4},
        {";;a;b", 4, ";", "b", 6},
        {";;a;b", 6, ";", "", 6},
        {"abc", 1, ";", "abc", 4},
        {"", 1, ";", "", 1},
        {";;;", 1, ";", "", 4},
        {"a, b", 1, ", ", "a", 2},
        {"a, b", 2, ", ", "b", 5},
        {"Name;Str", 0, ";", "Name", 5}, // positions start at 1
    };
    for (const auto& c : cases) {
        int pos = c.startPos;
        EXPECT_EQ(NextToken(c.text, pos, c.separators), c.token) << '"' << c.text << '"';
        EXPECT_EQ(pos, c.endPos) << '"' << c.text << '"';
    }
}

TEST(TextHelpers, NextTokenLooksAtMost255Characters)
{
    // 300 characters: a wrapped length (300 mod 256 = 44) would lose most of
    // the token; the first 255 characters are kept.
    const std::string text(300, 'x');
    int pos = 1;
    EXPECT_EQ(NextToken(text, pos, ";"), std::string(255, 'x'));
    EXPECT_EQ(pos, 256);

    const std::string twoTokens = std::string(200, 'a') + ";" + std::string(99, 'b');
    pos = 1;
    EXPECT_EQ(NextToken(twoTokens, pos, ";"), std::string(200, 'a'));
    // The limit counts from the start of the text, not the token: after 200 a's and the ';' at
    // 201, only positions 202 to 255 remain, which gives 54 b's.
    EXPECT_EQ(NextToken(twoTokens, pos, ";"), std::string(54, 'b'));
}

TEST(TextHelpers, ScannerSplitsLanguageLines)
{
    TokenScanner scanner;
    scanner.BeginScan("TFormMain.BtnVom.Caption=Daten vom Me\xDF"
                      "ger\xE4t. Bitte = warten",
                      ".=");
    // ScanToken skips separators and returns the text up to the next one.
    EXPECT_EQ(scanner.ScanToken(), "TFormMain");
    EXPECT_EQ(scanner.ScanToken(), "BtnVom");
    EXPECT_EQ(scanner.ScanToken(), "Caption");
    // ScanRest returns the remainder after the following separators unsplit, so the '.' and '='
    // inside the caption stay. Once it is taken, both calls return empty.
    EXPECT_EQ(scanner.ScanRest(), "Daten vom Me\xDF"
                                  "ger\xE4t. Bitte = warten");
    EXPECT_EQ(scanner.ScanToken(), "");
    EXPECT_EQ(scanner.ScanRest(), "");

    scanner.BeginScan("..a==", ".=");
    EXPECT_EQ(scanner.ScanToken(), "a");
    EXPECT_EQ(scanner.ScanRest(), "");

    // Long texts are not cut.
    const std::string longText = "A.B=" + std::string(600, 'z');
    scanner.BeginScan(longText, ".=");
    scanner.ScanToken();
    scanner.ScanToken();
    EXPECT_EQ(scanner.ScanRest(), std::string(600, 'z'));
}

TEST(TextHelpers, ScannerStartsAfreshOnEachText)
{
    TokenScanner scanner;
    scanner.BeginScan("X.Y=Z z", ".=");
    EXPECT_EQ(scanner.ScanToken(), "X");
    EXPECT_EQ(scanner.ScanToken(), "Y");
    EXPECT_EQ(scanner.ScanRest(), "Z z");
    // BeginScan resets the position, so "=q" yields q whatever the earlier text left.
    scanner.BeginScan("=q", ".=");
    EXPECT_EQ(scanner.ScanToken(), "q");
}

TEST(TextHelpers, AsciiCaseAndTrimming)
{
    // Umlauts are not letters here: file names and keys compare byte for byte
    // outside a-z.
    EXPECT_EQ(UpperAsciiLetters("/e3 m\xFCller.dat"), "/E3 M\xFCLLER.DAT");
    EXPECT_TRUE(EqualIgnoringAsciiCase("Tranzor.ini", "TRANZOR.INI"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("\xE4.dat", "\xC4.DAT"));
    EXPECT_FALSE(EqualIgnoringAsciiCase("abc", "abcd"));
    EXPECT_EQ(TrimView("  a b  "), "a b");
    EXPECT_EQ(TrimView("\t a \t", " \t"), "a");
    // By default only the blank is trimmed; a second argument widens the set, as " \t" does above.
    EXPECT_EQ(TrimView("\ta\t"), "\ta\t") << "the blank alone by default";
    EXPECT_EQ(TrimView("   "), "");
}

} // namespace
