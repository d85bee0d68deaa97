/*
 * Tests IniFile, a settings document held as raw bytes, against profile-style reading rules and
 * against writes that change only one key line. Reads match section and key names in any case,
 * trim blanks, strip one pair of matching quotes and take the first match in file order. Within
 * one document, sections of the same name are searched one after another. A write replaces the
 * first matching line in place, appends after the last key line of the first matching section, or
 * adds a section at the end. Appended text reuses the file's line-end style.
 */
#include "config/ini_file.h"

#include <gtest/gtest.h>

namespace {

// name labels the case through the operator<< below; expected holds the bytes ReadString must
// return when given the default "<default>".
struct ReadCase {
    const char* name;
    std::string file;
    const char* section;
    const char* key;
    std::string expected; // "<default>" when the key is not found
};

// Prints only the name, so a failing case is named rather than dumped as file bytes.
std::ostream& operator<<(std::ostream& os, const ReadCase& c)
{
    return os << c.name;
}

class IniReadString : public ::testing::TestWithParam<ReadCase> {};

TEST_P(IniReadString, ReadsLikeAPrivateProfile)
{
    const ReadCase& c = GetParam();
    const IniFile ini = IniFile::FromBytes(c.file);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), c.expected);
}

// For example, BlanksAroundNames shows blanks and tabs trimmed around the section name, key and
// value, while the inner blank of "v w" stays. HeaderWithoutClosingBracket still opens Main. High
// bytes and an embedded NUL come back unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniReadString,
    ::testing::Values(
        ReadCase{"Plain", "[Main]\r\nKey=Value\r\n", "Main", "Key", "Value"},
        ReadCase{"LfOnly", "[Main]\nKey=Value\nOther=2\n", "Main", "Key", "Value"},
        ReadCase{"NoFinalLineEnd", "[Main]\r\nKey=Value", "Main", "Key", "Value"},
        ReadCase{"LoneCrAtEnd", "[Main]\r\nKey=Value\r", "Main", "Key", "Value"},
        ReadCase{"SectionCase", "[mAIN]\r\nKey=v\r\n", "Main", "Key", "v"},
        ReadCase{"KeyCase", "[Main]\r\nCOMPORT=3\r\n", "Main", "Comport", "3"},
        ReadCase{"BlanksAroundNames", "  [ Main ]  \r\n\t Key \t=  v w  \r\n", "Main", "Key",
                 "v w"},
        ReadCase{"QuotesKeepBlanks", "[Main]\r\nKey=\" Diagf \"\r\n", "Main", "Key", " Diagf "},
        ReadCase{"SingleQuotes", "[Main]\r\nKey=' x '\r\n", "Main", "Key", " x "},
        ReadCase{"UnmatchedQuoteKept", "[Main]\r\nKey=\"abc\r\n", "Main", "Key", "\"abc"},
        ReadCase{"EqualsInValue", "[Main]\r\nKey=a=b\r\n", "Main", "Key", "a=b"},
        ReadCase{"EmptyValue", "[Main]\r\nKey=\r\n", "Main", "Key", ""},
        ReadCase{"FirstDuplicateCounts", "[Main]\r\nKey=1\r\nKey=2\r\n", "Main", "Key", "1"},
        ReadCase{"DuplicateSectionsSearchedInOrder", "[Main]\r\nA=1\r\n[Main]\r\nKey=2\r\n", "Main",
                 "Key", "2"},
        ReadCase{"OtherSection", "[Other]\r\nKey=1\r\n", "Main", "Key", "<default>"},
        ReadCase{"BeforeAnySection", "Key=1\r\n[Main]\r\n", "Main", "Key", "<default>"},
        ReadCase{"CommentedOut", "[Main]\r\n;Key=1\r\n", "Main", "Key", "<default>"},
        ReadCase{"LineWithoutEquals", "[Main]\r\nKey\r\n", "Main", "Key", "<default>"},
        ReadCase{"HeaderWithoutClosingBracket", "[Main\r\nKey=1\r\n", "Main", "Key", "1"},
        ReadCase{"Cp1252Bytes", "[Main]\r\nKey=M\xE4nner \x80\r\n", "Main", "Key",
                 "M\xE4nner \x80"},
        ReadCase{"NulByteInValue", std::string("[Main]\r\nKey=a\0b\r\n", 17), "Main", "Key",
                 std::string("a\0b", 3)},
        ReadCase{"EmptyFile", "", "Main", "Key", "<default>"}));

// expected is what ReadInteger gives with default -99, so -99 marks text it rejects.
struct IntCase {
    const char* value;
    int expected; // with default -99
};

TEST(IniReadInteger, DecimalTextOrTheDefault)
{
    // Accepted: blanks or quotes around the text, an optional sign and decimal digits. Rejected:
    // trailing text, an inner blank, hex prefixes, a lone sign and values outside 32-bit int. For
    // example, 2147483648 is one past the maximum and yields -99.
    const IntCase cases[] = {
        {"7", 7},
        {" 7", 7},
        {"7 ", 7},
        {"-3", -3},
        {"+4", 4},
        {"0", 0},
        {"\"12\"", 12},
        {"12abc", -99},
        {"abc", -99},
        {"", -99},
        {"-", -99},
        {"1 2", -99},
        {"0x10", -99},
        {"$10", -99},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", -99},
        {"99999999999999999999", -99},
    };
    for (const IntCase& c : cases) {
        const IniFile ini = IniFile::FromBytes(std::string("[Main]\r\nN=") + c.value + "\r\n");
        EXPECT_EQ(ini.ReadInteger("Main", "N", -99), c.expected) << "value '" << c.value << "'";
    }
    // A default-constructed IniFile holds no sections, so the default comes back.
    EXPECT_EQ(IniFile().ReadInteger("Main", "N", 5), 5);
}

// Integer text decides the result: nonzero is true and zero is false. Text that is not an integer,
// such as yes, true or empty, returns the given default.
TEST(IniReadBool, AnyNonZeroIntegerIsTrue)
{
    struct {
        const char* value;
        bool def;
        bool expected;
    } cases[] = {
        {"1", false, true},    {"0", true, false},  {"2", false, true}, {"-1", false, true},
        {"yes", false, false}, {"yes", true, true}, {"", true, true},   {"true", false, false},
    };
    for (const auto& c : cases) {
        const IniFile ini = IniFile::FromBytes(std::string("[Main]\r\nB=") + c.value + "\r\n");
        EXPECT_EQ(ini.ReadBool("Main", "B", c.def), c.expected)
            << "value '" << c.value << "' default " << c.def;
    }
    EXPECT_TRUE(IniFile().ReadBool("Main", "B", true));
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* section;
    const char* key;
    std::string value;
    // after holds the exact file bytes expected after one WriteString.
    std::string after;
};

std::ostream& operator<<(std::ostream& os, const WriteCase& c)
{
    return os << c.name;
}

class IniWriteString : public ::testing::TestWithParam<WriteCase> {};

TEST_P(IniWriteString, ChangesOnlyTheKey)
{
    const WriteCase& c = GetParam();
    IniFile ini = IniFile::FromBytes(c.before);
    ini.WriteString(c.section, c.key, c.value);
    EXPECT_EQ(ini.Bytes(), c.after);
    // What was written reads back unchanged (line breaks excepted).
    std::string expectedValue = c.value.substr(0, c.value.find_first_of("\r\n"));
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), expectedValue);
}

// ReplaceKeepsKeySpelling keeps the indentation and the key's spelling and drops the old trailing
// blanks. QuotedPairQuoted wraps a value that starts and ends with a quote in one more pair, so
// reading strips only the outer pair. KeyBeforeAnySectionNotTouched leaves a key outside any
// section alone and adds Main.
INSTANTIATE_TEST_SUITE_P(
    Cases, IniWriteString,
    ::testing::Values(
        WriteCase{"ReplaceInPlace", "[Main]\r\nA=1\r\nB=2\r\nC=3\r\n", "Main", "B", "9",
                  "[Main]\r\nA=1\r\nB=9\r\nC=3\r\n"},
        WriteCase{"ReplaceKeepsKeySpelling", "[MAIN]\r\n  comport = 4  \r\n", "Main", "Comport",
                  "2", "[MAIN]\r\n  comport = 2\r\n"},
        WriteCase{"ReplaceFirstDuplicateOnly", "[Main]\r\nK=1\r\nK=2\r\n", "Main", "K", "3",
                  "[Main]\r\nK=3\r\nK=2\r\n"},
        WriteCase{"ReplaceKeepsLineEndOfLastLine", "[Main]\r\nK=1", "Main", "K", "2",
                  "[Main]\r\nK=2"},
        WriteCase{"AppendAfterLastKeyBeforeBlankAndNextSection",
                  "[Main]\r\nA=1\r\n; note\r\n\r\n[Next]\r\nX=1\r\n", "Main", "B", "2",
                  "[Main]\r\nA=1\r\nB=2\r\n; note\r\n\r\n[Next]\r\nX=1\r\n"},
        WriteCase{"AppendToSectionWithoutKeys", "[Main]\r\n\r\n[Next]\r\n", "Main", "B", "2",
                  "[Main]\r\nB=2\r\n\r\n[Next]\r\n"},
        WriteCase{"AppendAfterLineWithoutLineEnd", "[Main]\r\nA=1", "Main", "B", "2",
                  "[Main]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"AppendToFirstOfDuplicateSections", "[Main]\r\nA=1\r\n[Main]\r\nC=1\r\n", "Main",
                  "B", "2", "[Main]\r\nA=1\r\nB=2\r\n[Main]\r\nC=1\r\n"},
        WriteCase{"AppendKeepsLfFile", "[Main]\nA=1\n", "Main", "B", "2", "[Main]\nA=1\nB=2\n"},
        // A last line ended by a lone CR gets CR LF, so that a CR at the end
        // of its text stays text (found by the settings-file fuzz target).
        WriteCase{"AppendAfterLoneCrInLfFile", "\n[Main]\nA=1\r\r", "Main", "B", "2",
                  "\n[Main]\nA=1\r\r\nB=2\n"},
        WriteCase{"AppendAfterLoneCr", "[Main]\r\nA=1\r", "Main", "B", "2",
                  "[Main]\r\nA=1\r\nB=2\r\n"},
        WriteCase{"NewSectionAfterLoneCrInLfFile", "\n[Other]\nX=1\r\r", "Main", "K", "v",
                  "\n[Other]\nX=1\r\r\n\n[Main]\nK=v\n"},
        WriteCase{"NewSectionAtEnd", "[Other]\r\nX=1\r\n", "Main", "K", "v",
                  "[Other]\r\nX=1\r\n\r\n[Main]\r\nK=v\r\n"},
        WriteCase{"NewSectionAfterBlankLine", "[Other]\r\nX=1\r\n\r\n", "Main", "K", "v",
                  "[Other]\r\nX=1\r\n\r\n[Main]\r\nK=v\r\n"},
        WriteCase{"NewSectionAfterLastLineWithoutEnd", "; only a comment", "Main", "K", "v",
                  "; only a comment\r\n\r\n[Main]\r\nK=v\r\n"},
        WriteCase{"NewSectionInLfFile", "[Other]\nX=1\n", "Main", "K", "v",
                  "[Other]\nX=1\n\n[Main]\nK=v\n"},
        WriteCase{"NewFileUsesCrLf", "", "Main", "K", "v", "[Main]\r\nK=v\r\n"},
        WriteCase{"KeyBeforeAnySectionNotTouched", "K=1\r\n", "Main", "K", "2",
                  "K=1\r\n\r\n[Main]\r\nK=2\r\n"},
        WriteCase{"LineBreakInValueCut", "[Main]\r\nK=1\r\n", "Main", "K", "a\r\n[Evil]\r\nX=1",
                  "[Main]\r\nK=a\r\n"},
        WriteCase{"BlanksAtEndsQuoted", "[Main]\r\nK=1\r\n", "Main", "K", " x ",
                  "[Main]\r\nK=\" x \"\r\n"},
        WriteCase{"QuotedPairQuoted", "[Main]\r\nK=1\r\n", "Main", "K", "\"q\"",
                  "[Main]\r\nK=\"\"q\"\"\r\n"},
        WriteCase{"Cp1252ValueAsBytes", "[Main]\r\n", "Main", "K", "Gr\xFC\xDF\x80",
                  "[Main]\r\nK=Gr\xFC\xDF\x80\r\n"}));

TEST(IniWriteString, OtherKeysReadTheSameAfterAWrite)
{
    // The settings-file fuzz target's finding: a value that read as no
    // number read as one after another key was written.
    const std::string inputs[] = {"\n;v\n[main]s\nDisclaim=777777\r\r", "[main]\nA=x\r\r",
                                  "[main]\r\nA=1\r", "[main]\nA=1"};
    // Each input is written, serialized and reparsed. Its main section must then equal the old one
    // plus Comport=3 at the end, and "Main" reaches "[main]" because case is ignored.
    for (const std::string& input : inputs) {
        IniFile ini = IniFile::FromBytes(input);
        const auto before = ini.ReadSection("main");
        ini.WriteString("Main", "Comport", "3");
        const IniFile again = IniFile::FromBytes(ini.Bytes());
        auto after = again.ReadSection("main");
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.back(), (std::pair<std::string, std::string>{"Comport", "3"})) << input;
        after.pop_back();
        EXPECT_EQ(after, before) << input;
    }
}

TEST(IniFileBytes, AnyInputComesBackByteForByte)
{
    std::string binary;
    // binary holds each byte value 0 to 255, used twice; the other inputs add stray CRs, empty
    // names and bare brackets.
    for (int i = 0; i < 256; ++i)
        binary += static_cast<char>(i);
    const std::string inputs[] = {
        "",
        "\r\n\r\n",
        "[Main]\r\nA=1\nB=2\r\n\rC\r\r\n",
        binary + binary,
        "[Main]\r\n=\r\n[\r\n]\r\n[]=x\r\n;\r\n",
    };
    for (const std::string& in : inputs)
        EXPECT_EQ(IniFile::FromBytes(in).Bytes(), in);
}

TEST(IniFileBinary, BinaryBytesAroundKeysDoNotDisturbThem)
{
    // Explicit lengths, 21, 16 and 23, keep the leading NUL byte. K is replaced in place, and New
    // goes after K, the last line with '=', ahead of the high-byte line, which has no '='.
    std::string file = std::string("\x00\xFF\x1A garbage\r\n[Main]\r\n", 21);
    file += std::string("\x01\x02=\x03\r\nK=1\r\n\x7F\x80\x81\r\n", 16);
    IniFile ini = IniFile::FromBytes(file);
    EXPECT_EQ(ini.ReadInteger("Main", "K", 0), 1);
    ini.WriteInteger("Main", "K", 2);
    ini.WriteInteger("Main", "New", 3);
    std::string expected = std::string("\x00\xFF\x1A garbage\r\n[Main]\r\n", 21);
    expected += std::string("\x01\x02=\x03\r\nK=2\r\nNew=3\r\n\x7F\x80\x81\r\n", 23);
    EXPECT_EQ(ini.Bytes(), expected);
}

TEST(IniFileLongValue, HundredThousandCharactersReadAndReplaced)
{
    // A 100000-character value reads whole. It is no integer, so ReadInteger gives the default 7,
    // and one short write replaces it entirely.
    const std::string longValue(100000, 'x');
    IniFile ini = IniFile::FromBytes("[Main]\r\nDiagnose=" + longValue + "\r\nComport=3\r\n");
    EXPECT_EQ(ini.ReadString("Main", "Diagnose", ""), longValue);
    EXPECT_EQ(ini.ReadInteger("Main", "Diagnose", 7), 7);
    EXPECT_EQ(ini.ReadInteger("Main", "Comport", 1), 3);
    ini.WriteString("Main", "Diagnose", "Diagf");
    EXPECT_EQ(ini.Bytes(), "[Main]\r\nDiagnose=Diagf\r\nComport=3\r\n");
}

// Every section matching "Ports" in any case is merged, with duplicates and file order kept.
// Comment lines and lines without '=' are dropped, and quoted values are unquoted. An absent
// section gives an empty list.
TEST(IniReadSection, AllKeysInFileOrder)
{
    const IniFile ini =
        IniFile::FromBytes("[ports]\r\nCOM1=/a\r\n; c\r\nbad\r\n[Main]\r\nX=1\r\n[PORTS]\r\n"
                           "COM2 = \"/b c\"\r\nCOM1=/again\r\n");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"COM1", "/a"}, {"COM2", "/b c"}, {"COM1", "/again"}};
    EXPECT_EQ(ini.ReadSection("Ports"), expected);
    EXPECT_TRUE(ini.ReadSection("None").empty());
}

} // namespace
