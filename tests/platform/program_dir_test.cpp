/*
 * Tests where the program keeps its writable files and how it finds the files it ships with.
 * ProgramDir and ProgramDirFor are expected to take TRANZOR_HOME first, then the program folder
 * when the user may write there, then a per-user data folder below XDG_DATA_HOME or HOME that is
 * made on first use. Every result is CP1252 path text ending in exactly one slash, and it must
 * lead back to the folder's real bytes on disk. Each case works in its own TempFolder and sets its
 * variables through a fresh ScopedEnv. SharedFilesDirFor, FindFileInFolders and FindShippedFile
 * cover the read-only side, where the first listed folder wins and names match without regard to
 * case.
 */
#include "platform/file_io.h"
#include "platform/native_path.h"
#include "platform/program_dir.h"

#include <QCoreApplication>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>
#include <unistd.h>

#include "platform/qt/cp1252.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Expected folders are built with this because every folder the code returns ends in one slash; it
// adds the slash to the native string of a path that has none yet.
std::string WithSlash(const fs::path& path)
{
    return path.string() + "/";
}

TEST(ProgramDir, TranzorHomeWinsAndGetsOneTrailingSlash)
{
    // Example: "/opt/tranzor" and "/opt/tranzor/" both give "/opt/tranzor/", so a trailing slash
    // is never doubled, and "/" stays "/".
    const struct {
        const char* home;
        std::string dir; // CP1252
    } cases[] = {
        {"/opt/tranzor", "/opt/tranzor/"},
        {"/opt/tranzor/", "/opt/tranzor/"},
        {"/", "/"},
        {"/home/jürgen/tranzor", "/home/j\xFCrgen/tranzor/"}, // UTF-8 in, CP1252 out
    };
    for (const auto& c : cases) {
        ScopedEnv env;
        env.Set("TRANZOR_HOME", c.home);
        EXPECT_EQ(ProgramDir(), c.dir) << c.home;
        // ProgramDirFor gets a folder that cannot be written, yet the result is still
        // TRANZOR_HOME, so the variable is taken before the program folder is tested at all.
        EXPECT_EQ(ProgramDirFor("/not/writable/at/all"), c.dir) << c.home;
    }
}

TEST(ProgramDir, WithoutTranzorHomeTheProgramFolderWhenWritable)
{
    // The tests run from the build tree, where the user may write.
    const std::string programFolder =
        PathTextFromQString(QCoreApplication::applicationDirPath()) + "/";
    EXPECT_EQ(ExecutableDir(), programFolder);
    // A null value unsets the variable, "" sets it empty, and both must count as no TRANZOR_HOME.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv env;
        env.Set("TRANZOR_HOME", home);
        EXPECT_EQ(ProgramDir(), programFolder) << (home ? "empty" : "unset");
    }
    TempFolder portable;
    ScopedEnv env;
    env.Set("TRANZOR_HOME", nullptr);
    // A TempFolder is writable, so it is kept as the program folder; given with or without a
    // slash, it comes back with exactly one.
    EXPECT_EQ(ProgramDirFor(portable.Path().string()), WithSlash(portable.Path()));
    EXPECT_EQ(ProgramDirFor(WithSlash(portable.Path())), WithSlash(portable.Path()));
}

// Paths starting with '@' are resolved against the test root further down. Others go in as they
// stand, so "relative/data" checks that a relative XDG_DATA_HOME is passed over.
struct UserFolderCase {
    const char* name;
    const char* xdgDataHome; // below the test folder when it starts with '@'
    std::string expected;    // below the test folder, CP1252
    std::string onDisk;      // below the test folder, UTF-8
};

// A program folder the user may not write to (here: one that is not there)
// sends the files to the per-user folder, made on first use.
TEST(ProgramDir, NotWritableProgramFolderFallsBackToTheUserDataFolder)
{
    // Example for "XDG_DATA_HOME unset": HOME is <root>/home, so the answer is
    // <root>/home/.local/share/tranzor/. An empty or relative XDG_DATA_HOME gives that same
    // answer.
    const UserFolderCase cases[] = {
        {"XDG_DATA_HOME set", "@data", "data/tranzor/", "data/tranzor"},
        {"XDG_DATA_HOME with slash", "@data/", "data/tranzor/", "data/tranzor"},
        {"XDG_DATA_HOME unset", nullptr, "home/.local/share/tranzor/", "home/.local/share/tranzor"},
        {"XDG_DATA_HOME empty", "", "home/.local/share/tranzor/", "home/.local/share/tranzor"},
        {"XDG_DATA_HOME relative", "relative/data", "home/.local/share/tranzor/",
         "home/.local/share/tranzor"},
        {"umlaut in the folder", "@Büro", "B\xFCro/tranzor/", "Büro/tranzor"},
    };
    for (const UserFolderCase& c : cases) {
        TempFolder root;
        const std::string base = WithSlash(root.Path());
        std::string xdg;
        if (c.xdgDataHome != nullptr)
            xdg = c.xdgDataHome[0] == '@' ? base + (c.xdgDataHome + 1) : c.xdgDataHome;
        ScopedEnv env;
        env.Set("TRANZOR_HOME", nullptr);
        env.Set("HOME", (base + "home").c_str());
        // Passes nullptr rather than "" when the case has none, so "unset" and "empty" stay two
        // different cases.
        env.Set("XDG_DATA_HOME", c.xdgDataHome != nullptr ? xdg.c_str() : nullptr);

        EXPECT_EQ(ProgramDirFor(base + "missing-program-folder"), base + c.expected) << c.name;
        // On disk the folder has its UTF-8 name ("Büro"), while the returned text spells it in
        // CP1252.
        EXPECT_TRUE(fs::is_directory(root.Path() / c.onDisk)) << c.name;
        // Made once, used again.
        EXPECT_EQ(ProgramDirFor(base + "missing-program-folder"), base + c.expected) << c.name;
    }
}

struct FolderNameCase {
    const char* name;
    std::string onDisk; // the folder's name as the file system has it
    std::string text;   // its CP1252 path text
};

// A folder name with letters CP1252 lacks, or bytes that are not UTF-8.
const FolderNameCase kFolderNames[] = {
    {"Polish letters", "Łódź",
     "\x81"
     "000141"
     "\xF3"
     "d\x81"
     "00017A"},
    {"CJK", "東京",
     "\x81"
     "006771"
     "\x81"
     "004EAC"},
    {"Latin-1 letter CP1252 has", "Müller", "M\xFCller"},
    {"emoji", "\U0001F600",
     "\x81"
     "01F600"},
    {"byte that is not UTF-8", "a\xFF",
     "a\x8D"
     "FF"},
};

// Lists only the names directly inside the folder, without going deeper. The tests use it to show
// that no file or folder appeared under a second spelling.
std::set<std::string> Entries(const fs::path& folder)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Every way to the program folder keeps such a name, so its files are found
// and written where they belong, under their own names.
TEST(ProgramDir, FolderNamesCp1252CannotSpellKeepTheirFiles)
{
    for (const FolderNameCase& c : kFolderNames) {
        TempFolder root;
        // The root's own part goes through the same conversion, so it matches the CP1252 text the
        // code under test returns.
        const std::string base = TextFromNativePath(WithSlash(root.Path()));
        const fs::path folder = root.Path() / c.onDisk;
        fs::create_directory(folder);
        TempFolder::WriteAll((folder / "TRANZOR.INI").string(), "[Tranzor]");

        ScopedEnv env;
        env.Set("TRANZOR_HOME", folder.c_str());
        // ASSERT ends this test here, because every later step builds its paths on ProgramDir().
        ASSERT_EQ(ProgramDir(), base + c.text + "/") << c.name;
        std::string ini;
        // Reading through the CP1252 text must reach the file made under the folder's native name.
        EXPECT_TRUE(ReadFileBytes(ProgramDir() + "TRANZOR.INI", ini)) << c.name;
        EXPECT_EQ(ini, "[Tranzor]") << c.name;
        std::string why;
        EXPECT_TRUE(WriteFileAtomically(ProgramDir() + "VOM.DAT", "vom", &why)) << c.name << why;
        // The literal is split because '\xDCb' would read the 'b' as another hex digit. The CP1252
        // Ü has to arrive on disk as the UTF-8 "Übung.DAT".
        EXPECT_TRUE(WriteFileAtomically(ProgramDir() + "\xDC"
                                                       "bung.DAT",
                                        "uebung", &why))
            << c.name << why;
        EXPECT_EQ(Entries(folder), (std::set<std::string>{"TRANZOR.INI", "VOM.DAT", "Übung.DAT"}))
            << c.name;
        EXPECT_EQ(TempFolder::ReadAll((folder / "VOM.DAT").string()), "vom") << c.name;
        EXPECT_EQ(Entries(root.Path()), std::set<std::string>{c.onDisk})
            << c.name << ": no second folder under another name";

        // The program file's folder, when the user may write there.
        env.Set("TRANZOR_HOME", nullptr);
        // With TRANZOR_HOME gone, the folder given as path text is writable and so is kept as the
        // program folder.
        EXPECT_EQ(ProgramDirFor(TextFromNativePath(folder.string())), base + c.text + "/")
            << c.name;

        // The per-user folder below such a home folder.
        env.Set("HOME", folder.c_str());
        env.Set("XDG_DATA_HOME", nullptr);
        // A missing program folder sends the files to HOME's .local/share/tranzor, and HOME here
        // is the oddly named folder.
        EXPECT_EQ(ProgramDirFor(base + "missing-program-folder"),
                  base + c.text + "/.local/share/tranzor/")
            << c.name;
        EXPECT_TRUE(fs::is_directory(folder / ".local/share/tranzor")) << c.name;
        EXPECT_EQ(Entries(root.Path()), std::set<std::string>{c.onDisk}) << c.name;
    }
}

TEST(ProgramDir, ReadOnlyProgramFolderFallsBackToTheUserDataFolder)
{
    // The superuser can write through missing permission bits, so the fallback could not be seen
    // there.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write into any folder";
    TempFolder root;
    const fs::path installed = root.Path() / "bin";
    fs::create_directory(installed);
    // Read and search only: the folder exists but cannot be written, unlike the missing folder of
    // the earlier test.
    fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnv env;
    env.Set("TRANZOR_HOME", nullptr);
    env.Set("XDG_DATA_HOME", (WithSlash(root.Path()) + "data").c_str());
    EXPECT_EQ(ProgramDirFor(installed.string()), WithSlash(root.Path()) + "data/tranzor/");
    fs::permissions(installed, fs::perms::owner_all);
}

// share/tranzor is looked for beside the program folder. The result is "" while that folder is
// missing and when no program folder is given.
TEST(SharedFilesDir, ShareFolderBesideTheProgramFolderWhenItExists)
{
    TempFolder root;
    const std::string base = WithSlash(root.Path());
    fs::create_directories(root.Path() / "bin");
    EXPECT_EQ(SharedFilesDirFor(base + "bin"), "") << "not there yet";
    fs::create_directories(root.Path() / "share" / "tranzor");
    EXPECT_EQ(SharedFilesDirFor(base + "bin"), base + "share/tranzor/");
    EXPECT_EQ(SharedFilesDirFor(base + "bin/"), base + "share/tranzor/");
    EXPECT_EQ(SharedFilesDirFor(""), "");
}

// folders_ is declared after user_ and shared_, so both folders exist when it is built. The user's
// folder comes first, which gives it priority.
class ShippedFiles : public testing::Test {
protected:
    void Put(const fs::path& folder, const std::string& name, const std::string& bytes)
    {
        // Makes the subfolders that a name such as "hilfe/tranzor.pdf" needs.
        fs::create_directories((folder / name).parent_path());
        TempFolder::WriteAll((folder / name).string(), bytes);
    }

    TempFolder user_;
    TempFolder shared_;
    std::vector<std::string> folders_{WithSlash(user_.Path()), WithSlash(shared_.Path())};
};

TEST_F(ShippedFiles, UsersCopyWinsOverTheShippedOne)
{
    Put(user_.Path(), "ENG_TRANZOR.LNG", "user");
    Put(shared_.Path(), "ENG_TRANZOR.LNG", "shipped");
    Put(shared_.Path(), "Start.wmf", "picture");
    // The name exists in both folders, and the first folder in the list wins. A file only in the
    // second is still found there, and an empty or missing name gives "".
    EXPECT_EQ(FindFileInFolders("ENG_TRANZOR.LNG", folders_), folders_[0] + "ENG_TRANZOR.LNG");
    EXPECT_EQ(FindFileInFolders("Start.wmf", folders_), folders_[1] + "Start.wmf");
    EXPECT_EQ(FindFileInFolders("Missing.pdf", folders_), "");
    EXPECT_EQ(FindFileInFolders("", folders_), "");
}

TEST_F(ShippedFiles, NamesAreMatchedWithoutRegardToCaseExactFirst)
{
    Put(shared_.Path(), "hilfe/tranzor.pdf", "help");
    Put(shared_.Path(), "start.wmf", "lower");
    Put(shared_.Path(), "Start.wmf", "exact");
    // A backslash in the asked name works as a folder separator, and the result keeps the spelling
    // found on disk.
    EXPECT_EQ(FindFileInFolders("Hilfe\\TRANZOR.PDF", folders_), folders_[1] + "hilfe/tranzor.pdf");
    // With "start.wmf" and "Start.wmf" both present, the exact spelling is chosen over the one
    // that matches only without case.
    EXPECT_EQ(FindFileInFolders("Start.wmf", folders_), folders_[1] + "Start.wmf");
    // A folder of that name is not the file asked for.
    Put(user_.Path(), "Hilfe/readme", "");
    EXPECT_EQ(FindFileInFolders("HILFE", folders_), "");
}

TEST_F(ShippedFiles, FindShippedFileLooksInTheProgramFolderFirst)
{
    ScopedEnv env;
    env.Set("TRANZOR_HOME", user_.Path().c_str());
    Put(user_.Path(), "Übung.LNG", "user"); // UTF-8 on the disk
    // The name comes in CP1252 and upper case, and it must find the UTF-8 "Übung.LNG" in the
    // TRANZOR_HOME folder. The answer is CP1252 text with the disk's spelling.
    EXPECT_EQ(FindShippedFile("\xDC"
                              "BUNG.LNG"), // CP1252 in the program
              folders_[0] + "\xDC"
                            "bung.LNG");
    EXPECT_EQ(FindShippedFile("no-such-shipped-file.xyz"), "");
}

} // namespace
