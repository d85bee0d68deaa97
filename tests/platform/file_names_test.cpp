// File names are CP1252 text inside the program and UTF-8 on the disk; the
// platform functions convert where they touch the file system, and resolve
// each part of a path without regard to letter case.
#include "platform/file_io.h"
#include "platform/native_path.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// CP1252 "Übung" and the UTF-8 spelling the file manager shows.
const std::string kUebungText = "\xDC"
                                "bung";
// Holds the bytes the file system stores for that name, so it can be compared directly with
// directory listings.
const std::string kUebungOnDisk = "Übung";

// One temporary folder per test. OnDisk and MakeOnDisk work with raw native names through
// std::filesystem, not through the functions under test, so each test can see exactly what those
// functions did on the disk.
class FileNames : public testing::Test {
protected:
    // The folder's path is plain ASCII, the same in both spellings.
    std::string Dir() const { return folder_.Path().string() + "/"; }
    // Every entry of the folder as the file system spells it.
    std::set<std::string> OnDisk(const std::string& sub = {}) const
    {
        // The set makes comparisons independent of the order in which the directory is listed.
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_.Path() / sub))
            names.insert(entry.path().filename().string());
        return names;
    }
    // nativeName goes straight to the file system unconverted, so a name that is not UTF-8 is
    // created as those exact bytes.
    void MakeOnDisk(const std::string& nativeName, const std::string& bytes) const
    {
        TempFolder::WriteAll(folder_.File(nativeName), bytes);
    }

    TempFolder folder_;
};

// The CP1252 umlaut bytes become two-byte UTF-8 sequences on the way out, and TextFromNativePath
// reverses that; slashes and ASCII stay as they are.
TEST(NativePath, Cp1252TextAndUtf8SpellingMapBothWays)
{
    EXPECT_EQ(NativePath("/home/j\xFCrgen/" + kUebungText + ".DAT"),
              "/home/jürgen/" + kUebungOnDisk + ".DAT");
    EXPECT_EQ(TextFromNativePath("/home/jürgen/" + kUebungOnDisk + ".DAT"),
              "/home/j\xFCrgen/" + kUebungText + ".DAT");
}

struct SpellingCase {
    const char* name;
    std::string native; // as the file system has it
    std::string text;   // CP1252 path text
};

// What CP1252 cannot spell is escaped (0x81 + six hex digits of the code
// point, 0x8D + two hex digits of a byte that is not UTF-8) and comes back to
// exactly the bytes of the disk.
const SpellingCase kSpellingCases[] = {
    {"Polish letters", "/tmp/Łódź",
     "/tmp/\x81"
     "000141"
     "\xF3"
     "d\x81"
     "00017A"},
    {"CJK", "/tmp/東京/a",
     "/tmp/\x81"
     "006771"
     "\x81"
     "004EAC"
     "/a"},
    {"Latin-1 letter CP1252 has", "/tmp/Müller", "/tmp/M\xFCller"},
    {"euro sign", "/tmp/€", "/tmp/\x80"},
    {"outside the basic plane", "/tmp/\U0001F600.DAT",
     "/tmp/\x81"
     "01F600.DAT"},
    {"hex digit after an escape", "東1F.dat",
     "\x81"
     "0067711F.dat"},
    {"raw byte 0xFF", "/tmp/\xFF",
     "/tmp/\x8D"
     "FF"},
    {"Latin-1 byte, not UTF-8", "M\xFCller",
     "M\x8D"
     "FCller"},
    {"cut sequence at the end", "a\xE6\x9D",
     "a\x8D"
     "E6\x8D"
     "9D"},
    {"cut sequence before ASCII",
     "\xE6\x9D"
     "b",
     "\x8D"
     "E6\x8D"
     "9Db"},
    {"overlong slash", "\xC0\xAF",
     "\x8D"
     "C0\x8D"
     "AF"},
    {"encoded surrogate", "\xED\xA0\x80",
     "\x8D"
     "ED\x8D"
     "A0\x8D"
     "80"},
    // The characters of the escape bytes themselves, so no text is read as
    // an escape it was not.
    {"U+0081 followed by digits",
     "\xC2\x81"
     "000041",
     "\x81"
     "000081"
     "000041"},
    {"U+008D", "\xC2\x8D",
     "\x81"
     "00008D"},
    {"other undefined bytes stay", "\xC2\x8F\xC2\x90\xC2\x9D", "\x8F\x90\x9D"},
};

TEST(NativePath, EveryNameTheSystemGivesComesBackToItsExactBytes)
{
    for (const SpellingCase& c : kSpellingCases) {
        EXPECT_EQ(TextFromNativePath(c.native), c.text) << c.name;
        EXPECT_EQ(NativePath(c.text), c.native) << c.name;
        // HasTextSpelling must hold for every case, escaped ones included, since each native name
        // here has a text that maps back to it.
        EXPECT_TRUE(HasTextSpelling(c.native)) << c.name;
    }
}

// Tries all 65536 pairs of a byte and the byte after it, followed by x so that a lead byte never
// ends the string. The first pair that does not come back byte for byte stops the test.
TEST(NativePath, EveryByteAndEveryByteAfterAnyLeadRoundTrips)
{
    for (int lead = 0; lead < 256; ++lead) {
        for (int next = 0; next < 256; ++next) {
            const std::string native{static_cast<char>(lead), static_cast<char>(next), 'x'};
            ASSERT_EQ(NativePath(TextFromNativePath(native)), native) << lead << " " << next;
        }
    }
}

// A lead byte without a well-formed escape after it is the CP1252 byte it is
// (U+0081 or U+008D on the disk), and the rest ordinary text.
TEST(NativePath, LeadByteWithoutAWellFormedEscapeIsItsCharacter)
{
    // Text that starts with 0x81 or 0x8D but is no well-formed escape. NativePath must write the
    // lead byte as the UTF-8 of U+0081 or U+008D and copy the rest. The rejected forms include too
    // few digits, lower-case digits, the slash code point, a surrogate, a code point past
    // U+10FFFF, a raw-byte escape of the slash and a cut-off one.
    const struct {
        const char* name;
        std::string text;
        std::string native;
    } cases[] = {
        {"letters after the lead", "\x81xyz", "\xC2\x81xyz"},
        {"too few digits",
         "a\x81"
         "0141",
         "a\xC2\x81"
         "0141"},
        {"lower-case digits",
         "\x81"
         "00017a",
         "\xC2\x81"
         "00017a"},
        {"ASCII code point would hide a slash",
         "\x81"
         "00002F",
         "\xC2\x81"
         "00002F"},
        {"surrogate",
         "\x81"
         "00D800",
         "\xC2\x81"
         "00D800"},
        {"beyond Unicode",
         "\x81"
         "110000",
         "\xC2\x81"
         "110000"},
        {"raw byte escape of an ASCII byte",
         "\x8D"
         "2F",
         "\xC2\x8D"
         "2F"},
        {"raw byte escape cut off",
         "\x8D"
         "F",
         "\xC2\x8D"
         "F"},
    };
    // Only NativePath is checked. Reading these native names back gives the escaped form instead:
    // \xC2\x81 followed by 000041 reads as 0x81 000081 000041, not as the text given here.
    for (const auto& c : cases)
        EXPECT_EQ(NativePath(c.text), c.native) << c.name;
}

TEST_F(FileNames, Cp1252NameIsCreatedAsUtf8OnDisk)
{
    std::string why;
    // why receives the failure reason and is streamed out only when the assertion fails.
    ASSERT_TRUE(WriteFileAtomically(Dir() + kUebungText + ".DAT", "data", &why)) << why;
    // The single entry shows that the file exists under its UTF-8 name and nothing else, such as a
    // copy spelled in CP1252, is left beside it.
    EXPECT_EQ(OnDisk(), std::set<std::string>{kUebungOnDisk + ".DAT"});
    EXPECT_EQ(TempFolder::ReadAll(folder_.File(kUebungOnDisk + ".DAT")), "data");
}

TEST_F(FileNames, Utf8NameOnDiskIsFoundByItsCp1252Text)
{
    MakeOnDisk(kUebungOnDisk + ".DAT", "from the office");
    const std::string path = Dir() + kUebungText + ".DAT";
    // ResolvePath returns CP1252 text, so an existing name that differs only in encoding resolves
    // to exactly the text it was given.
    EXPECT_EQ(ResolvePath(path), path);
    EXPECT_TRUE(FileExists(path));
    EXPECT_EQ(PathKindOf(path), PathKind::File);
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, "from the office");
    // ListFiles reports the UTF-8 name as CP1252 text, the same form the other calls here accept.
    EXPECT_EQ(ListFiles(Dir()), std::vector<std::string>{kUebungText + ".DAT"});
}

TEST_F(FileNames, FolderWithUmlautIsCreatedAndWrittenInto)
{
    // Both folder levels are CP1252 text with umlauts, and CreateFolders must create each of them
    // under its UTF-8 name.
    const std::string folder = Dir() + "B\xFCro/" + kUebungText;
    ASSERT_TRUE(CreateFolders(folder));
    EXPECT_EQ(PathKindOf(folder), PathKind::Folder);
    EXPECT_TRUE(fs::is_directory(folder_.Path() / "Büro" / kUebungOnDisk));
    ASSERT_TRUE(WriteFileAtomically(folder + "/VOM.DAT", "x"));
    EXPECT_EQ(TempFolder::ReadAll(folder_.File("Büro/" + kUebungOnDisk + "/VOM.DAT")), "x");
    EXPECT_TRUE(CreateFolders(folder)) << "a folder that exists is no failure";
}

struct ResolveCase {
    const char* name;
    std::vector<std::string> onDisk; // UTF-8, as the file system has them
    std::string given;               // CP1252, relative to the folder
    std::string expected;            // CP1252, relative to the folder
};

// Each part of the path is looked up in turn. An exact match wins; otherwise the case-folded match
// that sorts first by bytes is taken; otherwise the caller's spelling is kept for that part and
// the parts after it.
TEST_F(FileNames, EachPartMatchedExactlyFirstThenWithoutRegardToCase)
{
    // Folding covers CP1252 letters beyond ASCII but turns no letter into two. A native name that
    // is not UTF-8 is compared through its escaped text, so '?' does not match it. Backslashes
    // become slashes, and . and .. are kept as written.
    const ResolveCase cases[] = {
        {"exact name wins over another case", {"vom.dat", "Vom.Dat"}, "vom.dat", "vom.dat"},
        {"exact name wins, upper case", {"vom.dat", "Vom.Dat"}, "Vom.Dat", "Vom.Dat"},
        {"no exact name: first variant in byte order",
         {"vom.dat", "Vom.Dat"},
         "VOM.DAT",
         "Vom.Dat"},
        {"other case found", {"tranzor.ini"}, "TRANZOR.INI", "tranzor.ini"},
        {"missing file keeps the caller's spelling", {"vom.dat"}, "out.dat", "out.dat"},
        {"missing upper-case file keeps its spelling", {}, "OUT.DAT", "OUT.DAT"},
        {"umlaut in other case",
         {"übung.dat"},
         "\xDC"
         "BUNG.DAT",
         "\xFC"
         "bung.dat"},
        {"accented capital folds too", {"café.dat"}, "CAF\xC9.DAT", "caf\xE9.dat"},
        {"s caron and Y diaeresis fold", {"šÿ.dat"}, "\x8A\x9F.DAT", "\x9A\xFF.dat"},
        {"sharp s is not SS", {"straße.dat"}, "STRASSE.DAT", "STRASSE.DAT"},
        {"a name that is not UTF-8 is no match for '?'",
         {"M\xFCller.dat"},
         "M?LLER.DAT",
         "M?LLER.DAT"},
        {"escaped name in another case",
         {"東a.dat"},
         "\x81"
         "006771A.DAT",
         "\x81"
         "006771a.dat"},
        {"escaped byte in another case",
         {"M\xFCller.dat"},
         "M\x8D"
         "FCLLER.DAT",
         "M\x8D"
         "FCller.dat"},
        {"backslashes separate folders", {"sub/Inner.Dat"}, "SUB\\INNER.DAT", "sub/Inner.Dat"},
        {"missing folder kept, file after it too", {}, "Neu\\Out.dat", "Neu/Out.dat"},
        {"dot and dot-dot kept", {"sub/a.dat"}, "SUB/./../SUB/A.DAT", "sub/./../sub/a.dat"},
    };
    for (const ResolveCase& c : cases) {
        // A fresh folder per case, so each case sees only its own onDisk names; the fixture's
        // folder_ is not used here.
        TempFolder folder;
        for (const std::string& name : c.onDisk) {
            const fs::path path = folder.Path() / name;
            // Creates the parent folders for entries such as sub/Inner.Dat; each file holds its
            // own name as content.
            fs::create_directories(path.parent_path());
            TempFolder::WriteAll(path.string(), name);
        }
        const std::string dir = folder.Path().string() + "/";
        // The folder prefix is plain ASCII and passes through unchanged, so only the part after it
        // is under test.
        EXPECT_EQ(ResolvePath(dir + c.given), dir + c.expected) << c.name;
    }
}

TEST_F(FileNames, ReadAndWriteUseTheExactNameWhenTwoCaseVariantsExist)
{
    MakeOnDisk("vom.dat", "lower");
    MakeOnDisk("Vom.Dat", "mixed");
    std::string bytes;
    ASSERT_TRUE(ReadFileBytes(Dir() + "vom.dat", bytes));
    EXPECT_EQ(bytes, "lower");
    // Writing by the exact mixed-case name must replace that file alone and leave the lower-case
    // variant's content as it was.
    ASSERT_TRUE(WriteFileAtomically(Dir() + "Vom.Dat", "new"));
    EXPECT_EQ(TempFolder::ReadAll(folder_.File("Vom.Dat")), "new");
    EXPECT_EQ(TempFolder::ReadAll(folder_.File("vom.dat")), "lower");
}

TEST_F(FileNames, NewFileGetsTheCallersSpellingAndNothingElseIsLeft)
{
    MakeOnDisk("vom.dat", "other");
    ASSERT_TRUE(WriteFileAtomically(Dir() + "out.dat", "made"));
    EXPECT_EQ(OnDisk(), (std::set<std::string>{"out.dat", "vom.dat"}));
    // OUT.DAT has no exact match but folds to out.dat, so the write goes to the existing file
    // instead of creating a second spelling.
    ASSERT_TRUE(WriteFileAtomically(Dir() + "OUT.DAT", "again"));
    EXPECT_EQ(OnDisk(), (std::set<std::string>{"out.dat", "vom.dat"}))
        << "the existing file is replaced, not joined by a second spelling";
    EXPECT_EQ(TempFolder::ReadAll(folder_.File("out.dat")), "again");
}

TEST_F(FileNames, WriteFailureNamesTheFileInItsCp1252Text)
{
    std::string why;
    // The folder Fehlt\xE4 does not exist, so the write fails, and the message must quote the path
    // as CP1252 text.
    EXPECT_FALSE(WriteFileAtomically(Dir() + "Fehlt\xE4/" + kUebungText + ".DAT", "x", &why));
    EXPECT_NE(why.find("Fehlt\xE4/" + kUebungText + ".DAT"), std::string::npos) << why;
    // In UTF-8 both umlauts used here begin with the byte 0xC3, so its absence shows that the
    // message was not built from the native path.
    EXPECT_EQ(why.find("\xC3"), std::string::npos) << "no UTF-8 in a message text: " << why;
}

TEST_F(FileNames, PathKindTellsFilesFoldersAndNothing)
{
    MakeOnDisk("a.dat", "");
    fs::create_directory(folder_.Path() / "Hilfe");
    // A link to a target that was never created, which must count as nothing rather than as a
    // file.
    fs::create_symlink(folder_.Path() / "gone", folder_.Path() / "dangling");
    const struct {
        std::string path;
        PathKind kind;
    } cases[] = {
        {"A.DAT", PathKind::File},    {"HILFE", PathKind::Folder},
        {"hilfe/", PathKind::Folder}, {"missing.dat", PathKind::None},
        {"dangling", PathKind::None}, {"a.dat/below", PathKind::None},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathKindOf(Dir() + c.path), c.kind) << c.path;
    // /dev/null exists but is neither a regular file nor a folder.
    EXPECT_EQ(PathKindOf("/dev/null"), PathKind::Other);
}

TEST_F(FileNames, ListFilesGivesFilesOnlyByTextsThatOpenThem)
{
    const struct {
        std::string onDisk;
        std::string text;
    } files[] = {
        {"ENG_TRANZOR.LNG", "ENG_TRANZOR.LNG"},
        {"Übung.lng", kUebungText + ".lng"},
        {"中.lng", "\x81"
                   "004E2D.lng"},
        {"Latin\xFC.lng", "Latin\x8D"
                          "FC.lng"},
    };
    std::vector<std::string> expected;
    for (const auto& f : files) {
        MakeOnDisk(f.onDisk, "in " + f.onDisk);
        expected.push_back(f.text);
    }
    // A folder whose name looks like one of the files; ListFiles must leave it out.
    fs::create_directory(folder_.Path() / "folder.lng");
    std::vector<std::string> names = ListFiles(Dir());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
    for (const auto& f : files) {
        std::string bytes;
        EXPECT_TRUE(ReadFileBytes(Dir() + f.text, bytes)) << f.onDisk;
        EXPECT_EQ(bytes, "in " + f.onDisk);
    }
    // A folder that does not exist gives an empty list rather than a failure.
    EXPECT_TRUE(ListFiles(Dir() + "missing").empty());
}

TEST(AbsolutePath, RelativePathsStartAtTheCurrentFolderAndDotsGo)
{
    // The current folder is converted to text, because AbsolutePath puts text, not native bytes,
    // in front of a relative path.
    const std::string cwd = TextFromNativePath(fs::current_path().string());
    EXPECT_EQ(AbsolutePath("/a/b/../c/./TRANZOR.INI"), "/a/c/TRANZOR.INI");
    // Backslashes count as separators, so a leading one makes the path absolute.
    EXPECT_EQ(AbsolutePath("\\a\\" + kUebungText), "/a/" + kUebungText);
    EXPECT_EQ(AbsolutePath("x/" + kUebungText + ".DAT"), cwd + "/x/" + kUebungText + ".DAT");
}

} // namespace
