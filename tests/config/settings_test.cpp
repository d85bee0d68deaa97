/*
 * Tests the settings layer over IniFile. LoadSettingsFile reads Main into a Settings value, using
 * first-start defaults for absent keys. SaveSettingsFile writes a fixed set of keys and leaves
 * every other byte alone, and SaveDisclaimFile writes Disclaim by itself. TempDirTest's Path,
 * Entries, ReadAll and WriteAll work in a test folder, so each test can also check which files
 * exist afterwards. Failed writes throw ConfigWriteError and leave the old file as it was.
 */
#include "config/config_write_error.h"
#include "config/ini_file.h"
#include "config/settings.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

namespace {

// The macro names the folder holding hand_edited.ini and hand_edited_saved.ini.
const std::string kFixtures = TEST_FIXTURE_DIR;

// Every field, so a failure names the key that differs.
void ExpectSettings(const Settings& a, const Settings& b)
{
    EXPECT_EQ(a.Comport, b.Comport);
    EXPECT_EQ(a.Trennzeichen, b.Trennzeichen);
    EXPECT_EQ(a.Delimter, b.Delimter);
    EXPECT_EQ(a.Dezipunkt, b.Dezipunkt);
    EXPECT_EQ(a.Diag, b.Diag);
    EXPECT_EQ(a.Diagnose, b.Diagnose);
    EXPECT_EQ(a.Protokoll, b.Protokoll);
    EXPECT_EQ(a.BrennInName, b.BrennInName);
    EXPECT_EQ(a.Max, b.Max);
    EXPECT_EQ(a.TDATIME, b.TDATIME);
    EXPECT_EQ(a.Disclaim, b.Disclaim);
    EXPECT_EQ(a.TrennzeichenVom, b.TrennzeichenVom);
    EXPECT_EQ(a.AutoEnde, b.AutoEnde);
    EXPECT_EQ(a.WinChim, b.WinChim);
}

// The settings a user would find on a first start.
Settings FirstStart()
{
    Settings s;
    s.Comport = 1;
    s.Trennzeichen = 2; // Semikolon
    s.Delimter = 0;     // kein
    s.Dezipunkt = 1;    // Komma
    s.Diag = false;
    s.Diagnose = "Diagf";
    s.Protokoll = 1; // csv Datei erstellen
    s.BrennInName = false;
    s.Max = false;
    s.TDATIME = 0;
    s.Disclaim = false;
    s.TrennzeichenVom = true;
    s.AutoEnde = false;
    s.WinChim = false;
    return s;
}

// What the user set on the page before saving over the hand-edited file.
Settings EditedOnPage()
{
    Settings s = FirstStart();
    s.Comport = 2;
    s.Trennzeichen = 0;
    s.Delimter = 1;
    s.Dezipunkt = 0;
    s.Diag = true;
    s.Diagnose = " Kunde ";
    s.Protokoll = 0;
    s.BrennInName = true;
    s.Max = true;
    s.TrennzeichenVom = false;
    s.AutoEnde = true;
    // Never written by a save, whatever the page holds.
    s.TDATIME = 1;
    s.WinChim = false;
    s.Disclaim = false;
    return s;
}

class SettingsFile : public TempDirTest {};

// A missing file loads as FirstStart, and loading creates no file.
TEST_F(SettingsFile, NoFileGivesTheFirstStartValuesAndCreatesNothing)
{
    ExpectSettings(LoadSettingsFile(Path("TRANZOR.INI")), FirstStart());
    EXPECT_TRUE(Entries().empty());
}

TEST_F(SettingsFile, HandEditedFileLoadsFirstOccurrencesAndRawValues)
{
    WriteAll(Path("TRANZOR.INI"), ReadAll(kFixtures + "/hand_edited.ini"));
    const Settings s = LoadSettingsFile(Path("TRANZOR.INI"));
    Settings expected = FirstStart();
    expected.Comport = 4;
    expected.Trennzeichen = 1;     // the first of two
    expected.Diagnose = " Kunde "; // quoted, blanks shown as they are
    expected.Protokoll = 7;        // raw; the page selects item 1
    expected.TDATIME = 250;
    expected.WinChim = true;
    expected.Disclaim = true;
    ExpectSettings(s, expected);
}

TEST_F(SettingsFile, SaveChangesNothingButTheWrittenKeys)
{
    // Lower-case name on disk: the save must land in it, not beside it.
    WriteAll(Path("tranzor.ini"), ReadAll(kFixtures + "/hand_edited.ini"));
    const std::string expected = ReadAll(kFixtures + "/hand_edited_saved.ini");
    ASSERT_FALSE(expected.empty());

    // Three saves in a row must give identical bytes. SettingsFilePath spells the name
    // TRANZOR.INI, yet the save must reach the lower-case file, so only tranzor.ini is left.
    for (int save = 1; save <= 3; ++save) {
        SaveSettingsFile(SettingsFilePath(dir_.string() + "/"), EditedOnPage());
        EXPECT_EQ(ReadAll(Path("tranzor.ini")), expected) << "after save " << save;
    }
    EXPECT_EQ(Entries(), std::vector<std::string>{"tranzor.ini"});

    // Hand-edited keys the page never saves keep their values.
    const IniFile ini = IniFile::Load(Path("TRANZOR.INI"));
    EXPECT_EQ(ini.ReadInteger("Main", "TDATIME", 0), 250);
    EXPECT_TRUE(ini.ReadBool("Main", "WinChim", false));
    EXPECT_TRUE(ini.ReadBool("Main", "Disclaim", false));
    EXPECT_EQ(ini.ReadString("Main", "Languagefile", ""), "ENG_TRANZOR.LNG");
    EXPECT_EQ(ini.ReadString("Main", "Language", ""), "ENGLISH");
}

TEST_F(SettingsFile, SavingWhatWasLoadedLeavesACanonicalFileUnchanged)
{
    // Every saved key is already present with the same spelling and value, so in-place replacement
    // reproduces the exact bytes.
    const std::string file = "[Main]\r\nComport=3\r\nTrennzeichen=4\r\nDelimter=2\r\n"
                             "Dezipunkt=0\r\nDiag=1\r\nDiagnose=Kunde\r\nProtokoll=0\r\n"
                             "BrennInName=1\r\nMax=1\r\nTDATIME=20\r\nDisclaim=1\r\n"
                             "TrennzeichenVom=0\r\nAutoEnde=1\r\nWinChim=1\r\n";
    WriteAll(Path("TRANZOR.INI"), file);
    SaveSettingsFile(Path("TRANZOR.INI"), LoadSettingsFile(Path("TRANZOR.INI")));
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI")), file);
}

// A new file gets CR LF line ends, one Main section and only the saved keys in save order.
// TDATIME, Disclaim and WinChim are absent.
TEST_F(SettingsFile, NewFileHoldsExactlyTheSavedKeysInOrder)
{
    SaveSettingsFile(Path("TRANZOR.INI"), FirstStart());
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI")),
              "[Main]\r\nComport=1\r\nTrennzeichen=2\r\nDelimter=0\r\nDezipunkt=1\r\n"
              "Diag=0\r\nDiagnose=Diagf\r\nProtokoll=1\r\nBrennInName=0\r\nMax=0\r\n"
              "TrennzeichenVom=1\r\nAutoEnde=0\r\n");
    ExpectSettings(LoadSettingsFile(Path("TRANZOR.INI")), FirstStart());
    EXPECT_EQ(Entries(), std::vector<std::string>{"TRANZOR.INI"});
}

// Diagnose is trimmed before it is written, so its value never needs quotes, and all blanks become
// an empty value. Searching between CR LFs checks the whole line.
TEST_F(SettingsFile, DiagnoseIsSavedWithoutBlanksAtItsEnds)
{
    const struct {
        const char* shown;
        const char* line;
    } cases[] = {
        {"  Kunde  ", "Diagnose=Kunde"},
        {"Kunde 1 ", "Diagnose=Kunde 1"},
        {"   ", "Diagnose="},
        {"Diagf", "Diagnose=Diagf"},
    };
    for (const auto& c : cases) {
        Settings s = FirstStart();
        s.Diagnose = c.shown;
        IniFile ini;
        SaveSettings(ini, s);
        EXPECT_NE(ini.Bytes().find(std::string("\r\n") + c.line + "\r\n"), std::string::npos)
            << "shown '" << c.shown << "'";
    }
}

// Without a Main section, loading gives defaults. The save appends a blank line and a new Main
// section after the untouched original bytes.
TEST_F(SettingsFile, MissingMainSectionReadsDefaultsAndIsAppended)
{
    const std::string file = "; kein Main\r\n[Ports]\r\nCOM2=/dev/ttyS7\r\n";
    WriteAll(Path("TRANZOR.INI"), file);
    ExpectSettings(LoadSettingsFile(Path("TRANZOR.INI")), FirstStart());
    SaveSettingsFile(Path("TRANZOR.INI"), FirstStart());
    const std::string saved = ReadAll(Path("TRANZOR.INI"));
    EXPECT_EQ(saved.substr(0, file.size()), file);
    EXPECT_EQ(saved.substr(file.size(), 10), "\r\n[Main]\r\n");
}

TEST_F(SettingsFile, GarbageAndBinaryFileLoadsDefaultsAndSurvivesASave)
{
    std::string garbage;
    // Because 131 is odd, (i * 131 + 7) % 256 runs through every byte value in each 256 steps.
    // Swapping '[' for 'x' keeps any line from being a section header.
    for (int i = 0; i < 3000; ++i)
        garbage += static_cast<char>((i * 131 + 7) % 256 == '[' ? 'x' : (i * 131 + 7) % 256);
    garbage += "\r\nnothing useful here\r\n==\r\n";
    WriteAll(Path("TRANZOR.INI"), garbage);
    ExpectSettings(LoadSettingsFile(Path("TRANZOR.INI")), FirstStart());

    SaveSettingsFile(Path("TRANZOR.INI"), EditedOnPage());
    const std::string saved = ReadAll(Path("TRANZOR.INI"));
    EXPECT_EQ(saved.substr(0, garbage.size()), garbage);
    // Diagnose is stored trimmed, and TDATIME reloads as 0 because the save does not write it.
    Settings expected = EditedOnPage();
    expected.Diagnose = "Kunde";
    expected.TDATIME = 0;
    ExpectSettings(LoadSettingsFile(Path("TRANZOR.INI")), expected);
}

// A TDATIME of 100000 'D's is not a number, so it loads as 0. The save does not write TDATIME, so
// that text survives while Diagnose is replaced.
TEST_F(SettingsFile, VeryLongValueLoadsWholeAndIsReplacedBySave)
{
    const std::string longName(100000, 'D');
    WriteAll(Path("TRANZOR.INI"),
             "[Main]\r\nDiagnose=" + longName + "\r\nTDATIME=" + longName + "\r\n");
    Settings s = LoadSettingsFile(Path("TRANZOR.INI"));
    EXPECT_EQ(s.Diagnose, longName);
    EXPECT_EQ(s.TDATIME, 0); // not a number
    s.Diagnose = "Diagf";
    SaveSettingsFile(Path("TRANZOR.INI"), s);
    const IniFile ini = IniFile::Load(Path("TRANZOR.INI"));
    EXPECT_EQ(ini.ReadString("Main", "Diagnose", ""), "Diagf");
    EXPECT_EQ(ini.ReadString("Main", "TDATIME", ""), longName);
}

// The value read is limited to 0 to 10000. Text that fails integer parsing, including values past
// 32-bit int, gives 0. The second FromBytes argument gives the document a file name.
TEST(SettingsPortDelay, TdatimeIsClampedToTenSecondsWhenRead)
{
    const struct {
        const char* text;
        int delay;
    } cases[] = {
        {"-1", 0},
        {"-2147483648", 0},
        {"0", 0},
        {"250", 250},
        {" 300 ", 300},
        {"9999", 9999},
        {"10000", 10000},
        {"10001", 10000},
        {"2147483647", 10000}, // would be 25 days before every port open
        {"2147483648", 0},     // no longer an integer: the default
        {"zwei", 0},
        {"1e3", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        const IniFile ini =
            IniFile::FromBytes(std::string("[Main]\r\nTDATIME=") + c.text + "\r\n", "TRANZOR.INI");
        EXPECT_EQ(LoadSettings(ini).TDATIME, c.delay) << "TDATIME=" << c.text;
    }
}

// The save leaves TDATIME alone, so the unclamped text stays on disk and reloads clamped to
// kMaxPortDelayMs.
TEST_F(SettingsFile, SaveKeepsTheHandWrittenDelayWhichLoadsClampedAgain)
{
    const std::string file = "[Main]\r\nTDATIME=2147483647\r\n";
    WriteAll(Path("TRANZOR.INI"), file);
    Settings s = LoadSettingsFile(Path("TRANZOR.INI"));
    EXPECT_EQ(s.TDATIME, kMaxPortDelayMs);
    SaveSettingsFile(Path("TRANZOR.INI"), s);
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI")).substr(0, file.size()), file);
    EXPECT_EQ(LoadSettingsFile(Path("TRANZOR.INI")).TDATIME, kMaxPortDelayMs);
}

// The first key in any case supplies the value and receives the write, keeping its spelling
// COMPORT. The duplicate comport stays, and no Comport line is added. The 33 bytes end in "Tre",
// the start of the next appended key.
TEST_F(SettingsFile, NamesInOtherCaseAndDuplicatesAreReplacedNotAdded)
{
    WriteAll(Path("TRANZOR.INI"), "[MAIN]\r\nCOMPORT=5\r\ncomport=6\r\n");
    Settings s = LoadSettingsFile(Path("TRANZOR.INI"));
    EXPECT_EQ(s.Comport, 5);
    s.Comport = 2;
    SaveSettingsFile(Path("TRANZOR.INI"), s);
    const std::string saved = ReadAll(Path("TRANZOR.INI"));
    EXPECT_EQ(saved.substr(0, 33), "[MAIN]\r\nCOMPORT=2\r\ncomport=6\r\nTre");
    EXPECT_EQ(saved.find("Comport"), std::string::npos);
}

// SaveDisclaimFile writes only Disclaim, and a later settings save keeps it. On the fixture, it
// changes only the value in the Disclaim line.
TEST_F(SettingsFile, DisclaimIsWrittenAloneAndKeptBySettingsSaves)
{
    SaveDisclaimFile(Path("TRANZOR.INI"), true);
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI")), "[Main]\r\nDisclaim=1\r\n");
    SaveSettingsFile(Path("TRANZOR.INI"), FirstStart());
    EXPECT_TRUE(LoadSettingsFile(Path("TRANZOR.INI")).Disclaim);

    WriteAll(Path("TRANZOR.INI"), ReadAll(kFixtures + "/hand_edited.ini"));
    SaveDisclaimFile(Path("TRANZOR.INI"), false);
    std::string expected = ReadAll(kFixtures + "/hand_edited.ini");
    expected.replace(expected.find("Disclaim=1"), 10, "Disclaim=0");
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI")), expected);
}

TEST_F(SettingsFile, WriteFailureNamesTheFileAndWritesNothing)
{
    // The parent folder is missing, so the error carries the path as given plus a non-empty
    // reason, and nothing is created.
    const std::string inMissingFolder = Path("no-such-folder/TRANZOR.INI");
    try {
        SaveSettingsFile(inMissingFolder, FirstStart());
        FAIL() << "no error";
    } catch (const ConfigWriteError& e) {
        EXPECT_EQ(e.FileName(), inMissingFolder);
        EXPECT_FALSE(e.Reason().empty()) << "the reason is kept for the log";
    }
    EXPECT_TRUE(Entries().empty());
}

// A folder in the file's place loads as defaults, and both kinds of save throw. The folder and its
// contents survive, and Entries shows no temporary file left behind.
TEST_F(SettingsFile, FolderInPlaceOfTheFileIsNeitherReadNorReplaced)
{
    std::filesystem::create_directory(Path("TRANZOR.INI"));
    WriteAll(Path("TRANZOR.INI/keep"), "x");
    ExpectSettings(LoadSettingsFile(Path("TRANZOR.INI")), FirstStart());
    EXPECT_THROW(SaveSettingsFile(Path("TRANZOR.INI"), FirstStart()), ConfigWriteError);
    EXPECT_THROW(SaveDisclaimFile(Path("TRANZOR.INI"), true), ConfigWriteError);
    EXPECT_TRUE(std::filesystem::is_directory(Path("TRANZOR.INI")));
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI/keep")), "x");
    EXPECT_EQ(Entries(), std::vector<std::string>{"TRANZOR.INI"}); // no temporary file left
}

TEST_F(SettingsFile, FailedWriteLeavesTheOldFileWhole)
{
    // The document belongs to a file that can be read; writing it elsewhere fails.
    const std::string original = ReadAll(kFixtures + "/hand_edited.ini");
    WriteAll(Path("TRANZOR.INI"), original);
    // The document's own path points into a missing folder, so Save throws while the real file
    // keeps its bytes.
    IniFile ini = IniFile::FromBytes(original, Path("gone/TRANZOR.INI"));
    SaveSettings(ini, EditedOnPage());
    EXPECT_THROW(ini.Save(), ConfigWriteError);
    EXPECT_EQ(ReadAll(Path("TRANZOR.INI")), original);
    EXPECT_EQ(Entries(), std::vector<std::string>{"TRANZOR.INI"});
}

TEST(SettingsFilePath, JoinsProgramDirAndName)
{
    // Whether or not the folder ends in a slash, exactly one separator joins it to the name.
    EXPECT_EQ(SettingsFilePath("/opt/tranzor/"), "/opt/tranzor/TRANZOR.INI");
    EXPECT_EQ(SettingsFilePath("/opt/tranzor"), "/opt/tranzor/TRANZOR.INI");
}

// ListItem returns the index only when it lies in 0 to count - 1, so the cases imply counts of 5,
// 3 and 2. ProtokollItem maps 0 to item 0, any positive value to item 1 and negatives to nothing.
TEST(SettingsItems, OutOfRangeIndexesSelectNothing)
{
    const struct {
        int index, count;
        std::optional<int> item;
    } lists[] = {
        {0, kTrennzeichenItems, 0},   {4, kTrennzeichenItems, 4}, {5, kTrennzeichenItems, {}},
        {-1, kTrennzeichenItems, {}}, {2, kDelimterItems, 2},     {3, kDelimterItems, {}},
        {1, kDezipunktItems, 1},      {2, kDezipunktItems, {}},
    };
    for (const auto& c : lists)
        EXPECT_EQ(ListItem(c.index, c.count), c.item) << c.index << " of " << c.count;

    const struct {
        int value;
        std::optional<int> item;
    } protokoll[] = {{0, 0}, {1, 1}, {2, 1}, {2147483647, 1}, {-1, {}}, {-2147483647 - 1, {}}};
    for (const auto& c : protokoll)
        EXPECT_EQ(ProtokollItem(c.value), c.item) << c.value;
}

} // namespace
