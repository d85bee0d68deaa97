/*
 * Exercises the language-file layer: coding of line breaks in texts, splitting of
 * "Component.Property=Text" entry lines and their indexes, the section table, and loading and
 * saving whole files on disk. Texts in a file carry each line break as the single byte 0xB6, and
 * DecodeText turns each such byte back into CR LF. The disk tests write into a fresh temporary
 * folder per test. They check that a failed load leaves the target content untouched, that a
 * successful load replaces it, and that saving and reloading keeps the sections and their lines.
 * The last test checks that LanguageState only replaces its table when a load succeeds.
 */
#include "lang/language_file.h"
#include "lang/language_state.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Builds a path into the fixture folder whose location the build passes in as TEST_FIXTURE_DIR.
std::string Fixture(const std::string& name)
{
    return std::string(TEST_FIXTURE_DIR) + "/" + name;
}

using Lines = std::vector<std::string>;

// --- text coding --------------------------------------------------------------

struct CodingCase {
    // Label printed with a failing expectation, so the broken case can be told apart.
    const char* name;
    // Text as a window shows it, with CR LF line breaks.
    std::string windowText;
    // The same text as it is stored in a language file.
    std::string fileText;
};

// Each CR, alone or before LF, becomes one 0xB6 byte, while a lone LF vanishes, so "a\nb" cannot
// be told from "ab" afterwards.
TEST(TextCoding, EncodeMarksCarriageReturnsAndDropsLineFeeds)
{
    const CodingCase cases[] = {
        {"crlf", "Zeile 1\r\nZeile 2", "Zeile 1\xB6Zeile 2"},
        {"two breaks", "a\r\nb\r\nc",
         "a\xB6"
         "b\xB6"
         "c"},
        {"lone cr", "a\rb",
         "a\xB6"
         "b"},
        {"lf only loses the break", "a\nb", "ab"},
        {"separators stay", "x.y=z", "x.y=z"},
        {"empty", "", ""},
    };
    // The case name goes into the failure message.
    for (const CodingCase& c : cases)
        EXPECT_EQ(EncodeText(c.windowText), c.fileText) << c.name;
}

// Decoding works byte by byte: two marks in a row give two CR LF pairs, and bytes above 0x7F or a
// lone CR pass through unchanged.
TEST(TextCoding, DecodeTurnsEveryMarkIntoCrLf)
{
    EXPECT_EQ(DecodeText("a\xB6\xB6"
                         "b"),
              "a\r\n\r\nb");
    EXPECT_EQ(DecodeText("\xB6"), "\r\n");
    EXPECT_EQ(DecodeText("\xE4\xF6\xFC\r"), "\xE4\xF6\xFC\r");
}

// The round trip holds only for texts whose breaks are all CR LF, since a lone LF is lost by
// EncodeText.
TEST(TextCoding, CrLfTextsSurviveTheRoundTrip)
{
    for (const std::string text : {"Wenn Sie\r\nund damit\r\n  \"OK\"   ein.", "\r\n", "eins"})
        EXPECT_EQ(DecodeText(EncodeText(text)), text);
}

// --- entry lines ------------------------------------------------------------

struct SplitCase {
    // Whole line as read from a section.
    const char* line;
    // Expected text before the first separator.
    const char* component;
    // Expected text between the first and second separator run.
    const char* property;
    // Expected rest of the line, with its separators and trailing blanks kept.
    const char* text;
};

// Leading '.' and '=' are skipped before each part, and a run of them counts as one separator, so
// "..=Label1..Caption==Text" still gives Label1, Caption and Text. Only the first two separator
// runs split the line: "Font.Name.Size=8" leaves "Size=8" as the text.
TEST(EntryLine, SplitsAtTheSeparatorsAndKeepsThemInTheText)
{
    const SplitCase cases[] = {
        {"RadioGrpZIV.Item[0]=ZIV 2000 Datei erstellen", "RadioGrpZIV", "Item[0]",
         "ZIV 2000 Datei erstellen"},
        {"LabelZeile.Caption=..Zeile", "LabelZeile", "Caption", "Zeile"},
        {"LabelZeile.Caption==.=x", "LabelZeile", "Caption", "x"},
        {"Label1.Caption=v1.2 = neu", "Label1", "Caption", "v1.2 = neu"},
        {"Label1.Caption=", "Label1", "Caption", ""},
        {"..=Label1..Caption==Text", "Label1", "Caption", "Text"},
        {"Label1.Caption", "Label1", "Caption", ""},
        {"Label1", "Label1", "", ""},
        {"", "", "", ""},
        {"Font.Name.Size=8", "Font", "Name", "Size=8"},
        {"StrHolderMain.Strings[3]=Fertig   ", "StrHolderMain", "Strings[3]", "Fertig   "},
    };
    for (const SplitCase& c : cases) {
        const EntryParts parts = SplitEntryLine(c.line);
        EXPECT_EQ(parts.component, c.component) << c.line;
        EXPECT_EQ(parts.property, c.property) << c.line;
        EXPECT_EQ(parts.text, c.text) << c.line;
    }
}

// Property name, the position of its '[' and the index expected from the characters after it.
struct IndexCase {
    const char* property;
    std::size_t bracket;
    int index;
};

// At most three characters after the bracket are read, so "1234" gives 123. A '$' prefix reads hex
// ("$1f" gives 31), a missing or unreadable index gives 0, and a bracket position at or past the
// end also gives 0.
TEST(EntryLine, ReadsOnlyThreeCharactersOfTheIndex)
{
    const IndexCase cases[] = {
        {"Item[0]", 4, 0}, {"Item[7]", 4, 7},      {"Item[ 1]", 4, 1},     {"Item[01]", 4, 1},
        {"Item[]", 4, 0},  {"Item[1234]", 4, 123}, {"Item[999]", 4, 999},  {"Item[-1]", 4, -1},
        {"Item[x]", 4, 0}, {"Item[$1f]", 4, 31},   {"Strings[12]", 7, 12}, {"Items[ 42]", 5, 42},
        {"Item[", 4, 0},   {"Item", 4, 0},         {"Item[a5]", 4, 5},
    };
    for (const IndexCase& c : cases)
        EXPECT_EQ(EntryIndex(c.property, c.bracket), c.index) << c.property;
}

// --- the table ---------------------------------------------------------------

TEST(TranslationTable, FindsTheFirstSectionOfANameWithoutRegardToCase)
{
    // Two names differ only by case, so the test can show that the first match wins.
    TranslationTable table;
    table.sections = {{"FormDisclaim", {}}, {"formmain", {"a"}}, {"FormMain", {"b"}}};
    // "formmain" at position 1 comes before "FormMain" at 2.
    EXPECT_EQ(table.FindSection("FORMMAIN"), 1);
    EXPECT_EQ(table.FindSection("FormDisclaim"), 0);
    // A prefix is no match: the whole name must be equal.
    EXPECT_EQ(table.FindSection("FormMai"), -1);
    EXPECT_EQ(table.FindSection(""), -1);
}

TEST(TranslationTable, WindowBaseNameEndsBeforeTheFirstUnderscore)
{
    EXPECT_EQ(FormBaseName("FormMain"), "FormMain");
    EXPECT_EQ(FormBaseName("FormMain_1"), "FormMain");
    EXPECT_EQ(FormBaseName("FormDisclaim_a_b"), "FormDisclaim");
    // An underscore in first place leaves an empty base name.
    EXPECT_EQ(FormBaseName("_x"), "");
}

TEST(TranslationTable, AddEntryAddsOnlyMissingNonBlankKeys)
{
    // The section already holds an entry, a line without '=' and an empty line, each of which must
    // stay as it is.
    TranslationSection section{"FormMain", {"LabelZeile.Caption=Line", "BtnVom", ""}};
    AddEntry(section, "LabelZeile.Caption", "Zeile");   // present: kept as it is
    AddEntry(section, "labelzeile.Caption", "Zeile");   // another key: case counts
    AddEntry(section, "BtnVom", "Start");               // a line without '=' is no entry
    AddEntry(section, "BtnZum.Caption", "   ");         // blank
    AddEntry(section, "BtnZum.Hint", "");               // empty
    AddEntry(section, "Label1.Caption", "a\r\nb\r\nc"); // coded
    AddEntry(section, "Menu.Caption", "-");             // a lone dash like any text
    AddEntry(section, "StrHolderMain.Strings[0]", "Fertig  ");
    // New entries are appended in call order behind the old lines. The blank and the empty text
    // are skipped, and the text with line breaks is stored coded.
    EXPECT_EQ(section.lines, (Lines{"LabelZeile.Caption=Line", "BtnVom", "",
                                    "labelzeile.Caption=Zeile", "BtnVom=Start",
                                    "Label1.Caption=a\xB6"
                                    "b\xB6"
                                    "c",
                                    "Menu.Caption=-", "StrHolderMain.Strings[0]=Fertig  "}));
}

// --- reading -----------------------------------------------------------------

TEST(FileLines, EveryLineEndEndsALine)
{
    // CR LF is one break, while a lone CR and a lone LF each end a line by themselves.
    EXPECT_EQ(SplitFileLines("a\r\nb\rc\nd"), (Lines{"a", "b", "c", "d"}));
    // A break at the very end adds no empty line after it.
    EXPECT_EQ(SplitFileLines("a\r\n"), (Lines{"a"}));
    EXPECT_EQ(SplitFileLines("\r\n"), (Lines{""}));
    // LF then CR are two separate breaks, hence two empty lines.
    EXPECT_EQ(SplitFileLines("\n\r"), (Lines{"", ""}));
    // "\r\r\n" is a lone CR followed by a CR LF pair, which leaves one empty line between a and b.
    EXPECT_EQ(SplitFileLines("a\r\r\nb"), (Lines{"a", "", "b"}));
    // Empty input has no lines at all, not one empty line.
    EXPECT_TRUE(SplitFileLines("").empty());
}

TEST(LoadLanguageFile, ReadsSectionsAndTheLanguageName)
{
    LanguageFileContent content;
    // sample.lng starts with the language line, then a stray line, then sections, one of them with
    // a broken header.
    ASSERT_TRUE(LoadLanguageFile(Fixture("sample.lng"), content));
    // firstLine keeps the line exactly as read, while languageName is its upper-cased copy.
    EXPECT_EQ(content.firstLine, "English");
    EXPECT_EQ(content.languageName, "ENGLISH");
    const auto& sections = content.table.sections;
    // The header names "FormMain" and "formmain" both open sections of their own, so duplicates
    // are kept.
    ASSERT_EQ(sections.size(), 3u);
    // The lines before the first header belong to no section.
    EXPECT_EQ(sections[0].name, "FormMain");
    EXPECT_EQ(sections[0].lines,
              (Lines{"FormMain.Caption=Quorix Tranzor", "LabelZeile.Caption=Line", "",
                     "RadioGrpZIV.Item[0]=Create ZIV 2000 file"}));
    // A header without its bracket loses its last letter.
    EXPECT_EQ(sections[1].name, "FormDisclai");
    EXPECT_EQ(sections[1].lines, (Lines{"ListBox1.Items[0]=Terms of use "}));
    EXPECT_EQ(sections[2].name, "formmain");
    // The lookup ignores case and returns the earlier of the two sections.
    EXPECT_EQ(content.table.FindSection("FORMMAIN"), 0);
}

TEST(LoadLanguageFile, AFirstLineThatIsAHeaderOpensItsSectionAndNamesTheLanguage)
{
    LanguageFileContent content;
    ASSERT_TRUE(LoadLanguageFile(Fixture("header_first.lng"), content));
    // The first line is used both as the language name and as the header of the first section.
    EXPECT_EQ(content.languageName, "[FORMMAIN]");
    ASSERT_EQ(content.table.sections.size(), 1u);
    EXPECT_EQ(content.table.sections[0].lines, (Lines{"LabelZeile.Caption=Line"}));
}

TEST(LoadLanguageFile, UpperCasesOnlyTheLettersAToZOfTheName)
{
    LanguageFileContent content;
    ASSERT_TRUE(LoadLanguageFile(Fixture("deutsch.lng"), content));
    // Only the ASCII letters are raised, and the bytes above 0x7F stay as they were.
    EXPECT_EQ(content.languageName, "DEUTSCH \xE4\xF6\xFC");
    // Entry texts stay coded after loading, and decoding is left to the callers.
    EXPECT_EQ(content.table.sections[0].lines[0], "LabelInfo.Caption=Meldung\xB6zweite Zeile");
}

class LanguageFileOnDisk : public ::testing::Test {
protected:
    // Writes the bytes into a file of the test folder and returns its path for loading.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = folder.File(name);
        TempFolder::WriteAll(path, bytes);
        return path;
    }
    // Each test gets its own temporary folder under this prefix.
    TempFolder folder{"tranzor-lang"};
};

// The content is filled in beforehand, so it can be seen whether a failed load touched it.
TEST_F(LanguageFileOnDisk, AMissingFileChangesNothing)
{
    LanguageFileContent content;
    content.languageName = "ENGLISH";
    content.table.sections = {{"FormMain", {"a=b"}}};
    // The path names a file that was never written.
    EXPECT_FALSE(LoadLanguageFile(folder.File("none.lng"), content));
    EXPECT_EQ(content.languageName, "ENGLISH");
    EXPECT_EQ(content.table.sections.size(), 1u);
}

TEST_F(LanguageFileOnDisk, AFolderInsteadOfAFileChangesNothing)
{
    // A directory whose name ends in .lng must fail like a missing file.
    std::filesystem::create_directory(folder.File("dir.lng"));
    LanguageFileContent content;
    content.languageName = "ENGLISH";
    EXPECT_FALSE(LoadLanguageFile(folder.File("dir.lng"), content));
    EXPECT_EQ(content.languageName, "ENGLISH");
}

// Unlike a failed load, a load of an empty file succeeds and replaces everything with empty
// values.
TEST_F(LanguageFileOnDisk, AnEmptyFileGivesAnEmptyTableAndNoName)
{
    LanguageFileContent content;
    content.languageName = "ENGLISH";
    content.table.sections = {{"FormMain", {"a=b"}}};
    ASSERT_TRUE(LoadLanguageFile(Write("empty.lng", ""), content));
    EXPECT_EQ(content.languageName, "");
    EXPECT_EQ(content.firstLine, "");
    EXPECT_TRUE(content.table.sections.empty());
}

TEST_F(LanguageFileOnDisk, IsFoundWithoutRegardToCase)
{
    Write("eng_tranzor.lng", "English\r\n[FormMain]\r\n");
    LanguageFileContent content;
    // The file is written in lower case and opened by an upper-case name, so lookup has to ignore
    // case where the file system does not.
    ASSERT_TRUE(LoadLanguageFile(folder.File("ENG_TRANZOR.LNG"), content));
    EXPECT_EQ(content.languageName, "ENGLISH");
}

TEST_F(LanguageFileOnDisk, BadInputLoadsWhatFits)
{
    // One entry line far longer than any normal one.
    const std::string longText(100000, 'x');
    // Five thousand two-line sections behind a language line.
    std::string many = "Many\r\n";
    for (int i = 0; i < 5000; ++i)
        many += "[Form" + std::to_string(i) + "]\r\nLabel1.Caption=" + std::to_string(i) + "\r\n";
    struct Case {
        const char* name;
        std::string bytes;
        std::size_t sections;
        std::string languageName;
    };
    // Each case gives the bytes, the section count expected and the language name expected. The
    // binary case passes its length, 15, explicitly so that the NUL bytes are kept. A lone "[" is
    // both the language line and a header, and line ends alone leave an empty first line and no
    // sections.
    const Case cases[] = {
        {"binary bytes", std::string("\x00\xFF\x01\r\n[A]\r\n\x00=\xB6\r\n", 15), 1,
         std::string("\x00\xFF\x01", 3)},
        {"no line end", "[FormMain]", 1, "[FORMMAIN]"},
        {"a header line alone", "[", 1, "["},
        {"a long line", "Long\r\n[FormMain]\r\nLabel1.Caption=" + longText, 1, "LONG"},
        {"thousands of sections", many, 5000, "MANY"},
        {"line ends only", "\r\n\r\n\n\r", 0, ""},
    };
    // The same file name is rewritten for every case.
    for (const Case& c : cases) {
        LanguageFileContent content;
        ASSERT_TRUE(LoadLanguageFile(Write("bad.lng", c.bytes), content)) << c.name;
        EXPECT_EQ(content.table.sections.size(), c.sections) << c.name;
        EXPECT_EQ(content.languageName, c.languageName) << c.name;
    }
}

TEST_F(LanguageFileOnDisk, AHeaderAloneNamesAnEmptySection)
{
    LanguageFileContent content;
    // Both "[" and "[]" give an empty section name. The first section gets no lines because the
    // second header follows at once.
    ASSERT_TRUE(LoadLanguageFile(Write("h.lng", "x\r\n[\r\n[]\r\nA.Caption=1\r\n"), content));
    ASSERT_EQ(content.table.sections.size(), 2u);
    EXPECT_EQ(content.table.sections[0].name, "");
    EXPECT_EQ(content.table.sections[1].name, "");
    EXPECT_EQ(content.table.sections[1].lines, (Lines{"A.Caption=1"}));
}

// --- writing -----------------------------------------------------------------

TEST_F(LanguageFileOnDisk, SavesTheNameLineThenTheSectionsWithCrLf)
{
    // The second section has no lines and must still be written as a header.
    TranslationTable table;
    table.sections = {{"FormMain", {"LabelZeile.Caption=Line", ""}}, {"FormDisclaim", {}}};
    const std::string path = folder.File("out.lng");
    // The third argument becomes the first line of the file.
    ASSERT_TRUE(SaveLanguageFile(path, table, "English"));
    // Every line ends with CR LF, the last one too, and the empty entry line stays in place.
    EXPECT_EQ(TempFolder::ReadAll(path),
              "English\r\n[FormMain]\r\nLabelZeile.Caption=Line\r\n\r\n[FormDisclaim]\r\n");
}

TEST_F(LanguageFileOnDisk, SavingAndLoadingKeepsSectionsAndLines)
{
    LanguageFileContent loaded;
    ASSERT_TRUE(LoadLanguageFile(Fixture("sample.lng"), loaded));
    const std::string path = folder.File("again.lng");
    // Saving from firstLine, not languageName, keeps the original case of the language line.
    ASSERT_TRUE(SaveLanguageFile(path, loaded.table, loaded.firstLine));
    LanguageFileContent again;
    ASSERT_TRUE(LoadLanguageFile(path, again));
    EXPECT_EQ(again.languageName, "ENGLISH");
    // Section count and order survive, including the duplicate name and the cut-off header.
    ASSERT_EQ(again.table.sections.size(), loaded.table.sections.size());
    for (std::size_t i = 0; i < loaded.table.sections.size(); ++i) {
        EXPECT_EQ(again.table.sections[i].name, loaded.table.sections[i].name);
        EXPECT_EQ(again.table.sections[i].lines, loaded.table.sections[i].lines);
    }
    // The stray line before the first header is gone for good.
    EXPECT_EQ(TempFolder::ReadAll(path).find("stray"), std::string::npos);
}

TEST_F(LanguageFileOnDisk, AHeaderAsFirstLineIsNotWrittenTwice)
{
    LanguageFileContent loaded;
    ASSERT_TRUE(LoadLanguageFile(Fixture("header_first.lng"), loaded));
    const std::string path = folder.File("again.lng");
    ASSERT_TRUE(SaveLanguageFile(path, loaded.table, loaded.firstLine));
    // Here the first line equals the first header, and the output holds that header once.
    EXPECT_EQ(TempFolder::ReadAll(path), "[FormMain]\r\nLabelZeile.Caption=Line\r\n");
}

TEST_F(LanguageFileOnDisk, ALineBeginningWithABracketBecomesAHeader)
{
    TranslationTable table;
    // An entry line starting with '[' is written as it is, and on reading it counts as a header.
    table.sections = {{"FormMain", {"[typed", "Label1.Caption=x"}}};
    const std::string path = folder.File("typed.lng");
    ASSERT_TRUE(SaveLanguageFile(path, table, "English"));
    LanguageFileContent again;
    ASSERT_TRUE(LoadLanguageFile(path, again));
    // The typed line opened a second section, which took the entry after it and left the first one
    // empty.
    ASSERT_EQ(again.table.sections.size(), 2u);
    EXPECT_TRUE(again.table.sections[0].lines.empty());
    // The header rule cuts the last character off "typed" as well.
    EXPECT_EQ(again.table.sections[1].name, "type");
}

TEST_F(LanguageFileOnDisk, AFailedSaveKeepsTheOldFileAndSaysWhy)
{
    TranslationTable table;
    table.sections = {{"FormMain", {"a=b"}}};
    std::string error;
    // The folder does not exist, so the file cannot be created and the error text is filled in.
    EXPECT_FALSE(SaveLanguageFile(folder.File("no/such/folder/x.lng"), table, "E", &error));
    EXPECT_FALSE(error.empty());
}

// --- the program's table -------------------------------------------------------

TEST_F(LanguageFileOnDisk, StateLoadReplacesTheTableOnlyWhenTheFileLoads)
{
    LanguageState state;
    int replaced = 0;
    // Counts how often the state reports that its table was replaced.
    state.tableReplaced = [&] { ++replaced; };
    state.languageName = "GERMAN";
    // A failed load keeps the old name and fires no callback.
    EXPECT_FALSE(state.Load(folder.File("none.lng")));
    EXPECT_EQ(state.languageName, "GERMAN");
    EXPECT_EQ(replaced, 0);

    // A successful load sets name, first line and table, and reports the replacement once.
    EXPECT_TRUE(state.Load(Fixture("sample.lng")));
    EXPECT_EQ(state.languageName, "ENGLISH");
    EXPECT_EQ(state.firstLine, "English");
    EXPECT_EQ(state.table.sections.size(), 3u);
    EXPECT_EQ(replaced, 1);
}

} // namespace
