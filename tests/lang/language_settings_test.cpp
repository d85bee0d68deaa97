/*
 * Exercises the choice, storing and listing of language files for a program. The file names are
 * derived from the program's upper-cased base name. ChooseLanguageFile picks a file from the
 * configured name and the command-line arguments, looking in the program's own folder first and
 * the shared folder second, with the German default file as the fallback. The existence check is
 * passed in, so the choice is tested without touching the disk. The fixture tests use real own and
 * shared folders to check the settings file, language switches by 1-based position, and the
 * listing of both folders into display names and positions kept in the state.
 */
#include "lang/language_listing.h"
#include "lang/language_settings.h"

#include "config/settings.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

TEST(ProgramNames, BaseNameIsTheUpperCaseFileNameCutBeforeExe)
{
    // The base name is the file name after the last '/' or '\', cut before ".exe" in any case and
    // raised to upper case.
    EXPECT_EQ(ProgramBaseName("/opt/tranzor/bin/tranzor"), "TRANZOR");
    EXPECT_EQ(ProgramBaseName("C:\\Programme\\Tranzor.exe"), "TRANZOR");
    // The cut is made at ".Exe" even though more follows after it.
    EXPECT_EQ(ProgramBaseName("tranzor.Exe.bak"), "TRANZOR");
    EXPECT_EQ(ProgramBaseName("app_tests"), "APP_TESTS");
    // The German default is the base name followed by "DEU_.LNG".
    EXPECT_EQ(DefaultLanguageFileName("TRANZOR"), "TRANZORDEU_.LNG");
    // A language code is upper-cased and put in front of the base name.
    EXPECT_EQ(CodedLanguageFileName("eng_", "TRANZOR"), "ENG_TRANZOR.LNG");
}

TEST(ProgramNames, TheLanguageChoiceIsKeptInTheProgramsSettingsFile)
{
    LanguageState state;
    state.programDir = "/home/anna/tranzor/";
    state.programBaseName = "TRANZOR";
    // The language choice has no file of its own and shares the program's settings file.
    EXPECT_EQ(LanguageSettingsPath(state), SettingsFilePath(state.programDir));
}

// --- the choice at start-up ------------------------------------------------------

struct ChoiceCase {
    // Label that also becomes the generated test name.
    const char* name;
    // File name as read from the settings.
    std::string configured;
    // Command-line arguments in the order given.
    Names arguments;
    std::set<std::string> existing; // files that exist
    // Path the choice has to end with.
    std::string expected;
    // Whether a capture switch must be seen.
    bool capture = false;
};

// Own and shared folder paths end in '/', so file names are appended to them directly.
constexpr const char* kOwn = "/p/";
constexpr const char* kShipped = "/s/";
const std::string kOwnEnglish = "/p/ENG_TRANZOR.LNG";
const std::string kShippedEnglish = "/s/ENG_TRANZOR.LNG";
const std::string kOwnGerman = "/p/TRANZORDEU_.LNG";
const std::string kShippedGerman = "/s/TRANZORDEU_.LNG";

class LanguageChoiceTest : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(LanguageChoiceTest, PicksTheFile)
{
    const ChoiceCase& c = GetParam();
    LanguageChoiceInput input{c.configured, c.arguments, kOwn, kShipped, "TRANZOR"};
    const LanguageChoice choice = ChooseLanguageFile(
        input, [&](const std::string& path) { return c.existing.count(path) > 0; });
    EXPECT_EQ(choice.languageFile, c.expected);
    EXPECT_EQ(choice.captureMode, c.capture);
}

const std::set<std::string> kBothEverywhere = {kOwnEnglish, kShippedEnglish, kOwnGerman,
                                               kShippedGerman};
const std::set<std::string> kShippedOnly = {kShippedEnglish, kShippedGerman};

// Each name is tried in the own folder, then in the shared one. A missing name falls back to the
// German file in the same order, and when it exists nowhere the own German path is returned. A
// name holding a '/' or '\' is a full path and is not completed. Among the arguments, a code and a
// -L file replace each other, so the later one wins, and either wins over the settings. "-CL" only
// switches capture on and leaves the file choice alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoiceTest,
    ::testing::Values(
        ChoiceCase{"nothing configured loads the German file", "", {}, kBothEverywhere, kOwnGerman},
        ChoiceCase{"nothing configured, German shipped only", "", {}, kShippedOnly, kShippedGerman},
        ChoiceCase{"a configured name is a name in the program folder",
                   "ENG_TRANZOR.LNG",
                   {},
                   kBothEverywhere,
                   kOwnEnglish},
        ChoiceCase{"a shipped file when the user has none",
                   "ENG_TRANZOR.LNG",
                   {},
                   kShippedOnly,
                   kShippedEnglish},
        ChoiceCase{"a missing file falls back to German",
                   "FRA_TRANZOR.LNG",
                   {},
                   kBothEverywhere,
                   kOwnGerman},
        ChoiceCase{"the shipped German file", "FRA_TRANZOR.LNG", {}, kShippedOnly, kShippedGerman},
        ChoiceCase{"no German file anywhere", "FRA_TRANZOR.LNG", {}, {}, kOwnGerman},
        ChoiceCase{"a full path is used unchanged",
                   "/home/anna/mine.lng",
                   {},
                   {"/home/anna/mine.lng"},
                   "/home/anna/mine.lng"},
        ChoiceCase{"a Windows folder is a folder too",
                   "C:\\Sprachen\\mine.lng",
                   {},
                   {"C:\\Sprachen\\mine.lng"},
                   "C:\\Sprachen\\mine.lng"},
        ChoiceCase{"a missing full path falls back",
                   "/home/anna/mine.lng",
                   {},
                   kShippedOnly,
                   kShippedGerman},
        ChoiceCase{
            "blanks are not completed and name no file", "   ", {}, kBothEverywhere, kOwnGerman},
        ChoiceCase{"a language code", "", {"eng_"}, kBothEverywhere, kOwnEnglish},
        ChoiceCase{
            "a language code for a shipped file", "", {"eng_"}, kShippedOnly, kShippedEnglish},
        ChoiceCase{"a code for which no file exists",
                   "ENG_TRANZOR.LNG",
                   {"fra_"},
                   kBothEverywhere,
                   kOwnGerman},
        ChoiceCase{"the code wins over the settings",
                   "TRANZORDEU_.LNG",
                   {"/E3", "eng_"},
                   kBothEverywhere,
                   kOwnEnglish},
        ChoiceCase{"-L names a file", "", {"-Lmine.lng"}, {"/p/mine.lng"}, "/p/mine.lng"},
        ChoiceCase{"-l in lower case too", "", {"-lmine.lng"}, {"/p/mine.lng"}, "/p/mine.lng"},
        ChoiceCase{"a later -L wins over a code",
                   "",
                   {"eng_", "-Lmine.lng"},
                   {kOwnEnglish, "/p/mine.lng"},
                   "/p/mine.lng"},
        ChoiceCase{"a later code wins over -L",
                   "",
                   {"-Lmine.lng", "eng_"},
                   {kOwnEnglish, "/p/mine.lng"},
                   kOwnEnglish},
        ChoiceCase{"-LANGUAGE names the file ANGUAGE",
                   "ENG_TRANZOR.LNG",
                   {"-LANGUAGE"},
                   kBothEverywhere,
                   kOwnGerman},
        ChoiceCase{"-CL sets capture mode",
                   "ENG_TRANZOR.LNG",
                   {"-CL"},
                   kBothEverywhere,
                   kOwnEnglish,
                   true},
        ChoiceCase{"-cl in lower case too", "", {"-cl"}, kBothEverywhere, kOwnGerman, true},
        ChoiceCase{"other switches change nothing",
                   "",
                   {"/S3", "kunden.dat", "-X"},
                   kBothEverywhere,
                   kOwnGerman}),
    [](const ::testing::TestParamInfo<ChoiceCase>& info) {
        // Test names may hold only letters, digits and underscores, so every other character of
        // the label becomes '_'.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(LanguageChoice, TheFileOfMinusLIsCutTo200Characters)
{
    // One hundred characters longer than the limit.
    const std::string longName(300, 'a');
    std::string seen;
    LanguageChoiceInput input{"", {"-L" + longName}, kOwn, "", "TRANZOR"};
    // Only the first path asked for is kept, which is the cut -L name in the own folder. Returning
    // false makes the choice try its fallbacks, which must not overwrite it.
    ChooseLanguageFile(input, [&](const std::string& path) {
        if (seen.empty())
            seen = path;
        return false;
    });
    // The name is cut to its first 200 characters before the folder is put in front of it.
    EXPECT_EQ(seen, kOwn + longName.substr(0, 200));
}

// --- the settings file and the files ------------------------------------------

class LanguageFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both folders are created in every test, and each test writes only the files it needs.
        std::filesystem::create_directory(folder.File("own"));
        std::filesystem::create_directory(folder.File("shipped"));
        // The trailing '/' is needed because the code appends file names to these paths directly.
        state.programDir = folder.File("own") + "/";
        state.sharedFilesDir = folder.File("shipped") + "/";
        state.programBaseName = "TRANZOR";
    }
    std::string Own(const std::string& name) const { return state.programDir + name; }
    std::string Shipped(const std::string& name) const { return state.sharedFilesDir + name; }
    static void Write(const std::string& path, const std::string& bytes)
    {
        TempFolder::WriteAll(path, bytes);
    }
    // Reads the settings file of the own folder back, to compare it byte by byte.
    std::string Ini() const { return TempFolder::ReadAll(Own("TRANZOR.INI")); }

    TempFolder folder{"tranzor-lang"};
    LanguageState state;
};

TEST_F(LanguageFolders, LoadsTheConfiguredFile)
{
    // The settings name a German language, but the file named by them has a language line of its
    // own.
    Write(Own("TRANZOR.INI"), "[Main]\r\nLanguagefile=ENG_TRANZOR.LNG\r\nLanguage=GERMAN\r\n");
    Write(Shipped("ENG_TRANZOR.LNG"), "English\r\n[FormMain]\r\nLabel1.Caption=Line\r\n");
    int chosen = 0;
    state.languageFileChosen = [&] { ++chosen; };
    // The configured name is missing from the own folder, so the shared copy is loaded.
    LoadLanguageSettings(state);
    EXPECT_EQ(state.languageFile, Shipped("ENG_TRANZOR.LNG"));
    // The name read from the loaded file wins over the Language key.
    EXPECT_EQ(state.languageName, "ENGLISH");
    EXPECT_EQ(state.table.FindSection("FormMain"), 0);
    // The callback for a chosen file fires once per start-up.
    EXPECT_EQ(chosen, 1);
}

TEST_F(LanguageFolders, WithoutAFileTheLanguageNameComesFromTheSettings)
{
    // Section and key names are written in lower case, and they are still found.
    Write(Own("tranzor.ini"), "[main]\r\nlanguagefile=ENG_TRANZOR.LNG\r\nlanguage=ENGLISH\r\n");
    state.table.sections = {{"FormMain", {"kept"}}};
    LoadLanguageSettings(state);
    // No language file exists, so the choice ends at the own German path.
    EXPECT_EQ(state.languageFile, Own("TRANZORDEU_.LNG"));
    EXPECT_EQ(state.languageName, "ENGLISH");
    // The table filled in beforehand stays, because nothing was loaded.
    EXPECT_EQ(state.table.sections.size(), 1u);
}

TEST_F(LanguageFolders, CaptureModeShowsTheEditor)
{
    state.arguments = {"-CL"};
    int shown = 0;
    state.showEditor = [&] { ++shown; };
    // The settings file does not exist here, so only the argument decides.
    LoadLanguageSettings(state);
    EXPECT_TRUE(state.captureMode);
    EXPECT_EQ(shown, 1);
    // Nothing chosen: capture starts from the German file.
    EXPECT_EQ(state.languageFile, Own("TRANZORDEU_.LNG"));
}

TEST_F(LanguageFolders, StoringCreatesTheSettingsFileAndKeepsItsOtherKeys)
{
    state.languageName = "ENGLISH";
    // Without a settings file one is created with a [Main] section holding both keys.
    ASSERT_TRUE(StoreLanguageChoice(state, "ENG_TRANZOR.LNG"));
    EXPECT_EQ(Ini(), "[Main]\r\nLanguagefile=ENG_TRANZOR.LNG\r\nLanguage=ENGLISH\r\n");

    Write(Own("TRANZOR.INI"), "[Main]\r\nComport=3\r\nLanguagefile=x\r\n");
    state.languageName = "GERMAN";
    // The existing Languagefile line is replaced in place, Comport is left alone, and the missing
    // Language key is appended.
    ASSERT_TRUE(StoreLanguageChoice(state, "TRANZORDEU_.LNG"));
    EXPECT_EQ(Ini(), "[Main]\r\nComport=3\r\nLanguagefile=TRANZORDEU_.LNG\r\nLanguage=GERMAN\r\n");
}

TEST_F(LanguageFolders, AFailedStoreNamesTheSettingsFile)
{
    // The folder does not exist, so the settings file cannot be written.
    state.programDir = folder.File("missing") + "/";
    std::string failed;
    EXPECT_FALSE(StoreLanguageChoice(state, "ENG_TRANZOR.LNG", &failed));
    // The failure text names the settings file.
    EXPECT_NE(failed.find("TRANZOR.INI"), std::string::npos);
}

TEST_F(LanguageFolders, ASwitchStoresTheChoiceWithTheNewLanguageName)
{
    Write(Own("TRANZOR.INI"), "[Main]\r\nLanguage=GERMAN\r\n");
    Write(Shipped("ENG_TRANZOR.LNG"), "English\r\n[FormMain]\r\n");
    state.languageName = "GERMAN";
    // Positions are 1-based indexes into this list, as a listing leaves it.
    state.languageFileNames = {"TRANZORDEU_.LNG", "ENG_TRANZOR.LNG"};
    // Position 0 is before the list and 3 is past its end, so neither switches anything.
    EXPECT_FALSE(SwitchLanguageChoice(state, 0));
    EXPECT_FALSE(SwitchLanguageChoice(state, 3));
    EXPECT_EQ(Ini(), "[Main]\r\nLanguage=GERMAN\r\n");

    // Position 2 picks ENG_TRANZOR.LNG, which is found only in the shared folder.
    EXPECT_TRUE(SwitchLanguageChoice(state, 2));
    EXPECT_EQ(state.languageFile, Shipped("ENG_TRANZOR.LNG"));
    EXPECT_EQ(state.languageName, "ENGLISH");
    // The Language key is updated where it stands, and Languagefile, which was missing, is
    // appended after it.
    EXPECT_EQ(Ini(), "[Main]\r\nLanguage=ENGLISH\r\nLanguagefile=ENG_TRANZOR.LNG\r\n");
}

TEST_F(LanguageFolders, ASwitchKeepsTheCommandLineLanguage)
{
    Write(Own("ENG_TRANZOR.LNG"), "English\r\n[FormMain]\r\n");
    Write(Own("TRANZORDEU_.LNG"), "German\r\n[FormMain]\r\n");
    // The code argument still wins over the stored name when the choice is made again after the
    // switch.
    state.arguments = {"eng_"};
    state.languageFileNames = {"TRANZORDEU_.LNG"};
    ASSERT_TRUE(SwitchLanguageChoice(state, 1));
    EXPECT_EQ(state.languageName, "ENGLISH");
    // The settings still store the file that was picked, although the argument decided what was
    // loaded.
    EXPECT_NE(Ini().find("Languagefile=TRANZORDEU_.LNG"), std::string::npos);
}

TEST_F(LanguageFolders, AFailedSwitchStoreIsReportedOnce)
{
    state.programDir = folder.File("missing") + "/";
    state.languageFileNames = {"ENG_TRANZOR.LNG"};
    std::vector<std::string> reports;
    state.choiceNotStored = [&](const std::string& file) { reports.push_back(file); };
    // The switch itself succeeds, and only the storing of the choice fails.
    EXPECT_TRUE(SwitchLanguageChoice(state, 1));
    // The failure reaches the callback once, with the path of the settings file.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("TRANZOR.INI"), std::string::npos);
}

// --- the listing -----------------------------------------------------------------

TEST_F(LanguageFolders, ListsBothFoldersAndTheUsersOwnFileWins)
{
    // The own folder holds a file of its own, a lower-case copy of a shipped name, an empty file
    // and a non-language file.
    Write(Own("b_mine.lng"), "Mine\r\n[FormMain]\r\n");
    Write(Own("eng_tranzor.lng"), "My English\r\n");
    Write(Own("empty.lng"), "");
    Write(Own("notes.txt"), "Not a language\r\n");
    Write(Shipped("ENG_TRANZOR.LNG"), "English\r\n");
    Write(Shipped("TRANZORDEU_.LNG"), "German\r\n");
    Write(Shipped("A_FIRST.LNG"), "First\r\n");
    // A directory ending in .lng must be skipped.
    std::filesystem::create_directory(Shipped("folder.lng"));

    const Names names = ListLanguageFiles(state);
    // Display names are the first lines. The own folder comes first, each folder in name order,
    // and the empty file, the .txt file and the directory are left out. The own eng_tranzor.lng
    // hides the shared ENG_TRANZOR.LNG, whose name differs only by case.
    EXPECT_EQ(names, (Names{"Mine", "My English", "First", "German"}));
    // The file names are kept in the same order, so a position of a display name maps to its file.
    EXPECT_EQ(state.languageFileNames,
              (Names{"b_mine.lng", "eng_tranzor.lng", "A_FIRST.LNG", "TRANZORDEU_.LNG"}));
}

TEST_F(LanguageFolders, ALineOfNothingStillNamesALanguage)
{
    // The file is not empty, so its empty first line is listed as a name.
    Write(Own("blank.lng"), "\r\n[FormMain]\r\n");
    EXPECT_EQ(ListLanguageFiles(state), (Names{""}));
}

TEST_F(LanguageFolders, ListsAtMostOneHundredFilesTheUsersFirst)
{
    for (int i = 0; i < 60; ++i)
        Write(Own("own" + std::to_string(100 + i) + ".lng"), "Own " + std::to_string(i));
    for (int i = 0; i < 60; ++i)
        Write(Shipped("shipped" + std::to_string(100 + i) + ".lng"), "Shipped");
    const Names names = ListLanguageFiles(state);
    // The 60 own files fill the first places and the shared ones take the 40 left.
    ASSERT_EQ(names.size(), 100u);
    ASSERT_EQ(state.languageFileNames.size(), 100u);
    EXPECT_EQ(names.front(), "Own 0");
    EXPECT_EQ(state.languageFileNames[59], "own159.lng");
    // The last place goes to the fortieth shared file, numbered 139.
    EXPECT_EQ(state.languageFileNames[99], "shipped139.lng");
}

TEST_F(LanguageFolders, AnotherListingReplacesThePositions)
{
    Write(Own("a.lng"), "A\r\n");
    state.languageFileNames = {"old.lng", "older.lng"};
    ListLanguageFiles(state);
    // A listing clears the old positions instead of adding to them.
    EXPECT_EQ(state.languageFileNames, (Names{"a.lng"}));
}

} // namespace
