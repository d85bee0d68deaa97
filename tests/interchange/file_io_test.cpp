#include "platform/file_io.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class FileIoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root_ = fs::temp_directory_path() /
                ("tranzor_file_io_" +
                 std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "home" / "anna");
        Write(root_ / "home" / "anna" / "vom.dat", "old");
        Write(root_ / "tranzor.ini", "[Main]\r\n");
    }
    void TearDown() override { fs::remove_all(root_); }

    static void Write(const fs::path& p, const std::string& text)
    {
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
    for (const Case& c : cases)
        EXPECT_EQ(ResolvePath(c.given), c.expected) << c.given;
}

TEST_F(FileIoTest, ExactNameWinsOverOtherCase)
{
    Write(root_ / "TRANZOR.INI", "upper");
    EXPECT_EQ(ResolvePath(Root() + "/TRANZOR.INI"), Root() + "/TRANZOR.INI");
    EXPECT_EQ(ResolvePath(Root() + "/tranzor.ini"), Root() + "/tranzor.ini");
}

TEST_F(FileIoTest, AtomicWriteReplacesWholeFileAndKeepsBytes)
{
    const std::string bytes("a\r\nb\x80\xE4\0z", 8);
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
    EXPECT_FALSE(WriteFileAtomically(Root() + "/missing-folder/out.dat", "x", &why));
    EXPECT_FALSE(why.empty());
    std::string back;
    ASSERT_TRUE(ReadFileBytes(Root() + "/home/anna/vom.dat", back));
    EXPECT_EQ(back, "old");
}

TEST_F(FileIoTest, AtomicWriteKeepsPermissionsAndSymlinks)
{
    const fs::path real = root_ / "home" / "anna" / "vom.dat";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                    fs::perm_options::replace);
    const fs::path link = root_ / "link.dat";
    fs::create_symlink(real, link);

    ASSERT_TRUE(WriteFileAtomically(link.string(), "new"));
    EXPECT_TRUE(fs::is_symlink(link));
    std::string back;
    ASSERT_TRUE(ReadFileBytes(real.string(), back));
    EXPECT_EQ(back, "new");
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(FileIoTest, ReadingAFolderFailsQuietly)
{
    std::string bytes = "kept";
    EXPECT_FALSE(ReadFileBytes(Root() + "/HOME", bytes));
    EXPECT_EQ(bytes, "kept");
    EXPECT_FALSE(FileExists(Root() + "/HOME"));
}

} // namespace
