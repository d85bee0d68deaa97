#include "platform/program_dir.h"

#include <QCoreApplication>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/qt/cp1252.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

std::string WithSlash(const fs::path& path)
{
    return path.string() + "/";
}

TEST(ProgramDir, TranzorHomeWinsAndGetsOneTrailingSlash)
{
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
        EXPECT_EQ(ProgramDirFor("/not/writable/at/all"), c.dir) << c.home;
    }
}

TEST(ProgramDir, WithoutTranzorHomeTheProgramFolderWhenWritable)
{
    // The tests run from the build tree, where the user may write.
    const std::string programFolder = ToCp1252(QCoreApplication::applicationDirPath()) + "/";
    EXPECT_EQ(ExecutableDir(), programFolder);
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        ScopedEnv env;
        env.Set("TRANZOR_HOME", home);
        EXPECT_EQ(ProgramDir(), programFolder) << (home ? "empty" : "unset");
    }
    TempFolder portable;
    ScopedEnv env;
    env.Set("TRANZOR_HOME", nullptr);
    EXPECT_EQ(ProgramDirFor(portable.Path().string()), WithSlash(portable.Path()));
    EXPECT_EQ(ProgramDirFor(WithSlash(portable.Path())), WithSlash(portable.Path()));
}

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
        env.Set("XDG_DATA_HOME", c.xdgDataHome != nullptr ? xdg.c_str() : nullptr);

        EXPECT_EQ(ProgramDirFor(base + "missing-program-folder"), base + c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(root.Path() / c.onDisk)) << c.name;
        // Made once, used again.
        EXPECT_EQ(ProgramDirFor(base + "missing-program-folder"), base + c.expected) << c.name;
    }
}

TEST(ProgramDir, ReadOnlyProgramFolderFallsBackToTheUserDataFolder)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser may write into any folder";
    TempFolder root;
    const fs::path installed = root.Path() / "bin";
    fs::create_directory(installed);
    fs::permissions(installed, fs::perms::owner_read | fs::perms::owner_exec);
    ScopedEnv env;
    env.Set("TRANZOR_HOME", nullptr);
    env.Set("XDG_DATA_HOME", (WithSlash(root.Path()) + "data").c_str());
    EXPECT_EQ(ProgramDirFor(installed.string()), WithSlash(root.Path()) + "data/tranzor/");
    fs::permissions(installed, fs::perms::owner_all);
}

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

class ShippedFiles : public testing::Test {
protected:
    void Put(const fs::path& folder, const std::string& name, const std::string& bytes)
    {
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
    EXPECT_EQ(FindFileInFolders("Hilfe\\TRANZOR.PDF", folders_), folders_[1] + "hilfe/tranzor.pdf");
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
    EXPECT_EQ(FindShippedFile("\xDC"
                              "BUNG.LNG"), // CP1252 in the program
              folders_[0] + "\xDC"
                            "bung.LNG");
    EXPECT_EQ(FindShippedFile("no-such-shipped-file.xyz"), "");
}

} // namespace
