// "Hilfe": which manual opens for which language, what the user is told when
// there is none or it cannot be opened, and the desktop's opener itself
// (with xdg-open and xdg-mime of the test's making on the PATH).
#include "main_window_fixture.h"

#include "app/help_documents.h"
#include "app/messages/shell_error_texts.h"
#include "app/open_document.h"
#include "platform/file_io.h"
#include "platform/native_path.h"
#include "platform/qt/shell_open.h"
#include "tests/support/scoped_env.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Lines = std::vector<std::string>;

TEST(HelpCandidates, FollowTheLanguageFilesNamePdfFirst)
{
    const struct {
        const char* languageFile;
        Lines candidates;
    } cases[] = {
        {"/home/anna/.local/share/tranzor/ENG_TRANZOR.LNG",
         {"Hilfe/Tranzor_GB.pdf", "Hilfe/Tranzor_GB.htm"}},
        {"eng_tranzor.lng", {"Hilfe/Tranzor_GB.pdf", "Hilfe/Tranzor_GB.htm"}},
        {"/x/myEng_Words.lng", {"Hilfe/Tranzor_GB.pdf", "Hilfe/Tranzor_GB.htm"}},
        {"/x/TRANZORDEU_.LNG", {"Hilfe/Tranzor.pdf", "Hilfe/Tranzor.htm"}},
        {"", {"Hilfe/Tranzor.pdf", "Hilfe/Tranzor.htm"}},
        {"/x/ENGLISH.LNG", {"Hilfe/Tranzor.pdf", "Hilfe/Tranzor.htm"}}, // no "ENG_"
        // A folder's name says nothing about the language.
        {"/home/heng_li/TRANZORDEU_.LNG", {"Hilfe/Tranzor.pdf", "Hilfe/Tranzor.htm"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpCandidates(c.languageFile, "Tranzor"), c.candidates) << c.languageFile;
}

TEST(ShellErrorText, NamesEachCodeUpTo32)
{
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, "Zuwenig Speicher, Anwendung zerst\xF6rt oder Relokationswerte ung\xFCltig"},
        {2, "Anwendung nicht gefunden"},
        {3, "Verzeichnis nicht gefunden."},
        {11, "Ung\xFCltige ausf\xFChrbare Anwendnung."},
        {21, "Anwendung ben\xF6tigt Windows-32-Bit-Erweiterungen."},
        {1, "Ausf\xFChrungsfehler 1"},
        {31, "Ausf\xFChrungsfehler 31"},
        {32, "Ausf\xFChrungsfehler 32"},
        {33, ""},
        {42, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellErrorText(c.code), c.text) << c.code;
}

// The window with its documents opened by the test: what was opened is
// recorded, and the opener answers `openResult`.
class HelpMenu : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        previousOpener = SetShellOpener([this](const std::string& path) {
            opened.push_back(path);
            return openResult;
        });
    }
    void TearDown() override
    {
        SetShellOpener(previousOpener);
        MainWindowTest::TearDown();
    }
    void Put(const std::string& relative)
    {
        QDir().mkpath(QString::fromStdString(Home() + "Hilfe"));
        ASSERT_TRUE(WriteFileAtomically(Home() + relative, "%PDF or <html>"));
    }

    Lines opened;
    int openResult = kShellOpened;
    ShellOpener previousOpener;
};

struct HelpCase {
    const char* name;
    Lines present; // in the program folder
    const char* languageFile;
    const char* opened; // relative to the program folder; null: the box
};

class HelpDocument : public HelpMenu, public testing::WithParamInterface<HelpCase> {};

TEST_P(HelpDocument, OpensTheFirstCandidateThatExists)
{
    for (const std::string& file : GetParam().present)
        Put(file);
    auto form = Start();
    language->languageFile = GetParam().languageFile;
    form->ui().mnHilfe->trigger();
    if (GetParam().opened != nullptr) {
        EXPECT_EQ(opened, Lines{Home() + GetParam().opened});
        EXPECT_TRUE(messages.empty());
    } else {
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::Error);
        EXPECT_EQ(messages[0].text, "Hilfedatei Tranzor kann nicht gefunden werden");
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

const HelpCase kHelpCases[] = {
    {"PdfBeforeHtm", {"Hilfe/Tranzor.pdf", "Hilfe/Tranzor.htm"}, "", "Hilfe/Tranzor.pdf"},
    {"HtmWhenNoPdf", {"Hilfe/Tranzor.htm"}, "/x/TRANZORDEU_.LNG", "Hilfe/Tranzor.htm"},
    {"EnglishManual",
     {"Hilfe/Tranzor.pdf", "Hilfe/Tranzor_GB.htm"},
     "/x/eng_tranzor.lng",
     "Hilfe/Tranzor_GB.htm"},
    // The other language's manual is never tried.
    {"EnglishWithOnlyGerman", {"Hilfe/Tranzor.pdf"}, "/x/ENG_TRANZOR.LNG", nullptr},
    {"GermanWithOnlyEnglish", {"Hilfe/Tranzor_GB.pdf"}, "/x/TRANZORDEU_.LNG", nullptr},
    {"NoManualAtAll", {}, "", nullptr},
    // Found without regard to letter case.
    {"AnyLetterCase", {"Hilfe/tranzor.PDF"}, "", "Hilfe/tranzor.PDF"},
};

INSTANTIATE_TEST_SUITE_P(Hilfe, HelpDocument, testing::ValuesIn(kHelpCases),
                         [](const testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HelpMenu, ADocumentThatCannotBeOpenedIsExplainedAndTheProgramGoesOn)
{
    Put("Hilfe/Tranzor.pdf");
    auto form = Start();
    openResult = kShellNoAssociation;
    form->ui().mnHilfe->trigger();
    EXPECT_EQ(opened, Lines{Home() + "Hilfe/Tranzor.pdf"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    EXPECT_EQ(messages[0].text, "Ausf\xFChrungsfehler 31");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(form->isEnabled());
}

// The desktop's opener over programs of the test's making.
class DesktopOpener : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(bin.isValid());
        ASSERT_TRUE(docs.isValid());
        env.Set("PATH", bin.path().toLocal8Bit().constData());
    }
    void Program(const char* name, const std::string& script)
    {
        const QString path = bin.filePath(name);
        ASSERT_TRUE(WriteFileAtomically(path.toStdString(), "#!/bin/sh\n" + script));
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // What the fake xdg-open was given, once it has run (bounded).
    std::string OpenedArgument()
    {
        const std::string record = bin.filePath("opened").toStdString();
        QElapsedTimer clock;
        clock.start();
        std::string bytes;
        while (!ReadFileBytes(record, bytes) && clock.elapsed() < 10000) {
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return bytes;
    }

    QTemporaryDir bin;
    QTemporaryDir docs;
    ScopedEnv env;
};

TEST_F(DesktopOpener, MapsWhatIsMissingOntoTheShellCodes)
{
    const std::string file = docs.filePath("Tranzor.pdf").toStdString();
    ASSERT_TRUE(WriteFileAtomically(file, "%PDF-1.4\n"));
    EXPECT_EQ(OpenWithDesktop(docs.filePath("gone.pdf").toStdString()), kShellFileNotFound);
    EXPECT_EQ(OpenWithDesktop(docs.filePath("gone/x.pdf").toStdString()), kShellPathNotFound);
    EXPECT_EQ(OpenWithDesktop(""), kShellFileNotFound);
    // No xdg-open at all.
    EXPECT_EQ(OpenWithDesktop(file), kShellNoAssociation);
    // xdg-open, but the desktop names no program for PDF files.
    Program("xdg-open", "echo \"$1\" > " + bin.filePath("opened").toStdString() + "\n");
    Program("xdg-mime", "exit 0\n");
    EXPECT_EQ(OpenWithDesktop(file), kShellNoAssociation);
    EXPECT_FALSE(QFile::exists(bin.filePath("opened"))); // nothing was launched
}

TEST_F(DesktopOpener, HandsAPathOfAnyLengthToTheViewer)
{
    // Longer than any fixed buffer, with blanks and umlauts (CP1252 path text).
    std::string folder = docs.path().toStdString();
    for (int i = 0; i < 6; ++i)
        folder += "/Ordner mit M\xFCller Nummer " + std::to_string(i);
    ASSERT_TRUE(QDir().mkpath(QStringFromPathText(folder)));
    const std::string file = folder + "/Tranzor Handbuch.pdf";
    ASSERT_GT(file.size(), 200u);
    ASSERT_TRUE(WriteFileAtomically(file, "%PDF-1.4\n"));
    Program("xdg-open", "printf '%s' \"$1\" > " + bin.filePath("opened").toStdString() + "\n");
    Program("xdg-mime", "echo viewer.desktop\n");
    EXPECT_GT(OpenWithDesktop(file), 32);
    // The viewer gets the file system's own spelling of the whole path.
    EXPECT_EQ(OpenedArgument(), NativePath(file));
}

} // namespace
