/*
 * Tests the platform file layer against a scratch tree under the system temp folder. It covers
 * path resolution that ignores case in each folder and accepts backslashes, and atomic whole-file
 * writes that keep bytes, permissions and symlinks. It also covers cleanup of leftover temporary
 * files named target.tranzor-<pid>-<counter>.tmp. Each fixture test starts from a fresh tree
 * holding home/anna/vom.dat with "old" and tranzor.ini, and removes it afterwards. Helper
 * functions supply ids of processes that are not running, so the rule that keeps a live writer's
 * leftovers and removes an ended writer's can be checked case by case.
 */
#include "platform/file_io.h"
#include "platform/system_calls.h"

#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The folder name joins the run's random seed and the test name, so the tests of one run
        // each get their own tree.
        root_ = fs::temp_directory_path() /
                ("tranzor_file_io_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removing first clears a tree left by an earlier run that stopped before TearDown, so
        // each test starts from just the two files written below.
        fs::remove_all(root_);
        fs::create_directories(root_ / "home" / "anna");
        Write(root_ / "home" / "anna" / "vom.dat", "old");
        // The CR LF reaches the file unchanged because Write opens the stream in binary mode.
        Write(root_ / "tranzor.ini", "[Main]\r\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& p, const std::string& text)
    {
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before any test reads it.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::string Root() const { return root_.string(); }

    fs::path root_;
};

TEST_F(FileIoTest, ResolvesEachFolderWithoutRegardToCase)
{
    struct Case {
        std::string given;
        std::string expected;
    } cases[] = {
        {Root() + "/TRANZOR.INI", Root() + "/tranzor.ini"},
        {Root() + "/HOME/ANNA/VOM.DAT", Root() + "/home/anna/vom.dat"},
        {Root() + "\\HOME\\Anna\\Vom.Dat", Root() + "/home/anna/vom.dat"},
        // A file that does not exist yet keeps the caller's name in a resolved folder.
        {Root() + "/HOME/ANNA/NEU.DAT", Root() + "/home/anna/NEU.DAT"},
        {Root() + "/NOPE/X.DAT", Root() + "/NOPE/X.DAT"},
    };
    // The third case shows backslashes accepted as separators and rewritten as '/'. The last case
    // shows that once a folder is missing, it and everything after it keep the caller's spelling.
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.given), c.expected) << c.given;
}

TEST_F(FileIoTest, ExactNameWinsOverOtherCase)
{
    // With both tranzor.ini and TRANZOR.INI present, each spelling resolves to itself, so an exact
    // match is preferred over a case-insensitive one.
    Write(root_ / "TRANZOR.INI", "upper");
    EXPECT_EQ(ResolvePath(Root() + "/TRANZOR.INI"), Root() + "/TRANZOR.INI");
    EXPECT_EQ(ResolvePath(Root() + "/tranzor.ini"), Root() + "/tranzor.ini");
}

TEST_F(FileIoTest, AtomicWriteReplacesWholeFileAndKeepsBytes)
{
    // Eight bytes, among them CR LF, two bytes above 0x7F and an embedded NUL. The length argument
    // is needed because the literal would otherwise end at its NUL after six characters.
    const std::string bytes("a\r\nb\x80\xE4\0z", 8);
    // Writing through the upper-case spelling must replace the existing lower-case file, which is
    // read back by its real name.
    ASSERT_TRUE(WriteFileAtomically(Root() + "/HOME/ANNA/VOM.DAT", bytes));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(Root() + "/home/anna/vom.dat", back));
    EXPECT_EQ(back, bytes);
    // No temporary file is left beside it.
    int entries = 0;
    for (auto& e : fs::directory_iterator(root_ / "home" / "anna")) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST_F(FileIoTest, FailedWriteLeavesOldFileAndReportsWhy)
{
    std::string why;
    // The folder does not exist, so the write fails and fills the optional reason string.
    EXPECT_FALSE(WriteFileAtomically(Root() + "/missing-folder/out.dat", "x", &why));
    EXPECT_FALSE(why.empty());
    std::string back;
    ASSERT_TRUE(ReadFileBytes(Root() + "/home/anna/vom.dat", back));
    EXPECT_EQ(back, "old");
}

TEST_F(FileIoTest, AtomicWriteKeepsPermissionsAndSymlinks)
{
    const fs::path real = root_ / "home" / "anna" / "vom.dat";
    // Mode owner rw and group r (0640) differs from a typical default, so a replacement that took
    // a fresh mode would show up in the check below.
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    const fs::path link = root_ / "link.dat";
    fs::create_symlink(real, link);

    // Writing through the link must replace the file it names and leave the link itself a link.
    // The content is read back through the real path.
    ASSERT_TRUE(WriteFileAtomically(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(real.string(), back));
    EXPECT_EQ(back, "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// An id above the system's limit, which no process can have.
long IdOfNoProcess()
{
    // This value is the fallback when pid_max cannot be read; a successful read overwrites it.
    long limit = 4194304; // the largest limit Linux allows
    std::ifstream("/proc/sys/kernel/pid_max") >> limit;
    // One above the limit, e.g. 4194305 with the fallback, is an id the kernel does not hand out.
    return limit + 1;
}

// The id of a child that has ended and been reaped.
long IdOfEndedChild()
{
    // The child exits at once and waitpid reaps it, so its id names no running process unless the
    // kernel reuses it.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Builds the leftover name form, e.g. TempName("vom.dat", 42, 3) gives "vom.dat.tranzor-42-3.tmp".
std::string TempName(const std::string& target, long processId, int counter)
{
    return target + ".tranzor-" + std::to_string(processId) + "-" + std::to_string(counter) +
           ".tmp";
}

TEST(ProcessMayBeRunning, OnlyEndedAndImpossibleIdsAreNotRunning)
{
    // Id 1 belongs to another user yet must count as running, so a refused check counts as
    // running. Zero, negative and over-large ids count as not running.
    const struct {
        long id;
        bool running;
    } cases[] = {
        {static_cast<long>(::getpid()), true},
        {static_cast<long>(::getppid()), true},
        {1, true}, // another user's process
        {IdOfNoProcess(), false},
        {IdOfEndedChild(), false},
        {0, false},
        {-1, false},
        {LONG_MAX, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessMayBeRunning(c.id), c.running) << c.id;
}

TEST_F(FileIoTest, WriteKilledMidwayLeavesATempFileThatTheNextWriteRemoves)
{
    const std::string target = Root() + "/HOME/ANNA/VOM.DAT";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The write runs in a child so the signal kills only the child; the parent then inspects what
    // stayed on disk.
    if (child == 0) {
        // The file size limit kills the writer (SIGXFSZ) inside its write.
        std::signal(SIGXFSZ, SIG_DFL);
        // A 4-byte limit lets the temporary file be created but stops the 4096-byte write partway,
        // so a partial temporary file remains and the target stays as it was.
        const rlimit limit{4, 4};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        WriteFileAtomically(target, std::string(4096, 'x'));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Any other ending would mean the write never hit the limit, and the leftover checks below
    // would test nothing.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;

    // The leftover names the resolved target and the killed process.
    const std::string prefix = "vom.dat.tranzor-" + std::to_string(child) + "-";
    std::vector<std::string> leftovers;
    for (const auto& e : fs::directory_iterator(root_ / "home" / "anna"))
        if (e.path().filename() != "vom.dat")
            leftovers.push_back(e.path().filename().string());
    ASSERT_EQ(leftovers.size(), 1u);
    // rfind at position 0 is a prefix test. The leftover uses the resolved lower-case vom.dat
    // rather than the VOM.DAT spelling passed in, and it carries the child's id.
    EXPECT_EQ(leftovers[0].rfind(prefix, 0), 0u) << leftovers[0];
    EXPECT_EQ(leftovers[0].substr(leftovers[0].size() - 4), ".tmp") << leftovers[0];

    std::string back;
    ASSERT_TRUE(ReadFileBytes(target, back));
    EXPECT_EQ(back, "old");
    // The killed child's id is no longer running, so this write also removes its leftover, as the
    // last check confirms.
    ASSERT_TRUE(WriteFileAtomically(target, "new"));
    ASSERT_TRUE(ReadFileBytes(target, back));
    EXPECT_EQ(back, "new");
    EXPECT_FALSE(fs::exists(root_ / "home" / "anna" / leftovers[0]));
}

TEST_F(FileIoTest, OnlyTempFilesOfThisTargetWithAnEndedWriterAreRemoved)
{
    const fs::path folder = root_ / "home" / "anna";
    const long gone = IdOfNoProcess();
    // A name is removed only when it is exactly the target followed by
    // .tranzor-<digits>-<digits>.tmp and the writer id is not running. The id may be too large for
    // any process, as 99999999999 is.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {TempName("vom.dat", gone, 0), true},
        {TempName("vom.dat", gone, 17), true},
        {TempName("vom.dat", IdOfEndedChild(), 3), true},
        {"vom.dat.tranzor-99999999999-0.tmp", true}, // beyond any process id
        // Writers that still run: the parent, init, this process itself.
        {TempName("vom.dat", ::getppid(), 0), false},
        {TempName("vom.dat", 1, 0), false},
        {TempName("vom.dat", ::getpid(), 5), false},
        // Other targets, one of them sharing the first letters.
        {TempName("zum.dat", gone, 0), false},
        {TempName("vom.dat.bak", gone, 0), false},
        {TempName("vom.datx", gone, 0), false},
        {TempName("Komment.DAT", gone, 0), false},
        // Not the temporary-file form.
        {TempName("vom.dat", gone, 0) + ".part", false},
        {"vom.dat.tranzor--0.tmp", false},
        {"vom.dat.tranzor-" + std::to_string(gone) + ".tmp", false},
        {"vom.dat.tranzor-x" + std::to_string(gone) + "-0.tmp", false},
        {"vom.dat.tmp", false},
    };
    for (const auto& c : cases)
        Write(folder / c.name, "left");
    // A folder of that form is not a file the program wrote.
    const std::string folderName = TempName("vom.dat", gone, 9);
    // A folder with a valid leftover name, holding a file, must survive with its content.
    fs::create_directory(folder / folderName);
    Write(folder / folderName / "inside", "kept");

    // The upper-case spelling still cleans the lower-case folder, since leftovers are matched
    // against the resolved name.
    ASSERT_TRUE(WriteFileAtomically(Root() + "/HOME/ANNA/VOM.DAT", "new"));
    for (const auto& c : cases)
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(folder / folderName / "inside"));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(Root() + "/home/anna/vom.dat", back));
    EXPECT_EQ(back, "new");
}

TEST_F(FileIoTest, TempFilesAreLookedForBesideTheFileALinkNames)
{
    const fs::path real = root_ / "home" / "anna" / "vom.dat";
    fs::create_symlink(real, root_ / "link.dat");
    // The leftover sits beside the real file in home/anna, not beside the link in the root, so
    // cleanup must follow the link before looking.
    const fs::path besideFile = real.parent_path() / TempName("vom.dat", IdOfNoProcess(), 0);
    Write(besideFile, "left");
    ASSERT_TRUE(WriteFileAtomically(Root() + "/link.dat", "new"));
    EXPECT_FALSE(fs::exists(besideFile));
}

TEST_F(FileIoTest, ReadingAFolderFailsQuietly)
{
    std::string bytes = "kept";
    // A failed read leaves the output string as it was, and a folder does not count as an existing
    // file.
    EXPECT_FALSE(ReadFileBytes(Root() + "/HOME", bytes));
    EXPECT_EQ(bytes, "kept");
    EXPECT_FALSE(FileExists(Root() + "/HOME"));
}

} // namespace
