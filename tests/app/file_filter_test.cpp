/*
 * Turns a pipe-separated list of description and pattern pairs into Qt name filters, rewriting
 * each pattern as a glob that ignores letter case.
 */
#include "app/file_filter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

bool Matches(const QString& glob, const QString& name)
{
    // wildcardToRegularExpression anchors the pattern, so a match means the whole name fits the
    // glob.
    return QRegularExpression(QRegularExpression::wildcardToRegularExpression(glob))
        .match(name)
        .hasMatch();
}

TEST(FileFilter, DataFileFilterBecomesFourQtFilters)
{
    const QStringList filters =
        QtNameFilters("Datendateien (*.dat)|*.dat|Textdateien (*.txt)|*.txt|"
                      "ZIV2000Dateien(*.ziv)|*.ziv|Alle Dateien (*.*)|*.*");
    ASSERT_EQ(filters.size(), 4);
    EXPECT_EQ(filters[0], "Datendateien (*.dat) (*.[dD][aA][tT])");
    EXPECT_EQ(filters[2], "ZIV2000Dateien(*.ziv) (*.[zZ][iI][vV])");
    // A pattern of *.* becomes * so that names without a dot still match.
    EXPECT_EQ(filters[3], "Alle Dateien (*.*) (*)");
}

TEST(FileFilter, GlobsMatchWithoutRegardToCase)
{
    const QString glob = CaseInsensitiveGlob("*.dat");
    for (const char* name : {"VOM.DAT", "vom.dat", "Vom.Dat"})
        EXPECT_TRUE(Matches(glob, name)) << name;
    EXPECT_FALSE(Matches(glob, "vom.txt"));
    EXPECT_TRUE(Matches(CaseInsensitiveGlob("*.*"), "LIESMICH"));
}

TEST(FileFilter, SeveralPatternsAndIncompletePairs)
{
    // A trailing description without a pattern is dropped, and patterns joined by semicolons
    // become one space-separated list.
    const QStringList filters = QtNameFilters("Listen|*.csv;*.txt|Ohne Muster");
    ASSERT_EQ(filters.size(), 1);
    EXPECT_EQ(filters[0], "Listen (*.[cC][sS][vV] *.[tT][xX][tT])");
}

} // namespace
