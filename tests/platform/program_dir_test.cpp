#include "platform/qt/program_dir.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace {

TEST(ProgramDir, FolderOfTheProgramFileWithTrailingSlash)
{
    ScopedEnv env;
    env.Set("TRANZOR_HOME", nullptr);
    const std::string expected =
        QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/";
    EXPECT_EQ(ProgramDir(), expected);
}

TEST(ProgramDir, TranzorHomeWinsAndGetsOneTrailingSlash)
{
    const struct {
        const char* home;
        const char* dir;
    } cases[] = {
        {"/opt/tranzor", "/opt/tranzor/"},
        {"/opt/tranzor/", "/opt/tranzor/"},
        {"/", "/"},
    };
    for (const auto& c : cases) {
        ScopedEnv env;
        env.Set("TRANZOR_HOME", c.home);
        EXPECT_EQ(ProgramDir(), c.dir) << c.home;
    }
}

TEST(ProgramDir, EmptyTranzorHomeCountsAsUnset)
{
    ScopedEnv env;
    env.Set("TRANZOR_HOME", "");
    EXPECT_EQ(ProgramDir(),
              QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString() + "/");
}

} // namespace
