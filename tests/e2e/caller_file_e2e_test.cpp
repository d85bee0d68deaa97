// The file the office software names is the file written: the window shows
// the name upper-cased, but the path is used as the caller spelt it (matched
// exactly first, only then without regard to case), and letters outside ASCII
// reach the file system in its own spelling.
#include "tests/e2e/end_to_end.h"

#include <QDir>
#include <QFile>

namespace {

struct CallerFileCase {
    const char* name;
    const char* folder;               // below the program folder, UTF-8 ("" for none)
    const char* argument;             // the file as the caller names it, UTF-8
    std::vector<const char*> present; // files there before the run
    const char* written;              // the file that must hold the download
};

void PrintTo(const CallerFileCase& c, std::ostream* os)
{
    *os << c.name;
}

class CallerFile : public EndToEnd, public ::testing::WithParamInterface<CallerFileCase> {};

TEST_P(CallerFile, IsTheFileWritten)
{
    const CallerFileCase& c = GetParam();
    const QString home = QString::fromStdString(folder_.Home());
    const QString folder = home + QString::fromUtf8(c.folder);
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char* name : c.present)
        WriteBytes(QFile::encodeName(folder + "/" + QString::fromUtf8(name)).toStdString(),
                   kOldOutput);

    StartSimulator({"--store", QString::fromStdString(kStores + "/demo.store")});
    folder_.WriteIni({{"Protokoll", "0"}}, sim_->Path());
    StartProgram({"/E3", folder + "/" + QString::fromUtf8(c.argument)});
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_TRUE(program_->MessageBoxes().empty());

    const std::string folderBytes = QFile::encodeName(folder).toStdString() + "/";
    const std::string written = ReadBytes(folderBytes + c.written);
    EXPECT_EQ(written.substr(0, 13), "00000002.02\r\n") << c.written << " holds the download";
    for (const char* name : c.present) {
        if (std::string(name) != c.written) {
            EXPECT_EQ(ReadBytes(folderBytes + name), kOldOutput) << name << " is not touched";
        }
    }
    EXPECT_TRUE(FileThere(folderBytes + "TDAQUORIX.LOG")) << "the log lies beside the file";

    // Nothing else appeared: no upper-cased twin, no name in the wrong spelling.
    QStringList expected = {QString::fromUtf8(c.written), "TDAQUORIX.LOG"};
    for (const char* name : c.present)
        expected << QString::fromUtf8(name);
    expected.removeDuplicates();
    expected.sort();
    QStringList entries = QDir(folder).entryList(QDir::Files);
    entries.removeAll("TRANZOR.INI");
    entries.sort();
    EXPECT_EQ(entries, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Office, CallerFile,
    ::testing::Values(CallerFileCase{"UmlautsInFolderAndName",
                                     "/J\u00fcrgen M\u00fcller",
                                     "Gr\u00f6\u00dfe.dat",
                                     {},
                                     "Gr\u00f6\u00dfe.dat"},
                      // Letters the program's code page has no byte for, in folder and name.
                      CallerFileCase{"LettersOutsideTheCodePage",
                                     "/\u0141\u00f3d\u017a",
                                     "\u0141\u00f3d\u017a.dat",
                                     {},
                                     "\u0141\u00f3d\u017a.dat"},
                      CallerFileCase{"ExactNameWinsOverAnotherCase",
                                     "/office",
                                     "vom.dat",
                                     {"vom.dat", "Vom.Dat"},
                                     "vom.dat"},
                      CallerFileCase{
                          "NewFileKeepsTheCallersSpelling", "/office", "out.dat", {}, "out.dat"},
                      CallerFileCase{"OtherCaseOfAnExistingFileIsThatFile",
                                     "/office",
                                     "Export.DAT",
                                     {"export.dat"},
                                     "export.dat"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
