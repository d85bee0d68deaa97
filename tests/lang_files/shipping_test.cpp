#include "platform/program_dir.h"
#include "tests/lang_files/shipped_files.h"

#include <gtest/gtest.h>

namespace {

// A build puts the language files where the program in build/app/ looks
// for shipped files, byte for byte as in the source tree.
TEST(ShippedLanguageFiles, BuildTreeHasThemWhereTheProgramLooks)
{
    const std::string shared = SharedFilesDirFor(std::string(TRANZOR_BINARY_DIR) + "/app/");
    ASSERT_FALSE(shared.empty()) << "no share/tranzor folder in " << TRANZOR_BINARY_DIR;
    for (const std::string& name : {kGermanFile, kEnglishFile}) {
        const std::string found = FindFileInFolders(name, {shared});
        ASSERT_FALSE(found.empty()) << name << " is not in " << shared;
        EXPECT_EQ(ReadBytes(found), ReadBytes(SourceLanguageFile(name))) << name;
    }
}

} // namespace
