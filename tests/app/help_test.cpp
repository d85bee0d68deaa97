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
#include <QFile>
#include <QTemporaryDir>

namespace {

using Lines = std::vector<std::string>;

// Each row pairs a language file path with the two manuals HelpCandidates must return for the base
// name "Tranzor", always the PDF before the HTML page. The rows show that only the file's own name
// decides. A name holding "eng_" in any letter case, at its start or further in as in
// "myEng_Words.lng", gives the "_GB" manuals. An empty path, "ENGLISH.LNG" without the underscore,
// and a path whose folder contains those letters all keep the German ones.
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
    // The path is streamed into the failure message so a failing row names its input, which
    // matters most for the empty one.
    for (const auto& c : cases)
        EXPECT_EQ(HelpCandidates(c.languageFile, "Tranzor"), c.candidates) << c.languageFile;
}

// Codes 0, 2, 3, 11 and 21 have their own texts. Codes 1, 31 and 32 get the numbered fallback, so
// every code up to and including 32 yields some text. Codes above 32, here 33 and 42, yield an
// empty string.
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
    // The base fixture runs first so the program folder and the message answerer exist before the
    // recording opener is installed. The opener in place before is kept so TearDown can put it
    // back.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        // The lambda captures this and reads openResult only when it is called, so a test may
        // change the answer after Start, as the cannot-be-opened test does.
        previousOpener = SetShellOpener([this](const std::string& path) {
            opened.push_back(path);
            return openResult;
        });
    }
    void TearDown() override
    {
        // The recording opener is removed before the base fixture is torn down, so nothing can
        // call a lambda that points into a destroyed fixture.
        SetShellOpener(previousOpener);
        MainWindowTest::TearDown();
    }
    // A document in the program folder, or with "shared/" in the shipped
    // files' folder.
    void Put(const std::string& relative)
    {
        const std::string path = Place(relative);
        // Every folder up to the last '/' is created first, e.g. Home() + "Hilfe" for
        // "Hilfe/Tranzor.pdf", because the write below does not create folders.
        QDir().mkpath(QString::fromStdString(path.substr(0, path.rfind('/'))));
        // The content is never read: the recording opener only receives the path, and the lookup
        // only needs the file to exist.
        ASSERT_TRUE(WriteFileAtomically(path, "%PDF or <html>"));
    }
    std::string Place(const std::string& relative) const
    {
        // rfind with position 0 is a prefix test. "shared/Hilfe/Tranzor.pdf" drops the seven
        // characters of "shared/" and becomes Shared() + "Hilfe/Tranzor.pdf", while any other name
        // is placed under Home().
        return relative.rfind("shared/", 0) == 0 ? Shared() + relative.substr(7)
                                                 : Home() + relative;
    }
    // The trailing '/' lets relative names be appended directly, the same way Home() is used.
    std::string Shared() const { return shared.path().toStdString() + "/"; }

    // The shipped files' folder, created with the fixture and given to language->sharedFilesDir by
    // the parameterised test.
    QTemporaryDir shared;

    // Every path handed to the opener, in call order. One menu trigger gives at most one entry
    // here.
    Lines opened;
    // Opening succeeds unless a test sets another code before triggering the menu.
    int openResult = kShellOpened;
    ShellOpener previousOpener;
};

struct HelpCase {
    // Becomes the suffix of the generated test name through the lambda given to
    // INSTANTIATE_TEST_SUITE_P, so it must be a valid test name.
    const char* name;
    Lines present; // in the program folder
    const char* languageFile;
    const char* opened; // relative to the program folder; null: the box
};

// Adds gtest's parameter interface to the fixture, so GetParam() returns the current HelpCase.
class HelpDocument : public HelpMenu, public testing::WithParamInterface<HelpCase> {};

// The files exist before the window starts. The language file and the shared folder are set only
// after Start and before the menu fires, so the candidates must be worked out when Hilfe is
// triggered.
TEST_P(HelpDocument, OpensTheFirstCandidateThatExists)
{
    for (const std::string& file : GetParam().present)
        Put(file);
    auto form = Start();
    language->languageFile = GetParam().languageFile;
    language->sharedFilesDir = Shared();
    form->ui().mnHilfe->trigger();
    if (GetParam().opened != nullptr) {
        // Exactly one path, the first existing candidate, shows that the lookup stops at its first
        // hit and makes no further attempt.
        EXPECT_EQ(opened, Lines{Place(GetParam().opened)});
        EXPECT_TRUE(messages.empty());
    } else {
        EXPECT_TRUE(opened.empty());
        // With no candidate present, nothing reaches the opener and the user gets exactly one
        // error box naming the base name.
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0].kind, MessageKind::Error);
        EXPECT_EQ(messages[0].text, "Hilfedatei Tranzor kann nicht gefunden werden");
    }
    // Checked on both paths, so no override cursor may be left behind whether or not a manual was
    // found.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Taken together the rows show the search order. For each extension the program folder comes
// before the shipped folder, and every PDF comes before any HTML page. A file found despite a
// different letter case is opened under its own spelling, e.g. "tranzor.PDF".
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
    // The shipped manual, and the user's own copy before it.
    {"ShippedManual", {"shared/Hilfe/Tranzor.pdf"}, "", "shared/Hilfe/Tranzor.pdf"},
    {"OwnCopyFirst", {"shared/Hilfe/Tranzor.pdf", "Hilfe/Tranzor.pdf"}, "", "Hilfe/Tranzor.pdf"},
    // A PDF anywhere before an HTML page anywhere.
    {"ShippedPdfBeforeOwnHtm",
     {"shared/Hilfe/Tranzor.pdf", "Hilfe/Tranzor.htm"},
     "",
     "shared/Hilfe/Tranzor.pdf"},
};

// The row's name is used as the test name, e.g. Hilfe/HelpDocument.PdfBeforeHtm.
INSTANTIATE_TEST_SUITE_P(Hilfe, HelpDocument, testing::ValuesIn(kHelpCases),
                         [](const testing::TestParamInfo<HelpCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(HelpMenu, ADocumentThatCannotBeOpenedIsExplainedAndTheProgramGoesOn)
{
    Put("Hilfe/Tranzor.pdf");
    auto form = Start();
    // Set after Start, which works because the opener reads openResult only when the menu fires.
    openResult = kShellNoAssociation;
    form->ui().mnHilfe->trigger();
    EXPECT_EQ(opened, Lines{Home() + "Hilfe/Tranzor.pdf"});
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Info);
    // The opener's code 31 becomes the same numbered text that ShellErrorText gives for 31. It is
    // shown as an information box, not an error, and the window carries on.
    EXPECT_EQ(messages[0].text, "Ausf\xFChrungsfehler 31");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The desktop's opener over xdg-open and xdg-mime of the test's making; what
// it launches is recorded instead of started.
class DesktopOpener : public testing::Test {
protected:
    void SetUp() override
    {
        // Both folders must exist before PATH is pointed at one of them.
        ASSERT_TRUE(bin.isValid());
        ASSERT_TRUE(docs.isValid());
        // PATH holds only the scripts folder, so only programs written by Program can be found,
        // and a missing script really is missing.
        env.Set("PATH", bin.path().toLocal8Bit().constData());
    }
    void Program(const char* name, const std::string& script)
    {
        const std::string path = bin.filePath(name).toStdString();
        // A shell script with a shebang line; the owner-only read, write and execute bits below
        // make it runnable from PATH.
        ASSERT_TRUE(WriteFileAtomically(path, "#!/bin/sh\n" + script));
        QFile::setPermissions(QString::fromStdString(path),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // By default the document starts with a PDF header line; a test may pass other bytes, such as
    // a script body.
    std::string Doc(const std::string& name, const std::string& bytes = "%PDF-1.4\n")
    {
        const std::string path = docs.filePath(QString::fromStdString(name)).toStdString();
        EXPECT_TRUE(WriteFileAtomically(path, bytes));
        return path;
    }
    int Open(const std::string& path)
    {
        // The launcher records the program followed by its arguments in one flat list and answers
        // launchWorks instead of starting anything.
        return OpenWithDesktop(path, [this](const std::string& program, const Lines& arguments) {
            launched.push_back(program);
            launched.insert(launched.end(), arguments.begin(), arguments.end());
            return launchWorks;
        });
    }
    // The full path inside the scripts folder, as the expectations show the opener launches
    // xdg-open by its resolved path and not by its bare name.
    std::string XdgOpen() const { return bin.filePath("xdg-open").toStdString(); }

    QTemporaryDir bin;
    QTemporaryDir docs;
    ScopedEnv env;
    // Cleared by the tests between calls. For a document the expected list is exactly xdg-open's
    // path and then the document.
    Lines launched;
    bool launchWorks = true;
};

// A missing file gives the file-not-found code and a missing folder on the way gives
// path-not-found. An empty path counts as a missing file. None of the three launches anything.
TEST_F(DesktopOpener, AMissingFileOrFolderIsNamedWithoutLaunchingAnything)
{
    EXPECT_EQ(Open(docs.filePath("gone.pdf").toStdString()), kShellFileNotFound);
    EXPECT_EQ(Open(docs.filePath("gone/x.pdf").toStdString()), kShellPathNotFound);
    EXPECT_EQ(Open(""), kShellFileNotFound);
    EXPECT_TRUE(launched.empty());
}

// xdg-mime printing a desktop entry means some program takes the type, while exit 0 with no output
// means none does. Without xdg-open nothing is launched even when a handler is named. When
// xdg-mime is missing or fails, the launch goes ahead.
TEST_F(DesktopOpener, ADocumentGoesToXdgOpenUnlessNoProgramTakesItsType)
{
    const std::string file = Doc("Tranzor.pdf");
    const struct {
        const char* name;
        const char* xdgOpen; // script; null: none on the PATH
        const char* xdgMime; // script; null: none on the PATH
        bool launches;
        int code;
    } cases[] = {
        {"no xdg-open", nullptr, "echo viewer.desktop\n", false, kShellNoAssociation},
        {"no program for PDF", "exit 0\n", "exit 0\n", false, kShellNoAssociation},
        {"a program for PDF", "exit 0\n", "echo viewer.desktop\n", true, kShellOpened},
        // Nobody can tell: xdg-open is left to try.
        {"no xdg-mime", "exit 0\n", nullptr, true, kShellOpened},
        {"xdg-mime fails", "exit 0\n", "exit 5\n", true, kShellOpened},
    };
    for (const auto& c : cases) {
        // Both scripts are removed before each row so a previous row's programs cannot decide this
        // one.
        QFile::remove(bin.filePath("xdg-open"));
        QFile::remove(bin.filePath("xdg-mime"));
        if (c.xdgOpen != nullptr)
            Program("xdg-open", c.xdgOpen);
        if (c.xdgMime != nullptr)
            Program("xdg-mime", c.xdgMime);
        launched.clear();
        EXPECT_EQ(Open(file), c.code) << c.name;
        EXPECT_EQ(launched, (c.launches ? Lines{XdgOpen(), file} : Lines{})) << c.name;
    }
    // The launch itself fails.
    launchWorks = false;
    // The scripts of the last row are still in place, so the opener gets as far as launching, and
    // a failed launch is reported as no association.
    EXPECT_EQ(Open(file), kShellNoAssociation);
}

TEST_F(DesktopOpener, HandsAPathOfAnyLengthToTheViewer)
{
    Program("xdg-open", "exit 0\n");
    Program("xdg-mime", "echo viewer.desktop\n");
    // Longer than any fixed buffer, with blanks and umlauts (CP1252 path text).
    std::string folder = docs.path().toStdString();
    // Each level adds 27 bytes, 162 for all six, before the temporary folder and the file name are
    // added; the assertion below makes sure the total passes 200.
    for (int i = 0; i < 6; ++i)
        folder += "/Ordner mit M\xFCller Nummer " + std::to_string(i);
    // The path text is turned into a QString through the program's own conversion, so the folders
    // are created with the same spelling the opener will look up.
    ASSERT_TRUE(QDir().mkpath(QStringFromPathText(folder)));
    const std::string file = folder + "/Tranzor Handbuch.pdf";
    ASSERT_GT(file.size(), 200u);
    ASSERT_TRUE(WriteFileAtomically(file, "%PDF-1.4\n"));
    EXPECT_EQ(Open(file), kShellOpened);
    // The viewer gets the file system's own spelling of the whole path.
    EXPECT_EQ(launched, (Lines{XdgOpen(), NativePath(file)}));
}

TEST_F(DesktopOpener, AProgramIsStartedItselfButADocumentWithTheRunBitIsNot)
{
    Program("xdg-open", "exit 0\n");
    Program("xdg-mime", "echo viewer.desktop\n");
    const std::string script = Doc("report.sh", "#!/bin/sh\nexit 0\n");
    const std::string pdf = Doc("runnable.pdf");
    // Both files get the owner's execute bit, so that bit alone cannot be what tells them apart.
    for (const std::string& path : {script, pdf})
        QFile::setPermissions(QString::fromStdString(path),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Open(script), kShellOpened);
    // The script itself is the launched program, with no arguments and no xdg-open.
    EXPECT_EQ(launched, Lines{script});
    launched.clear();
    EXPECT_EQ(Open(pdf), kShellOpened);
    // The runnable PDF still goes through xdg-open like any other document.
    EXPECT_EQ(launched, (Lines{XdgOpen(), pdf}));
}

} // namespace
