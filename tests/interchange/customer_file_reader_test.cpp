// Customer files as the office software writes them, read into the records
// that go to the analyser; compared byte for byte.
#include "interchange/customer_file_reader.h"
#include "tests/interchange/customer_test_settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

// Loads a fixture whole as raw bytes, so the reader sees the CR and LF bytes and 8-bit characters
// exactly as the file stores them.
std::string CustomerFixture(const std::string& name)
{
    // Binary mode stops the platform from translating line ends, which the line-end handling under
    // test must see untouched.
    std::ifstream in(fs::path(TEST_FIXTURE_DIR) / "customer_files" / name, std::ios::binary);
    // An EXPECT rather than an ASSERT, because ASSERT cannot be used in a function that returns a
    // value; a missing fixture then reads as an empty string and the case also fails on its
    // content.
    EXPECT_TRUE(in) << name;
    // istreambuf_iterator copies every byte, including blanks and line ends that formatted input
    // would skip.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Brace-initialising only records and linesRead leaves fault at None and faultLine at 0, which is
// how the cases below spell a clean read.
struct Expected {
    std::vector<std::string> records;
    // Lines the reader consumed, counting blank lines and the line on which a fault was found.
    int linesRead = 0;
    CustomerFileFault fault = CustomerFileFault::None;
    // 0 when there is no fault, otherwise the line, counted from 1, that caused it.
    int faultLine = 0;
};

// Every field of the result is checked, so an extra record or a wrong line count fails a case as
// surely as a wrong value.
void ExpectContent(const CustomerFileContent& content, const Expected& expected)
{
    // Records are compared as whole strings, byte for byte, so 8-bit characters and trailing
    // blanks must match exactly.
    EXPECT_EQ(content.recordLines, expected.records);
    EXPECT_EQ(content.linesRead, expected.linesRead);
    EXPECT_EQ(content.fault, expected.fault);
    EXPECT_EQ(content.faultLine, expected.faultLine);
    // ok() must agree with the fault field, so a case cannot pass with a fault recorded while ok()
    // still reports success.
    EXPECT_EQ(content.ok(), expected.fault == CustomerFileFault::None);
}

// --- the forms, from fixture files -----------------------------------------

struct FileCase {
    const char* name;
    const char* file;
    CustomerReadSettings settings;
    Expected expected;
};

// Lets gtest label a failing parameter by its case name instead of dumping its settings and
// expected bytes.
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerFileTest : public ::testing::TestWithParam<FileCase> {};

// The same fixture appears under different settings, so these cases show how each setting changes
// the records read from one file.
TEST_P(CustomerFileTest, ReadsTheRecords)
{
    const FileCase& c = GetParam();
    ExpectContent(ReadCustomerRecords(CustomerFixture(c.file), c.settings), c.expected);
}

// Short name for the fault that the Ziv cases expect when a file breaks the Ziv block layout.
constexpr auto kNotZiv = CustomerFileFault::NotZiv2000;

// The name generator returns each case's name, so names must be unique and use only letters,
// digits and underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(
    Files, CustomerFileTest,
    ::testing::Values(
        // Values are taken untrimmed; the lines after a name line belong to
        // the next call and are ignored there.
        FileCase{
            "ZivThreeCustomers",
            "ziv_three_customers.DAT",
            Ziv(),
            {{"4711;M\xFCller, Hans;01;", "00815;Schmidt  ;02;", "  42;Bauer GmbH & Co. KG;0;"},
             11}},
        FileCase{"ZivVersionLineRejectedAtLine1",
                 "ziv_version_line.DAT",
                 Ziv(),
                 {{";;;"}, 1, kNotZiv, 1}},
        FileCase{"ZivFuelAsNameCompletesTheRecord",
                 "ziv_fuel_order.DAT",
                 Ziv(true),
                 {{"4711;Heiz\xF6l EL;07;", ";Meier;;", "4712;Schulz;08;"}, 7}},
        FileCase{"ZivFuelIgnoredWithoutTheBox",
                 "ziv_fuel_order.DAT",
                 Ziv(false),
                 {{"4711;Meier;07;", "4712;Schulz;08;"}, 7}},
        FileCase{"ZivBlockRunningOnToTheEndRejected",
                 "ziv_runs_on_at_end.DAT",
                 Ziv(false),
                 {{"4711;Meier;01;", ";;;"}, 6, kNotZiv, 6}},
        FileCase{"ZivBlockRunningOnToAFuelLine",
                 "ziv_runs_on_at_end.DAT",
                 Ziv(true),
                 {{"4711;Meier;01;", ";Erdgas;;"}, 5}},
        FileCase{"ZivTruncatedLastBlockRejected",
                 "ziv_truncated.DAT",
                 Ziv(),
                 {{"4711;Meier;01;", "4712;;02;"}, 6, kNotZiv, 6}},
        FileCase{"FixedWidthDosUmlauts",
                 "ziv1993_dos_umlauts.DAT",
                 Text(SeparatorKind::FixedWidth),
                 {{"4711;Mueller Hans;01", "0815;Baecker Aeltere oe Oe Ue Strasse;",
                   "99;Schulz KG;7", "12345;Weber;03", ";Kurz;"},
                  6}},
        FileCase{"Semicolon",
                 "delimited_semicolon.csv",
                 Text(SeparatorKind::Semicolon),
                 {{"4711;M\xFCller;01", "7;Meier;0", "0815;Schmidt;12", "4713;Schulz;0"}, 6}},
        FileCase{"SemicolonQuoteSetButUnused",
                 "delimited_semicolon.csv",
                 Text(SeparatorKind::Semicolon, "\""),
                 {{"4711;M\xFCller;01", "7;Meier;0", "0815;Schmidt;12", "4713;Schulz;0"}, 6}},
        FileCase{
            "CommaDoubleQuotes",
            "delimited_comma_double_quotes.csv",
            Text(SeparatorKind::Comma, "\""),
            {{"4711;M\xFCller, Hans;01", "4712;Meier;02", "0815;Schmidt;\"03\"", "4715;Bauer;05"},
             5}},
        FileCase{"CommaWithoutQuoteSetting",
                 "delimited_comma_double_quotes.csv",
                 Text(SeparatorKind::Comma),
                 {{"Hans\";\"M\xFCller;\"4711\"", "4712;\"Meier\";02", "\"0815\";Schmidt;\"03\"",
                   "\"4714\";\"\";04", "4715;Bauer \"Ost\";05"},
                  5}},
        FileCase{"TabSingleQuotes",
                 "delimited_tab_single_quotes.csv",
                 Text(SeparatorKind::Tab, "'"),
                 {{"4711;M\xFCller;01", "4712;Meier;02", "0815;Schmidt;03", "4716;Weber;06"}, 4}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- line ends ---------------------------------------------------------------

struct LineEndCase {
    const char* name;
    CustomerReadSettings settings;
    // Line contents without line ends; the test appends the line ends itself.
    std::vector<std::string> lines;
    std::vector<std::string> records;
};

void PrintTo(const LineEndCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerLineEndTest : public ::testing::TestWithParam<LineEndCase> {};

// Each case is read six times, with CRLF, LF and CR line ends and each of them with and without a
// line end after the last line; all six must give the same records and line count.
TEST_P(CustomerLineEndTest, EveryLineEndReadsTheSame)
{
    const LineEndCase& c = GetParam();
    for (const std::string end : {"\r\n", "\n", "\r"}) {
        for (const bool endAtTheEnd : {true, false}) {
            std::string bytes;
            for (std::size_t i = 0; i < c.lines.size(); ++i) {
                bytes += c.lines[i];
                // A line end follows every line but the last, and the last one too when
                // endAtTheEnd is set; for the lines "a" and "b" with LF this gives "a\nb" or
                // "a\nb\n".
                if (endAtTheEnd || i + 1 < c.lines.size())
                    bytes += end;
            }
            // The trace tells which of the six encodings a failure came from.
            SCOPED_TRACE(::testing::Message() << "line end " << end.size() << " bytes, "
                                              << (endAtTheEnd ? "ended" : "not ended"));
            // The expected line count is the number of lines whatever the line ends, so a final
            // line end must not count as an extra empty line; the blank middle line of the
            // Semicolon case counts but gives no record.
            ExpectContent(ReadCustomerRecords(bytes, c.settings),
                          {c.records, static_cast<int>(c.lines.size())});
        }
    }
}

// Each Ziv line is a seven-character code followed by its value, and a Ziv record ends with ';'.
// The fixed-width name fills all 40 name columns. In the delimited form, the single digit "1"
// comes out as "01".
INSTANTIATE_TEST_SUITE_P(
    Forms, CustomerLineEndTest,
    ::testing::Values(LineEndCase{"Ziv",
                                  Ziv(),
                                  {"530000001", "53000014711", "5300002Meier", "530000002",
                                   "53000014712", "5300002Schulz"},
                                  {"4711;Meier;01;", "4712;Schulz;02;"}},
                      LineEndCase{"FixedWidth",
                                  Text(SeparatorKind::FixedWidth),
                                  {std::string(40, 'M') + "4711            01", "Schulz"},
                                  {"4711;" + std::string(40, 'M') + ";01", ";Schulz;"}},
                      LineEndCase{"Semicolon",
                                  Text(SeparatorKind::Semicolon),
                                  {"Meier;4711;1", "", "Schulz;4712;02"},
                                  {"4711;Meier;01", "4712;Schulz;02"}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- files as bytes: rejecting lines, empty files, values -------------------

struct BytesCase {
    const char* name;
    CustomerReadSettings settings;
    // The whole file is built in the source so that NUL bytes and exact lengths can be set; the s
    // suffix keeps embedded NULs that a plain literal would stop at.
    std::string bytes;
    Expected expected;
};

void PrintTo(const BytesCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerBytesTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(CustomerBytesTest, ReadsTheRecords)
{
    const BytesCase& c = GetParam();
    ExpectContent(ReadCustomerRecords(c.bytes, c.settings), c.expected);
}

// After the seven-character Ziv code "5300002", 248 characters make a 255-character line and 249
// make a 256-character one; the delimited cases reach the same two lengths with the seven
// characters ";4711;1".
const std::string k248(248, 'x');
const std::string k249(249, 'x');
constexpr auto kTooLong = CustomerFileFault::LineTooLong;
constexpr auto kNotText = CustomerFileFault::NotText;

// A 300-character fixed-width line: the name padded to 40 columns (5 + 35), the number to 16 (4 +
// 12), two characters, then 242 filler bytes. This is longer than the 255 the other forms reject,
// yet FixedWidth300Characters expects a record from it.
std::string FixedWidthLong()
{
    return std::string("Meier") + std::string(35, ' ') + "4711" + std::string(12, ' ') + "01" +
           std::string(242, 'z');
}

INSTANTIATE_TEST_SUITE_P(
    Lines, CustomerBytesTest,
    ::testing::Values(
        BytesCase{"Ziv255Characters",
                  Ziv(),
                  "530000001\r\n53000014711\r\n5300002" + k248 + "\r\n",
                  {{"4711;" + k248 + ";01;"}, 3}},
        BytesCase{"Ziv256Characters",
                  Ziv(),
                  "530000001\r\n53000014711\r\n5300002" + k249 + "\r\n",
                  {{"4711;;01;"}, 3, kTooLong, 3}},
        // A remark or address line of a code that is not read is never cut,
        // so its length does not matter.
        BytesCase{"ZivLongLineOfAnUnreadCode",
                  Ziv(),
                  "530000001\r\n53000014711\r\n5399999" + std::string(300, 'r') +
                      "\r\n5300002Meier\r\n",
                  {{"4711;Meier;01;"}, 4}},
        BytesCase{"Delimited255Characters",
                  Text(SeparatorKind::Semicolon),
                  "a;1;01\r\n" + k248 + ";4711;1\r\n",
                  {{"1;a;01", "4711;" + k248 + ";01"}, 2}},
        BytesCase{"Delimited256Characters",
                  Text(SeparatorKind::Tab, "\""),
                  "a\t1\t01\r\n" + k249 + "\t4711\t1\r\nb\t2\t02\r\n",
                  {{"1;a;01"}, 2, kTooLong, 2}},
        // Office programs append columns of their own after column 58.
        BytesCase{"FixedWidth300Characters",
                  Text(SeparatorKind::FixedWidth),
                  FixedWidthLong() + "\r\n",
                  {{"4711;Meier;01"}, 1}},
        BytesCase{"ZivNulByte",
                  Ziv(),
                  "530000001\r\n5300001\0"
                  "4711\r\n5300002Meier\r\n"s,
                  {{";;01;"}, 2, kNotText, 2}},
        BytesCase{"FixedWidthNulByte",
                  Text(SeparatorKind::FixedWidth),
                  "Meier\r\nSchulz\0\r\nBauer\r\n"s,
                  {{";Meier;"}, 2, kNotText, 2}},
        BytesCase{"DelimitedNulByte",
                  Text(SeparatorKind::Comma),
                  "Meier,1,1\n\0\nBauer,2,2\n"s,
                  {{"1;Meier;01"}, 2, kNotText, 2}},
        BytesCase{
            "ZivLineWithoutCode", Ziv(), "530000001\r\nMeier\r\n", {{";;01;"}, 2, kNotZiv, 2}},
        BytesCase{"ZivBlankLineAfterTheLastBlock",
                  Ziv(),
                  "530000001\r\n53000014711\r\n5300002Meier\r\n\r\n",
                  {{"4711;Meier;01;", ";;;"}, 4, kNotZiv, 4}},
        BytesCase{"NoSeparatorReadsNothing",
                  Text(SeparatorKind::None),
                  "Meier;4711;01\r\n",
                  {{}, 0, CustomerFileFault::NoSeparator, 0}},
        BytesCase{"NoSeparatorEmptyFile",
                  Text(SeparatorKind::None),
                  "",
                  {{}, 0, CustomerFileFault::NoSeparator, 0}},
        BytesCase{"ZivIgnoresTheSeparatorSetting",
                  [] {
                      // With ziv2000 set, a separator of None still reads, while the text forms
                      // with None fault before reading a single line.
                      CustomerReadSettings settings = Ziv();
                      settings.separator = SeparatorKind::None;
                      return settings;
                  }(),
                  "530000001\r\n5300002Meier\r\n",
                  {{";Meier;01;"}, 2}},
        BytesCase{"ZivEmptyFile", Ziv(), "", {{}, 0}},
        BytesCase{"FixedWidthEmptyFile", Text(SeparatorKind::FixedWidth), "", {{}, 0}},
        BytesCase{"DelimitedEmptyFile", Text(SeparatorKind::Semicolon), "", {{}, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- what a record line may carry --------------------------------------------

// A record line travels as one command line whose fields the analyser splits
// at ';'.
INSTANTIATE_TEST_SUITE_P(
    Values, CustomerBytesTest,
    ::testing::Values(BytesCase{"ZivControlBytesAsBlanks",
                                Ziv(),
                                "530000001\r\n5300001 4711\t\r\n5300002Meier\x1B"
                                "Sohn\x7F\r\n",
                                {{" 4711 ;Meier Sohn ;01;"}, 3}},
                      BytesCase{"ZivSemicolonAsComma",
                                Ziv(),
                                "53000001;\r\n53000014711;1\r\n5300002Meier; Hans\r\n",
                                {{"4711,1;Meier, Hans;1,;"}, 3}},
                      BytesCase{"FixedWidthTabInsideTheName",
                                Text(SeparatorKind::FixedWidth),
                                "Meier\tund\x1FSohn" + std::string(26, ' ') + "4711\r\n",
                                {{"4711;Meier und Sohn;"}, 1}},
                      BytesCase{"DelimitedSemicolonAndDel",
                                Text(SeparatorKind::Comma),
                                "Meier; Hans,47\x7F"
                                "11,01\r\n",
                                {{"47 11;Meier, Hans;01"}, 1}},
                      BytesCase{"Cp1252BytesKept",
                                Text(SeparatorKind::Semicolon),
                                "M\xFC\x80\x9F\xA0\xFFller;4711;01\r\n",
                                {{"4711;M\xFC\x80\x9F\xA0\xFFller;01"}, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- garbage -------------------------------------------------------------------

struct GarbageCase {
    const char* name;
    CustomerReadSettings settings;
    // When true, the generated bytes may contain NUL, which the reader has to treat as non-text.
    bool withNul;
};

void PrintTo(const GarbageCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerGarbageTest : public ::testing::TestWithParam<GarbageCase> {};

// Bytes of a fixed pseudo-random sequence, so a failure can be repeated.
std::string Garbage(std::size_t size, bool withNul, std::uint32_t seed)
{
    std::string bytes;
    bytes.reserve(size);
    std::uint32_t state = seed;
    // Loops until exactly size bytes are kept, since dropped NUL bytes do not count.
    while (bytes.size() < size) {
        // A 32-bit linear congruential step; unsigned wraparound supplies the modulo 2^32, so each
        // seed gives the same sequence on every platform.
        state = state * 1664525u + 1013904223u;
        // Takes the top eight bits, which vary much more from step to step than the low bits of
        // such a generator.
        const char c = static_cast<char>(state >> 24);
        // Without withNul a zero byte is dropped and the next step is tried instead.
        if (withNul || c != '\0')
            bytes += c;
    }
    return bytes;
}

TEST_P(CustomerGarbageTest, EndsWithAFaultOrWellFormedRecords)
{
    const GarbageCase& c = GetParam();
    // Ziv records end in a trailing ';' ("4711;Meier;01;"), so they carry three separators against
    // two for the text forms.
    const std::size_t separators = c.settings.ziv2000 ? 3 : 2;
    // Twenty fixed seeds of 16384 bytes each; the seed in the trace lets a failing input be
    // rebuilt with Garbage.
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const CustomerFileContent content =
            ReadCustomerRecords(Garbage(16384, c.withNul, seed), c.settings);
        // Non-empty input must advance the reader by at least one line, whether or not the read
        // ends in a fault.
        EXPECT_GE(content.linesRead, 1);
        if (content.ok()) {
            EXPECT_EQ(content.faultLine, 0);
        } else {
            // A fault must name a line the reader actually reached, from 1 up to linesRead.
            EXPECT_GE(content.faultLine, 1);
            EXPECT_LE(content.faultLine, content.linesRead);
        }
        // Whatever passes must still split cleanly in the analyser. That means exactly the
        // expected count of ';' (the Values cases turn ';' inside values into ','). It also means
        // no byte below 0x20 and no DEL, which those cases turn into blanks.
        for (const std::string& record : content.recordLines) {
            EXPECT_EQ(std::count(record.begin(), record.end(), ';'),
                      static_cast<std::ptrdiff_t>(separators))
                << record;
            for (const char byte : record) {
                // The cast to unsigned char matters where char is signed: bytes from 0x80 up would
                // otherwise compare below 0x20 and fail the check.
                EXPECT_FALSE(static_cast<unsigned char>(byte) < 0x20 || byte == '\x7F')
                    << "control byte in " << record;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, CustomerGarbageTest,
    ::testing::Values(GarbageCase{"Ziv", Ziv(), false}, GarbageCase{"ZivWithNul", Ziv(true), true},
                      GarbageCase{"FixedWidth", Text(SeparatorKind::FixedWidth), false},
                      GarbageCase{"FixedWidthWithNul", Text(SeparatorKind::FixedWidth), true},
                      GarbageCase{"SemicolonQuoted", Text(SeparatorKind::Semicolon, "\""), false},
                      GarbageCase{"TabWithNul", Text(SeparatorKind::Tab, "'"), true}),
    [](const auto& info) { return std::string(info.param.name); });

// A file with NUL bytes must fail in each of the three forms tried.
TEST(CustomerBinaryFileTest, IsRejected)
{
    const std::string bytes = Garbage(4096, true, 7);
    // Seed 7 over 4096 bytes must actually contain a NUL, otherwise the rejections below would be
    // testing something else.
    ASSERT_NE(bytes.find('\0'), std::string::npos);
    for (const CustomerReadSettings& settings :
         {Ziv(), Text(SeparatorKind::FixedWidth), Text(SeparatorKind::Semicolon)}) {
        const CustomerFileContent content = ReadCustomerRecords(bytes, settings);
        EXPECT_FALSE(content.ok());
    }
}

} // namespace
