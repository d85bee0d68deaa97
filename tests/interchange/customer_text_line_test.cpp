// Cutting one text-form customer line: ZIV 1993 columns and delimited values.
#include "interchange/customer_file_reader.h"
#include "tests/interchange/customer_test_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds a ZIV 1993 fixed-width line: the name padded to 40 columns, the number to 16 and the
// two-character number to 2, 58 columns in all; each value must fit its width.
std::string FixedLine(const std::string& name, const std::string& number, const std::string& two)
{
    return name + std::string(40 - name.size(), ' ') + number +
           std::string(16 - number.size(), ' ') + two + std::string(2 - two.size(), ' ');
}

// Each of the seven DOS bytes becomes two letters, so seven bytes give fourteen characters; the
// loop then checks that the other 249 byte values pass through unchanged.
TEST(DosUmlautsToAsciiTest, SpellsOutTheSevenDosBytesAndKeepsEveryOtherByte)
{
    const std::string dos = "\x81\x84\x8E\x94\x99\x9A\xE1";
    EXPECT_EQ(DosUmlautsToAscii(dos), "ueaeAeoeOeUess");
    for (int byte = 0; byte < 256; ++byte) {
        const std::string one(1, static_cast<char>(byte));
        if (dos.find(one) == std::string::npos) {
            EXPECT_EQ(DosUmlautsToAscii(one), one) << "byte " << byte;
        }
    }
    // The literal is split after "\xE1" because the hex escape would otherwise swallow the
    // following 'e' as another hex digit.
    EXPECT_EQ(DosUmlautsToAscii("Stra\xE1"
                                "e 7"),
              "Strasse 7");
}

struct SplitCase {
    const char* name;
    CustomerReadSettings settings;
    std::string line;
    CustomerFields expected;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitCustomerLineTest : public ::testing::TestWithParam<SplitCase> {};

// The three fields are compared one by one so that a failure names the one that differs.
TEST_P(SplitCustomerLineTest, GivesNameNumberAndTwoCharacterNumber)
{
    const SplitCase& c = GetParam();
    const CustomerFields fields = SplitCustomerLine(c.line, c.settings);
    EXPECT_EQ(fields.name, c.expected.name);
    EXPECT_EQ(fields.number, c.expected.number);
    EXPECT_EQ(fields.twoDigit, c.expected.twoDigit);
}

// In the delimited forms empty values vanish, so a leading or doubled separator moves later values
// forward. There a missing two-character number reads as "0" and a single digit "1" as "01", while
// a longer one such as "123" is kept whole. Quotes come off name and number but stay on the
// two-character number. Fixed-width columns keep a blank as "", never pad and never split at
// separators.
INSTANTIATE_TEST_SUITE_P(
    Forms, SplitCustomerLineTest,
    ::testing::Values(
        // Separators in a row count as one: the 7 becomes the number.
        SplitCase{"SeparatorsInARowCountAsOne",
                  Text(SeparatorKind::Semicolon),
                  "Meier;;7",
                  {"Meier", "7", "0"}},
        SplitCase{"LeadingSeparatorShiftsTheValues",
                  Text(SeparatorKind::Semicolon),
                  ";4712;03",
                  {"4712", "03", "0"}},
        SplitCase{"TrimsBlanksAndControlBytes",
                  Text(SeparatorKind::Comma),
                  " \x1BMeier\x01 ,\t4711 , 1 ",
                  {"Meier", "4711", "01"}},
        SplitCase{"TwoCharacterNumberNotCut",
                  Text(SeparatorKind::Semicolon),
                  "Meier;4711;123",
                  {"Meier", "4711", "123"}},
        SplitCase{"FourthValueIgnored",
                  Text(SeparatorKind::Tab),
                  "Meier\t4711\t01\tx",
                  {"Meier", "4711", "01"}},
        // A quoted value keeps the separators inside its quotes.
        SplitCase{"QuotedSeparatorKept",
                  Text(SeparatorKind::Comma, "\""),
                  "\"Meier, Hans\" ,\"47,11\",01",
                  {"Meier, Hans", "47,11", "01"}},
        SplitCase{"BlanksInsideQuotesTrimmed",
                  Text(SeparatorKind::Semicolon, "\""),
                  "\" Meier \";\" 4711\";01",
                  {"Meier", "4711", "01"}},
        // A quote inside a value ends it: what follows is not the name.
        SplitCase{"InnerQuoteEndsTheValue",
                  Text(SeparatorKind::Semicolon, "\""),
                  "Meier \"Ost\";4711;01",
                  {"Meier", "4711", "01"}},
        SplitCase{"TwoCharacterNumberKeepsItsQuotes",
                  Text(SeparatorKind::Semicolon, "'"),
                  "'Meier';'4711';'1'",
                  {"Meier", "4711", "'1'"}},
        SplitCase{"UnclosedQuoteSplitsAsUsual",
                  Text(SeparatorKind::Semicolon, "\""),
                  "\"Meier;4711;01",
                  {"Meier", "4711", "01"}},
        SplitCase{"QuotesOnlyWhenSet",
                  Text(SeparatorKind::Semicolon),
                  "\"Meier\";4711;01",
                  {"\"Meier\"", "4711", "01"}},
        SplitCase{"FixedColumns",
                  Text(SeparatorKind::FixedWidth),
                  FixedLine("  M\x94ller  ", "  4711", "1"),
                  {"Moeller", "4711", "1"}},
        SplitCase{"FixedBlankTwoCharacterNumberStaysEmpty",
                  Text(SeparatorKind::FixedWidth),
                  FixedLine("Meier", "4711", "  "),
                  {"Meier", "4711", ""}},
        SplitCase{"FixedColumnsDoNotSplitAtSeparators",
                  Text(SeparatorKind::FixedWidth),
                  FixedLine("Meier;Hans,", "47;11", ";"),
                  {"Meier;Hans,", "47;11", ";"}},
        SplitCase{"FixedShortLine", Text(SeparatorKind::FixedWidth), "Meier", {"Meier", "", ""}},
        SplitCase{"FixedNumberUmlautsKept",
                  Text(SeparatorKind::FixedWidth),
                  FixedLine("Meier", "47\x81", "01"),
                  {"Meier", "47\x81", "01"}},
        SplitCase{"FixedQuotedName",
                  Text(SeparatorKind::FixedWidth, "\""),
                  FixedLine("\"Meier\"", "\"4711\"", "01"),
                  {"Meier", "4711", "01"}},
        SplitCase{
            "NoSeparatorSplitsNothing", Text(SeparatorKind::None), "Meier;4711;01", {"", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// A 300-character name comes back whole, so splitting a delimited line is not held to the
// 255-character limit that ReadCustomerRecords applies to a line.
TEST(SplitLongCustomerLineTest, DelimitedLineIsSplitOverItsWholeLength)
{
    const std::string name(300, 'x');
    const CustomerFields fields =
        SplitCustomerLine(name + ";4711;01", Text(SeparatorKind::Semicolon));
    EXPECT_EQ(fields.name, name);
    EXPECT_EQ(fields.number, "4711");
    EXPECT_EQ(fields.twoDigit, "01");
}

} // namespace
