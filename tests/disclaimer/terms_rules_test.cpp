/*
 * Tests the rules for accepting the terms of use, for choosing and locating the terms layout file,
 * and for finding and starting the report program. Most cases build throw-away folders under a
 * TempFolder and point PATH at one of them with ScopedEnv, so that no installed copy can answer a
 * lookup. The last test checks the build tree itself: the program in app/ must find both layouts
 * among the shared files and both report programs in the bin folder beside them.
 */
#include "disclaimer/report_program.h"
#include "disclaimer/terms_rules.h"
#include "platform/program_dir.h"

#include <QFile>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

TEST(TermsAcceptance, IsOkInAnyCaseAndNothingElse)
{
    // Acceptance ignores letter case but nothing else: these four spellings are every case variant
    // of the two letters.
    for (const char* text : {"OK", "ok", "Ok", "oK"})
        EXPECT_TRUE(IsAcceptanceText(text)) << text;
    // Rejected: empty and one-letter text, longer words, surrounding or inner spaces, a digit in
    // place of a letter, a byte outside ASCII in place of a letter, and the word doubled.
    for (const char* text : {"", "O", "K", "OKAY", "OK ", " OK", "0K", "O K", "\xD6K", "OKOK"})
        EXPECT_FALSE(IsAcceptanceText(text)) << text;
}

TEST(TermsLayout, GermanOnlyForAGermanLanguageName)
{
    // Each row pairs a language name with the layout file expected for it.
    const struct {
        const char* languageName;
        const char* file;
    } cases[] = {
        {"GERMAN", "Disclaim.PFM"},
        // The shipped German language file calls itself "Deutsch".
        {"DEUTSCH", "Disclaim.PFM"},
        {"", "Disclaim_GB.PFM"},
        {"ENGLISH", "Disclaim_GB.PFM"},
        {"German", "Disclaim_GB.PFM"}, // the name is upper-cased when read
        {"GERMANY", "Disclaim_GB.PFM"},
        {" GERMAN", "Disclaim_GB.PFM"},
        {"ITALIANO", "Disclaim_GB.PFM"},
    };
    // Only the exact upper-case names choose the German layout; lower or mixed case, a leading
    // space, a longer word or any other language falls back to the English one.
    for (const auto& c : cases)
        EXPECT_EQ(TermsLayoutFile(c.languageName), c.file) << "\"" << c.languageName << "\"";
}

// Creates any missing folders first. The lookups below only test whether the file exists.
void Touch(const fs::path& file)
{
    fs::create_directories(file.parent_path());
    TempFolder::WriteAll(file.string(), "PFM 1\r\n");
}

TEST(TermsLayout, IsPrintedFromTheFolderThatHoldsIt)
{
    TempFolder root;
    const fs::path program = root.Path() / "home";
    const fs::path shared = root.Path() / "share";
    fs::create_directories(program);
    fs::create_directories(shared);
    // The trailing slash matters because TermsReportFolder appends "report" straight onto the
    // folder, giving programDir + "report".
    const std::string programDir = program.string() + "/";
    const std::string sharedDir = shared.string() + "/";

    // Neither has it: the program folder's, where the report program says so.
    EXPECT_EQ(TermsReportFolder("Disclaim.PFM", programDir, sharedDir), programDir + "report");
    // An empty shared folder gives the same fallback as a shared folder that lacks the file.
    EXPECT_EQ(TermsReportFolder("Disclaim.PFM", programDir, ""), programDir + "report");

    Touch(shared / "report" / "Disclaim.PFM");
    // With no copy in the program folder, the shared folder's copy is used.
    EXPECT_EQ(TermsReportFolder("Disclaim.PFM", programDir, sharedDir), sharedDir + "report");
    // Only the English one is shipped here.
    EXPECT_EQ(TermsReportFolder("Disclaim_GB.PFM", programDir, sharedDir), programDir + "report");

    // The user's own copy wins, found in any letter case.
    Touch(program / "Report" / "disclaim.pfm");
    // The case-insensitive match returns the folder as it is spelt on disk, "Report", rather than
    // the spelling that was asked for.
    EXPECT_EQ(TermsReportFolder("Disclaim.PFM", programDir, sharedDir), programDir + "Report");
}

void MakeProgram(const fs::path& file, bool executable)
{
    Touch(file);
    // owner_all includes the owner's execute bit; without it the lookup skips the file.
    fs::permissions(file, executable ? fs::perms::owner_all
                                     : fs::perms::owner_read | fs::perms::owner_write);
}

TEST(ReportProgram, InstallationsBinFolderIsBesideShare)
{
    // Goes up from share/tranzor to their common parent and appends bin/, with or without a
    // trailing slash; an empty folder stays empty.
    EXPECT_EQ(InstalledProgramsFolder("/usr/local/share/tranzor/"), "/usr/local/bin/");
    EXPECT_EQ(InstalledProgramsFolder("/opt/tz/build/share/tranzor"), "/opt/tz/build/bin/");
    EXPECT_EQ(InstalledProgramsFolder(""), "");
}

TEST(ReportProgram, IsFoundInTheFoldersInOrderThenOnThePath)
{
    TempFolder root;
    const fs::path beside = root.Path() / "beside";
    const fs::path bin = root.Path() / "bin";
    const fs::path path = root.Path() / "path";
    ScopedEnv env;
    // PATH holds only this one folder, so that no system program can be found.
    env.Set("PATH", path.string().c_str());
    const std::vector<std::string> folders = {beside.string() + "/", bin.string() + "/"};

    EXPECT_EQ(FindReportProgramIn("Pfmads", folders), "");

    MakeProgram(path / "pfmads", true);
    // PATH is searched only after the folders, and the name matches without regard to case.
    EXPECT_EQ(FindReportProgramIn("Pfmads", folders), (path / "pfmads").string());

    MakeProgram(bin / "Pfmads", true);
    // A program in a listed folder wins over one found on PATH.
    EXPECT_EQ(FindReportProgramIn("Pfmads", folders), (bin / "Pfmads").string());
    // A different service name finds nothing, even with other programs present.
    EXPECT_EQ(FindReportProgramIn("Pfmpdx", folders), "");

    // A file that may not be run is no program.
    MakeProgram(beside / "Pfmads", false);
    // The non-executable file in the first folder is passed over, so bin's program is still
    // returned.
    EXPECT_EQ(FindReportProgramIn("Pfmads", folders), (bin / "Pfmads").string());
    MakeProgram(beside / "PFMADS", true);
    fs::remove(beside / "Pfmads");
    // The first folder wins again once it holds an executable, and the path comes back in its
    // on-disk spelling.
    EXPECT_EQ(FindReportProgramIn("Pfmads", folders), (beside / "PFMADS").string());
}

TEST(ReportProgram, NoProgramIsNoStart)
{
    TempFolder root;
    ScopedEnv env;
    env.Set("PATH", root.Path().string().c_str());
    // With no program in the folder or on PATH, nothing is started and the call reports false.
    EXPECT_FALSE(StartReportProgramIn("Pfmads", "Kommando", {root.Path().string() + "/"}));
}

} // namespace

namespace {

// A build tree is laid out as an installation: the program in app/ finds the
// layouts among the shipped files and the report program in the bin folder
// beside them, under both service names.
TEST(TermsLayout, TheBuildShipsLayoutsAndReportProgramWhereTheProgramLooks)
{
    const std::string shared = SharedFilesDirFor(TRANZOR_BINARY_DIR "/app/");
    ASSERT_FALSE(shared.empty());
    for (const char* file : {"Disclaim.PFM", "Disclaim_GB.PFM"}) {
        // The program folder "/nonexistent/" holds nothing, so the shared copy must be the one
        // chosen.
        const std::string folder = TermsReportFolder(file, "/nonexistent/", shared);
        EXPECT_EQ(folder, shared + "report") << file;
        // The shipped layout must match the source resource byte for byte.
        EXPECT_EQ(TempFolder::ReadAll(folder + "/" + file),
                  TempFolder::ReadAll(std::string(TRANZOR_SOURCE_DIR "/resources/report/") + file))
            << file;
    }
    ScopedEnv env;
    // With a PATH that finds nothing, the bin folder beside the shared files alone must hold both
    // programs.
    env.Set("PATH", "/nonexistent");
    for (const char* service : {"Pfmads", "Pfmpdx"})
        EXPECT_EQ(FindReportProgramIn(service, {InstalledProgramsFolder(shared)}),
                  std::string(TRANZOR_BINARY_DIR "/bin/") + service)
            << service;
}

} // namespace
