// The translation editor over a live table: picking, editing, committing and
// removing sections, opening and saving language files, byte for byte.
#include "lang/language_file.h"
#include "lang/language_state.h"
#include "lang/qt/form_lang.h"
#include "lang/qt/form_lang_lines.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"

#include "ui_form_lang.h"

#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <deque>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// The shared fixture is opened directly only by tests that write nothing. It holds three sections:
// "FormMain", "FormDisclaim" and a second "FormMain". Its first line is "Deutsch", as the
// "Speichern als" test shows by swapping that line's 7 bytes.
const std::string kFixture = std::string(TEST_FIXTURE_DIR) + "/deutsch.lng";

// The fixture's sections as the table holds them.
const std::vector<std::string> kMainLines = {
    "FormMain.Caption=Quorix Tranzor",
    "LabelZeile.Caption=Zeile eins\xB6Zeile zwei\xB6",
    "BtSelectvom.Hint=Daten vom Me\xDFger\xE4t holen",
    "",
};
// The second section ends without an empty line, so its memo text ends without a line feed.
// kMainLines ends with one empty line, so its memo text ends with "\n".
const std::vector<std::string> kDisclaimLines = {
    "FormDisclaim.Caption=Nutzungsbestimmungen",
    "BtDisclaimOK.Caption=Abbrechen",
};
// This section has the same name as the first, so showing it proves sections are picked by
// position, not by name.
const std::vector<std::string> kSecondMainLines = {
    "FormMain.Caption=zweiter Abschnitt gleichen Namens",
};

// A file that cannot be opened reads as an empty string, so a missing file fails a comparison
// instead of stopping the test.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode writes the CR LF pairs and the high bytes exactly as given, which the byte-for-byte
// checks rely on.
void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Every file of a folder with its bytes: what "nothing on disk changed" means.
std::map<std::string, std::string> FolderSnapshot(const std::string& folder)
{
    // The map is ordered by file name, so two snapshots compare equal whatever order the directory
    // is listed in.
    std::map<std::string, std::string> files;
    // A folder counts only by its name, marked "<folder>": its contents are not read.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files[entry.path().filename().string()] =
            entry.is_regular_file() ? ReadBytes(entry.path().string()) : "<folder>";
    return files;
}

// Builds the bytes a saved file is expected to hold. For example, Bytes("Deutsch", {{"FormMain",
// {"A.Caption=x"}}}) gives "Deutsch\r\n[FormMain]\r\nA.Caption=x\r\n". An empty first line writes
// no line at all.
std::string Bytes(const std::string& firstLine, const std::vector<TranslationSection>& sections)
{
    std::string bytes = firstLine.empty() ? std::string() : firstLine + "\r\n";
    for (const TranslationSection& section : sections) {
        bytes += "[" + section.name + "]\r\n";
        for (const std::string& line : section.lines)
            bytes += line + "\r\n";
    }
    return bytes;
}

// One message box the form raised, recorded in order. The defaulted == lets whole lists of boxes
// be compared.
struct ShownMessage {
    MessageKind kind;
    std::string text;
    bool operator==(const ShownMessage&) const = default;
};

// Each test gets a fresh temporary program folder, an answerer that records every message box, and
// dialogs that reply from scripted queues.
class FormLangTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // If the temporary folder could not be made, the test stops here rather than writing
        // elsewhere.
        ASSERT_TRUE(home.isValid());
        // Set before the form is built; the dialog requests are then expected to start in this
        // folder.
        qputenv("TRANZOR_HOME", home.path().toLocal8Bit());
        // The previous answerer is kept so TearDown can put it back. Every question is answered
        // true.
        previousAnswerer = SetMessageAnswerer([this](MessageKind kind, const std::string& text) {
            messages.push_back({kind, text});
            return true;
        });
        // Language switches are recorded by tag; LanguageMenuEntrySwitchesToItsTag checks them.
        form = std::make_unique<TFormlang>(state, [this](int tag) { switchedTo.push_back(tag); });
        // Each open dialog is recorded and answered from the front of openAnswers. With the queue
        // empty it answers nullopt, i.e. cancelled.
        form->OpenDialogx = [this](const TFormlang::FileDialogRequest& request) {
            openRequests.push_back(request);
            return Next(openAnswers);
        };
        form->SaveDialog = [this](const TFormlang::FileDialogRequest& request) {
            saveRequests.push_back(request);
            return Next(saveAnswers);
        };
        // An unset nameAnswer confirms the proposal; a set one, even blank, is returned as typed.
        form->AskLanguageName = [this](const std::string& proposed) {
            proposedNames.push_back(proposed);
            return nameAnswer ? nameAnswer : std::optional<std::string>(proposed);
        };
        // The window is shown so the list has item rectangles that Click can hit.
        form->show();
    }

    void TearDown() override
    {
        // The form goes first, while the answerer it was tested with and the environment variable
        // are still in place.
        form.reset();
        SetMessageAnswerer(previousAnswerer);
        qunsetenv("TRANZOR_HOME");
    }

    // Hands out scripted answers in order, one per dialog call; once they run out, every dialog is
    // cancelled.
    static std::optional<QString> Next(std::deque<std::optional<QString>>& answers)
    {
        if (answers.empty())
            return std::nullopt;
        std::optional<QString> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    // With a trailing slash, as the dialog requests' initialDir is compared against it.
    std::string Home() const { return home.path().toStdString() + "/"; }

    // A copy of the fixture in the program folder, free to be overwritten.
    std::string CopyOfFixture(const std::string& name = "deutsch.lng")
    {
        // Tests that save work on this copy, so the shared fixture keeps its bytes; the "Speichern
        // als" test checks that.
        const std::string path = Home() + name;
        WriteBytes(path, ReadBytes(kFixture));
        return path;
    }

    // "Öffnen" with `file` chosen in the dialog.
    void Open(const std::string& file)
    {
        // The answer is queued first because triggering the action opens the dialog at once.
        openAnswers.push_back(QStringFromPathText(file));
        form->ui().ffnen1->trigger();
    }

    // A click of the user on section `row` of the list.
    void Click(int row)
    {
        // A real mouse click at the item's centre, so the selection goes through the list's own
        // signals as a user's would.
        QListWidget* list = form->ui().FormList;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
    }

    // The user replaces the memo's text.
    void Edit(const std::string& cp1252)
    {
        // Selecting everything and inserting replaces the whole text and sets the memo's modified
        // state, as typing would.
        QPlainTextEdit* memo = form->ui().Memo;
        memo->selectAll();
        memo->insertPlainText(FromCp1252(cp1252));
    }

    // Read back as CP1252 bytes, so expectations can be written as the file's own bytes.
    std::string Memo() const { return ToCp1252(form->ui().Memo->toPlainText()); }

    std::vector<std::string> ListedNames() const
    {
        std::vector<std::string> names;
        for (int k = 0; k < form->ui().FormList->count(); ++k)
            names.push_back(ToCp1252(form->ui().FormList->item(k)->text()));
        return names;
    }

    std::vector<std::string> TableNames() const
    {
        std::vector<std::string> names;
        // Read from the state's table itself, so tests can compare what is listed with what is
        // held.
        for (const TranslationSection& section : state.table.sections)
            names.push_back(section.name);
        return names;
    }

    // Members are built in this order: state exists before the form that is given it, and outlives
    // it.
    QTemporaryDir home;
    LanguageState state;
    std::unique_ptr<TFormlang> form;
    std::vector<ShownMessage> messages;
    MessageAnswerer previousAnswerer;
    std::vector<int> switchedTo;
    // One entry per expected dialog call. Dialogs the test does not script answer cancelled.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    std::vector<TFormlang::FileDialogRequest> openRequests;
    std::vector<TFormlang::FileDialogRequest> saveRequests;
    // The language name the user enters; unset: the proposal is confirmed.
    std::optional<std::string> nameAnswer;
    std::vector<std::string> proposedNames;
};

// Object names, sizes, splitter and scroll bar settings, and the menu tree are checked against the
// designed window.
TEST_F(FormLangTest, WindowIsLaidOutAsDesigned)
{
    EXPECT_EQ(form->objectName(), "Formlang");
    EXPECT_EQ(form->windowTitle(), "Sprachverwaltung");
    EXPECT_EQ(form->size(), QSize(509, 333));
    EXPECT_EQ(form->ui().Splitter1->handleWidth(), 14);
    EXPECT_EQ(form->ui().Splitter1->sizes().value(0), 147);
    EXPECT_EQ(form->ui().Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->ui().Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(form->ui().MainMenu1, form->menuBar());

    struct MenuCase {
        const char* menu;
        const char* title;
        std::vector<std::pair<const char*, const char*>> items; // name, CP1252 text
    };
    // Each menu's items in order. "N1" has empty text and is the only separator.
    const MenuCase menus[] = {
        {"Datei1",
         "Datei",
         {{"ffnen1", "\xD6"
                     "ffnen"},
          {"Speichernals1", "Speichern"},
          {"Speichernals2", "Speichern als"},
          {"N1", ""},
          {"Ende1", "Ende"}}},
        {"Text1", "Text", {{"MnUpdate", "Updaten"}}},
        {"Liste1", "Liste", {{"Eintraglschen1", "Eintrag l\xF6schen"}}},
    };
    QStringList topLevel;
    // Every top-level menu bar action carries a menu, whose object name is compared.
    for (QAction* action : form->menuBar()->actions())
        topLevel << action->menu()->objectName();
    EXPECT_EQ(topLevel, QStringList({"Datei1", "Text1", "Liste1"}));
    for (const MenuCase& c : menus) {
        SCOPED_TRACE(c.menu);
        const QMenu* menu = form->findChild<QMenu*>(c.menu);
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), c.title);
        // An exact count, so no extra item can slip in unchecked.
        ASSERT_EQ(menu->actions().size(), static_cast<qsizetype>(c.items.size()));
        for (std::size_t k = 0; k < c.items.size(); ++k) {
            const QAction* action = menu->actions()[static_cast<qsizetype>(k)];
            EXPECT_EQ(action->objectName(), c.items[k].first);
            EXPECT_EQ(ToCp1252(action->text()), c.items[k].second);
            EXPECT_EQ(action->isSeparator(), std::string(c.items[k].first) == "N1");
        }
    }
}

// Opening fills the list, the table and the memo from the chosen file and makes it the current
// file.
TEST_F(FormLangTest, OpenShowsTheFileSectionBySectionInTheLiveTable)
{
    Open(kFixture);

    // The first open proposes no file, since none is current yet.
    ASSERT_EQ(openRequests.size(), 1u);
    EXPECT_EQ(openRequests[0].initialDir.toStdString(), Home());
    EXPECT_TRUE(openRequests[0].proposedFile.isEmpty());
    EXPECT_EQ(openRequests[0].nameFilters,
              QStringList({"Sprach-Datei -*.lng (*.[lL][nN][gG])", "Alle Dateien (*)"}));
    EXPECT_EQ(openRequests[0].defaultSuffix, "lng");

    // Two sections of the same name are both listed.
    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"FormMain", "FormDisclaim", "FormMain"}));
    EXPECT_EQ(TableNames(), ListedNames());
    // After an open the first section is selected and shown unmodified.
    EXPECT_EQ(form->SelectedSection(), 0);
    // One entry a line, the marks shown as they stand in the file.
    EXPECT_EQ(Memo(), "FormMain.Caption=Quorix Tranzor\n"
                      "LabelZeile.Caption=Zeile eins\xB6Zeile zwei\xB6\n"
                      "BtSelectvom.Hint=Daten vom Me\xDFger\xE4t holen\n");
    EXPECT_FALSE(form->MemoModified);
    EXPECT_EQ(state.languageFile, kFixture);
    EXPECT_EQ(form->windowTitle().toStdString(), kFixture);
    // The language name is the first line "Deutsch" in upper case.
    EXPECT_EQ(state.languageName, "DEUTSCH");

    // Row 2 is the second "FormMain"; it shows its own single line, not the first section's.
    Click(2);
    EXPECT_EQ(Memo(), kSecondMainLines[0]);

    // The next open proposes the current file.
    form->ui().ffnen1->trigger();
    // No answer is queued, so the second dialog is cancelled; only its request, which now proposes
    // the current file, matters.
    ASSERT_EQ(openRequests.size(), 2u);
    EXPECT_EQ(openRequests[1].proposedFile.toStdString(), kFixture);
    EXPECT_TRUE(messages.empty());
}

// A dialog answer that gives nothing to read.
struct UnreadableCase {
    const char* name;
    // The answer of the dialog, below the program folder; null: cancelled.
    const char* chosen;
};

class OpenChangesNothing : public FormLangTest,
                           public ::testing::WithParamInterface<UnreadableCase> {};

// A failed or cancelled open keeps the table, the selection and the uncommitted edit.
TEST_P(OpenChangesNothing, WhenNoReadableFileIsChosen)
{
    // A folder named like a language file, to be picked in the "Folder" case.
    std::filesystem::create_directory(Home() + "ordner.lng");
    Open(kFixture);
    Click(1);
    Edit("FormDisclaim.Caption=halb fertig");
    // The caption is changed so the check below can see it is written back to the still current
    // file.
    form->setWindowTitle("Sprachverwaltung");

    if (GetParam().chosen)
        openAnswers.push_back(QStringFromPathText(Home() + GetParam().chosen));
    else
        openAnswers.push_back(std::nullopt);
    form->ui().ffnen1->trigger();

    EXPECT_EQ(state.languageFile, kFixture);
    EXPECT_EQ(form->windowTitle().toStdString(), kFixture);
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"FormMain", "FormDisclaim", "FormMain"}));
    // The edit was never committed, so the table still holds the section's original lines.
    EXPECT_EQ(state.table.sections[1].lines, kDisclaimLines);
    EXPECT_EQ(ListedNames(), TableNames());
    EXPECT_EQ(form->SelectedSection(), 1);
    EXPECT_EQ(Memo(), "FormDisclaim.Caption=halb fertig");
    EXPECT_TRUE(form->MemoModified);
    EXPECT_TRUE(messages.empty());
}

// Cancelled, a name that does not exist, and a folder instead of a file.
INSTANTIATE_TEST_SUITE_P(Open, OpenChangesNothing,
                         ::testing::Values(UnreadableCase{"Cancelled", nullptr},
                                           UnreadableCase{"MissingFile", "fehlt.lng"},
                                           UnreadableCase{"Folder", "ordner.lng"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Clicking another section throws away the memo's uncommitted text.
TEST_F(FormLangTest, EditsAreDiscardedWhenAnotherSectionIsClicked)
{
    Open(kFixture);
    // Typed keys set the modified state, as a user's edit does.
    QTest::keyClicks(form->ui().Memo, "Label1.Caption=neu");
    EXPECT_TRUE(form->MemoModified);

    Click(1);
    EXPECT_EQ(form->SelectedSection(), 1);
    EXPECT_EQ(Memo(), "FormDisclaim.Caption=Nutzungsbestimmungen\nBtDisclaimOK.Caption=Abbrechen");
    EXPECT_FALSE(form->MemoModified);
    // The discarded typing never reached the table.
    EXPECT_EQ(state.table.sections[0].lines, kMainLines);

    Click(0);
    EXPECT_EQ(Memo().find("Label1"), std::string::npos);
    EXPECT_TRUE(messages.empty());
}

// "Updaten" commits the memo to the selected section only, line by line.
TEST_F(FormLangTest, UpdatenReplacesTheSelectedSectionOfTheLiveTable)
{
    Open(kFixture);
    Click(1);
    // The "\n\n" makes an empty line inside the section, and the 0xB6 byte stays inside its line
    // rather than splitting it.
    Edit("FormDisclaim.Caption=Terms of use\n\nBtDisclaimOK.Caption=Cancel\xB6now");
    form->ui().MnUpdate->trigger();

    EXPECT_EQ(state.table.sections[1].lines,
              (std::vector<std::string>{"FormDisclaim.Caption=Terms of use", "",
                                        "BtDisclaimOK.Caption=Cancel\xB6now"}));
    EXPECT_FALSE(form->MemoModified);
    // The other two sections, including the one with the same name, are untouched.
    EXPECT_EQ(state.table.sections[0].lines, kMainLines);
    EXPECT_EQ(state.table.sections[2].lines, kSecondMainLines);
    EXPECT_TRUE(messages.empty());
}

// Every byte but CR and LF, in a line of its own: what the memo shows and
// gives back must be the section's bytes.
std::string AllLineBytes()
{
    // Bytes 1 to 255 without CR and LF: 253 bytes on one line.
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes += static_cast<char>(b);
    return bytes;
}

// The lines as shown, and what a commit of the unchanged memo gives back.
struct MemoCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<std::string> committed; // what a commit of the unchanged memo gives
};

// Needs no form: only the conversion between lines and memo text is under test.
class MemoLines : public ::testing::TestWithParam<MemoCase> {};

TEST_P(MemoLines, ShownAndCommittedUnchangedKeepTheSection)
{
    // Lines go into a bare memo as text and come back from its document. Any byte lost or split on
    // the way shows up as a difference.
    QPlainTextEdit memo;
    memo.setPlainText(MemoTextFromLines(GetParam().lines));
    EXPECT_EQ(LinesFromMemo(*memo.document()), GetParam().committed);
}

// Lines are joined with "\n". So {"", "A.Caption=x", "", ""} becomes "\nA.Caption=x\n\n" and comes
// back whole, but {""} becomes "", the same as {}, and is committed empty.
INSTANTIATE_TEST_SUITE_P(
    Memo, MemoLines,
    ::testing::Values(
        MemoCase{"NoLine", {}, {}}, MemoCase{"OneLine", {"A.Caption=x"}, {"A.Caption=x"}},
        MemoCase{"EmptyLinesInsideAndAtTheEnd",
                 {"", "A.Caption=x", "", ""},
                 {"", "A.Caption=x", "", ""}},
        // An empty memo holds no line: a section of one empty line is committed empty.
        MemoCase{"OnlyAnEmptyLine", {""}, {}},
        MemoCase{"NonBreakingSpaceAndMarks",
                 {"A.Caption=\xA0x\xB6y\xA0", "\t"},
                 {"A.Caption=\xA0x\xB6y\xA0", "\t"}},
        MemoCase{"EveryByte", {AllLineBytes(), AllLineBytes()}, {AllLineBytes(), AllLineBytes()}}),
    [](const auto& info) { return std::string(info.param.name); });

// Shift+Return in a Qt text edit inserts a line separator inside the paragraph rather than a new
// paragraph. It must still end a line.
TEST(MemoLinesTyped, ShiftEnterEndsALineToo)
{
    QPlainTextEdit memo;
    memo.setPlainText("A.Caption=x");
    memo.moveCursor(QTextCursor::End);
    QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
    QTest::keyClicks(&memo, "B.Caption=y");
    // The final Return leaves an empty last line, which is kept.
    QTest::keyClick(&memo, Qt::Key_Return);
    EXPECT_EQ(LinesFromMemo(*memo.document()),
              (std::vector<std::string>{"A.Caption=x", "B.Caption=y", ""}));
}

// Saving an unchanged table to the current file reproduces its bytes and asks for no name, since
// the file has one.
TEST_F(FormLangTest, SpeichernWritesAnUnchangedTableBackByteForByte)
{
    const std::string file = CopyOfFixture();
    Open(file);
    form->ui().Speichernals1->trigger();

    EXPECT_EQ(ReadBytes(file), ReadBytes(kFixture));
    EXPECT_TRUE(proposedNames.empty());
    EXPECT_TRUE(messages.empty());
}

// "Speichern" commits the memo to the selected section first, then writes the whole table.
TEST_F(FormLangTest, SpeichernCommitsTheEditBeforeWriting)
{
    const std::string file = CopyOfFixture();
    Open(file);
    Click(1);
    Edit("FormDisclaim.Caption=Nutzung\xB6neu");
    form->ui().Speichernals1->trigger();

    EXPECT_FALSE(form->MemoModified);
    EXPECT_EQ(ReadBytes(file),
              Bytes("Deutsch", {{"FormMain", kMainLines},
                                {"FormDisclaim", {"FormDisclaim.Caption=Nutzung\xB6neu"}},
                                {"FormMain", kSecondMainLines}}));
    EXPECT_TRUE(messages.empty());
}

// Removing a section keeps the memo's text but leaves no section selected.
TEST_F(FormLangTest, EintragLoeschenKeepsTheMemoAndSelectsNothing)
{
    const std::string file = CopyOfFixture();
    Open(file);
    Click(1);
    const std::string shown = Memo();
    // Removes the selected second section; the list follows the table.
    form->ui().Eintraglschen1->trigger();

    EXPECT_EQ(TableNames(), (std::vector<std::string>{"FormMain", "FormMain"}));
    EXPECT_EQ(ListedNames(), TableNames());
    EXPECT_EQ(form->SelectedSection(), -1);
    EXPECT_EQ(Memo(), shown);

    // With nothing selected, "Updaten" only reports so, and the table stays as it was.
    form->ui().MnUpdate->trigger();
    EXPECT_EQ(messages,
              (std::vector<ShownMessage>{{MessageKind::Info, "Kein Formular gew\xE4hlt"}}));
    EXPECT_EQ(state.table.sections[0].lines, kMainLines);
    EXPECT_EQ(state.table.sections[1].lines, kSecondMainLines);

    // An edit with nothing to commit it to: "Speichern" says so and saves the
    // table as it is.
    messages.clear();
    // This edit has no section to go into, so the file is written without it.
    Edit("FormDisclaim.Caption=verloren");
    form->ui().Speichernals1->trigger();
    EXPECT_EQ(messages,
              (std::vector<ShownMessage>{{MessageKind::Info, "Kein Formular gew\xE4hlt"}}));
    EXPECT_EQ(ReadBytes(file),
              Bytes("Deutsch", {{"FormMain", kMainLines}, {"FormMain", kSecondMainLines}}));
}

// Removing every section still writes a valid file: the language name alone.
TEST_F(FormLangTest, RemovingEverySectionAndSavingWritesTheLanguageNameAlone)
{
    const std::string file = CopyOfFixture();
    Open(file);
    // Rows move up after each removal, so row 0 is always the next one to remove.
    while (form->ui().FormList->count() > 0) {
        Click(0);
        form->ui().Eintraglschen1->trigger();
    }
    // Nothing selected: nothing more to remove.
    form->ui().Eintraglschen1->trigger();
    // The extra removal with nothing selected did nothing and raised no message.
    EXPECT_TRUE(state.table.sections.empty());

    form->ui().Speichernals1->trigger();
    // No sections: only the first line and its CR LF.
    EXPECT_EQ(ReadBytes(file), "Deutsch\r\n");
    EXPECT_TRUE(messages.empty());
}

// "Speichern als" writes to a new file under the name the user gives and makes it the current
// file.
TEST_F(FormLangTest, SpeichernAlsWritesTheTableUnderTheChosenLanguageName)
{
    Open(kFixture);
    // The answer has no extension; the saved file is expected as "english.lng".
    saveAnswers.push_back(QStringFromPathText(Home() + "english"));
    nameAnswer = "English";
    form->ui().Speichernals2->trigger();

    ASSERT_EQ(saveRequests.size(), 1u);
    EXPECT_EQ(saveRequests[0].initialDir.toStdString(), Home());
    EXPECT_EQ(saveRequests[0].proposedFile.toStdString(), kFixture);
    // The proposed name is the table's current first line.
    EXPECT_EQ(proposedNames, (std::vector<std::string>{"Deutsch"}));

    // The default extension completes the name; the fixture stays as it was.
    const std::string saved = Home() + "english.lng";
    std::string expected = ReadBytes(kFixture);
    // "Deutsch" and "English" are both 7 bytes, so swapping the first line leaves every later byte
    // in place.
    expected.replace(0, 7, "English");
    EXPECT_EQ(ReadBytes(saved), expected);
    EXPECT_EQ(ReadBytes(kFixture).substr(0, 7), "Deutsch");
    EXPECT_EQ(state.languageFile, saved);
    EXPECT_EQ(form->windowTitle().toStdString(), saved);
    // The typed name becomes the first line for later saves.
    EXPECT_EQ(state.firstLine, "English");

    // The saved file loads back with the same sections under the chosen name.
    LanguageFileContent loaded;
    // The written file must load back; its language name comes out as "ENGLISH".
    ASSERT_TRUE(LoadLanguageFile(saved, loaded));
    EXPECT_EQ(loaded.firstLine, "English");
    EXPECT_EQ(loaded.languageName, "ENGLISH");
    ASSERT_EQ(loaded.table.sections.size(), state.table.sections.size());
    for (std::size_t k = 0; k < loaded.table.sections.size(); ++k) {
        EXPECT_EQ(loaded.table.sections[k].name, state.table.sections[k].name);
        EXPECT_EQ(loaded.table.sections[k].lines, state.table.sections[k].lines);
    }

    // "Speichern" then writes there under that name without asking again.
    Click(1);
    Edit("FormDisclaim.Caption=Terms of use");
    form->ui().Speichernals1->trigger();
    // 9 bytes: the 7 of "English" and the CR LF.
    EXPECT_EQ(ReadBytes(saved).substr(0, 9), "English\r\n");
    EXPECT_NE(ReadBytes(saved).find("FormDisclaim.Caption=Terms of use\r\n"), std::string::npos);
    // Still the single question from "Speichern als": the plain save did not ask again.
    EXPECT_EQ(proposedNames.size(), 1u);
    EXPECT_TRUE(messages.empty());
}

// Where "Speichern als" is cancelled: at the file dialog, or at the language name after a file was
// chosen.
struct CancelCase {
    const char* name;
    bool dialogCancelled;
};

class SpeichernAlsCancelled : public FormLangTest,
                              public ::testing::WithParamInterface<CancelCase> {};

TEST_P(SpeichernAlsCancelled, LeavesTheCurrentFileAndTheDiskAlone)
{
    const std::string file = CopyOfFixture();
    Open(file);
    // Taken after the open, so any file written by the cancelled save would show as a difference.
    const auto before = FolderSnapshot(Home());
    form->setWindowTitle("Sprachverwaltung");

    if (GetParam().dialogCancelled) {
        saveAnswers.push_back(std::nullopt);
    } else {
        saveAnswers.push_back(QStringFromPathText(Home() + "neu.lng"));
        // An empty answer means the name question was cancelled.
        form->AskLanguageName = [this](const std::string& proposed) {
            proposedNames.push_back(proposed);
            return std::optional<std::string>();
        };
    }
    form->ui().Speichernals2->trigger();

    EXPECT_EQ(state.languageFile, file);
    EXPECT_EQ(state.firstLine, "Deutsch");
    EXPECT_EQ(form->windowTitle().toStdString(), file);
    EXPECT_EQ(FolderSnapshot(Home()), before);
    // The name is asked only after a file was chosen, so cancelling at the dialog asks nothing.
    EXPECT_EQ(proposedNames.size(), GetParam().dialogCancelled ? 0u : 1u);
    EXPECT_TRUE(messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Save, SpeichernAlsCancelled,
                         ::testing::Values(CancelCase{"AtTheFileDialog", true},
                                           CancelCase{"AtTheLanguageName", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// How a save finds the first line when the table has no language name of its own.
struct NameCase {
    const char* name;
    // The file opened first (written to the program folder as "start.lng");
    // null: the table comes from capture alone and no file is open.
    const char* startFile;
    bool saveAs;                       // "Speichern als" to ENG_TRANZOR.LNG, else "Speichern"
    std::optional<std::string> answer; // unset: the proposal is confirmed
    const char* proposed;
    const char* expectedBytes;
};

class LanguageNameOfASavedFile : public FormLangTest,
                                 public ::testing::WithParamInterface<NameCase> {};

// Without a usable first line, the save asks for a name and proposes the target file's name
// without extension.
TEST_P(LanguageNameOfASavedFile, IsAskedForWhenTheTableHasNone)
{
    const NameCase& c = GetParam();
    // "Speichern als" always targets this file; "Speichern" after an open targets the opened file.
    std::string target = Home() + "ENG_TRANZOR.LNG";
    if (c.startFile) {
        // The start file's bytes are written as given, so its first line can be a header or blank.
        WriteBytes(Home() + "start.lng", c.startFile);
        Open(Home() + "start.lng");
        if (!c.saveAs)
            target = Home() + "start.lng";
    } else {
        // What capture builds when no language file was found.
        state.table.sections = {{"FormMain", {"FormMain.Caption=Quorix Tranzor"}}};
        // Called by hand so the form lists the table, as after capture.
        state.tableReplaced();
    }
    if (c.saveAs)
        saveAnswers.push_back(QStringFromPathText(target));
    nameAnswer = c.answer;

    (c.saveAs ? form->ui().Speichernals2 : form->ui().Speichernals1)->trigger();

    // Asked exactly once, with the target's name without extension, e.g. "start" for "start.lng".
    EXPECT_EQ(proposedNames, (std::vector<std::string>{c.proposed}));
    EXPECT_EQ(ReadBytes(target), c.expectedBytes);
    EXPECT_TRUE(messages.empty());
    // Loaded back, the file has the one section it was saved with.
    LanguageFileContent loaded;
    ASSERT_TRUE(LoadLanguageFile(target, loaded));
    EXPECT_EQ(loaded.table.sections.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Save, LanguageNameOfASavedFile,
    ::testing::Values(NameCase{"CapturedTableProposesTheFileName", nullptr, true, std::nullopt,
                               "ENG_TRANZOR",
                               "ENG_TRANZOR\r\n[FormMain]\r\nFormMain.Caption=Quorix Tranzor\r\n"},
                      NameCase{"BlankAnswerTakesTheFileName", nullptr, true, "   ", "ENG_TRANZOR",
                               "ENG_TRANZOR\r\n[FormMain]\r\nFormMain.Caption=Quorix Tranzor\r\n"},
                      NameCase{"TypedNameIsWritten", nullptr, true, "English", "ENG_TRANZOR",
                               "English\r\n[FormMain]\r\nFormMain.Caption=Quorix Tranzor\r\n"},
                      // A header as line 1 is a section, not a name: it must not be written twice.
                      NameCase{"HeaderAsFirstLineIsNoName", "[FormMain]\r\nA.Caption=x\r\n", false,
                               "Fran\xE7"
                               "ais",
                               "start",
                               "Fran\xE7"
                               "ais\r\n[FormMain]\r\nA.Caption=x\r\n"},
                      NameCase{"BlankFirstLineIsNoName", "  \r\n[FormMain]\r\nA.Caption=x\r\n",
                               true, std::nullopt, "ENG_TRANZOR",
                               "ENG_TRANZOR\r\n[FormMain]\r\nA.Caption=x\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// A save that must fail with an error box and leave the disk as it was.
struct FailedSaveCase {
    const char* name;
    bool saveAs;
    const char* file;       // below the program folder; empty: no current file
    const char* reportSays; // part of the error box's text
};

class FailedSave : public FormLangTest, public ::testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSave, IsReportedAndChangesNothing)
{
    const FailedSaveCase& c = GetParam();
    // A folder named like a language file, to save over in the "AsOverAFolder" case.
    std::filesystem::create_directory(Home() + "ordner.lng");
    const std::string file = CopyOfFixture();
    Open(file);
    Click(1);
    Edit("FormDisclaim.Caption=neu");
    // An empty case file gives an empty target, meaning no current file for "Speichern".
    const std::string target = *c.file ? Home() + c.file : std::string();
    // "Speichern als" gets the target from its dialog; "Speichern" uses it as the current file.
    if (c.saveAs)
        saveAnswers.push_back(QStringFromPathText(target));
    else
        state.languageFile = target;
    // Taken after the fixture copy and the folder exist, so only what the failed save wrote would
    // differ.
    const auto before = FolderSnapshot(Home());

    (c.saveAs ? form->ui().Speichernals2 : form->ui().Speichernals1)->trigger();

    // Exactly one box, an error, naming the target or the missing current file.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    EXPECT_NE(messages[0].text.find(c.reportSays), std::string::npos) << messages[0].text;
    EXPECT_EQ(FolderSnapshot(Home()), before);
    // The commit before the save stands; nothing else moved.
    EXPECT_EQ(state.table.sections[1].lines, std::vector<std::string>{"FormDisclaim.Caption=neu"});
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"FormMain", "FormDisclaim", "FormMain"}));
    // A failed "Speichern als" keeps the previous file as current; "Speichern" keeps the target it
    // was given.
    EXPECT_EQ(state.languageFile, c.saveAs ? file : target);
    EXPECT_EQ(state.firstLine, "Deutsch");
}

INSTANTIATE_TEST_SUITE_P(
    Save, FailedSave,
    ::testing::Values(FailedSaveCase{"NoCurrentFile", false, "", "Keine Sprachdatei gew\xE4hlt"},
                      FailedSaveCase{"MissingFolder", false, "fehlt/x.lng", "fehlt/x.lng"},
                      FailedSaveCase{"AsIntoMissingFolder", true, "fehlt/x.lng", "fehlt/x.lng"},
                      FailedSaveCase{"AsOverAFolder", true, "ordner.lng", "ordner.lng"}),
    [](const auto& info) { return std::string(info.param.name); });

// A load by another part of the program relists the window and drops the uncommitted edit.
TEST_F(FormLangTest, ALoadElsewhereShowsTheNewTable)
{
    Open(kFixture);
    Click(1);
    Edit("FormDisclaim.Caption=halb fertig");

    // A language switch loads another file into the state.
    const std::string other = Home() + "english.lng";
    WriteBytes(other, "English\r\n[FormDisclaim]\r\nFormDisclaim.Caption=Terms\r\n");
    ASSERT_TRUE(state.Load(other));

    EXPECT_EQ(ListedNames(), (std::vector<std::string>{"FormDisclaim"}));
    EXPECT_EQ(form->SelectedSection(), 0);
    EXPECT_EQ(Memo(), "FormDisclaim.Caption=Terms");
    EXPECT_FALSE(form->MemoModified);
}

// The window adds its own listener to the state's table-replaced callback on top of any earlier
// one, and takes it off when it is destroyed.
TEST(FormLangState, TheWindowJoinsAndLeavesTheTableReplacedCallback)
{
    LanguageState state;
    int earlierCalls = 0;
    state.tableReplaced = [&earlierCalls] { ++earlierCalls; };
    {
        // Built without a switch callback; only the table callback is under test.
        TFormlang form(state);
        ASSERT_TRUE(state.Load(kFixture));
        // The earlier listener still ran once beside the window's own.
        EXPECT_EQ(earlierCalls, 1);
        EXPECT_EQ(form.ui().FormList->count(), 3);
    }
    // Gone with the window: a later load reaches only the earlier listener.
    ASSERT_TRUE(state.Load(kFixture));
    // After the window is gone, the next load calls only the earlier listener.
    EXPECT_EQ(earlierCalls, 2);
}

// Sections appended to the table are added to the list without losing the selection or the
// uncommitted edit.
TEST_F(FormLangTest, SectionsAddedByCaptureAreListedKeepingTheEdit)
{
    Open(kFixture);
    Click(1);
    Edit("FormDisclaim.Caption=halb fertig");

    // Appended straight to the table, as capture does, and then announced to the form.
    state.table.sections.push_back({"FormNeu", {"FormNeu.Caption=Neu"}});
    form->ShowNewSections();
    EXPECT_EQ(ListedNames(),
              (std::vector<std::string>{"FormMain", "FormDisclaim", "FormMain", "FormNeu"}));
    EXPECT_EQ(form->SelectedSection(), 1);
    EXPECT_EQ(Memo(), "FormDisclaim.Caption=halb fertig");
    EXPECT_TRUE(form->MemoModified);

    // Shown again (capture mode shows it), it lists what came meanwhile.
    form->ui().Ende1->trigger();
    // "Ende" only hides the window; it is still there to be shown again.
    EXPECT_FALSE(form->isVisible());
    // A section with no lines is listed too.
    state.table.sections.push_back({"FormAndere", {}});
    form->show();
    EXPECT_EQ(ListedNames().back(), "FormAndere");
    // Row 3 is "FormNeu", added by capture before the window was hidden.
    Click(3);
    EXPECT_EQ(Memo(), "FormNeu.Caption=Neu");
}

// Hiding the window keeps the table, and showing it again lists the same sections.
TEST_F(FormLangTest, EndeHidesTheWindowAndKeepsTheTable)
{
    Open(kFixture);
    form->ui().Ende1->trigger();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(TableNames(), (std::vector<std::string>{"FormMain", "FormDisclaim", "FormMain"}));
    form->show();
    EXPECT_EQ(ListedNames(), TableNames());
}

TEST_F(FormLangTest, LanguageMenuEntrySwitchesToItsTag)
{
    // Tags reach the switch callback unchanged and in the order given.
    form->LangMenueHandler(3);
    form->LangMenueHandler(1);
    EXPECT_EQ(switchedTo, (std::vector<int>{3, 1}));
}

TEST_F(FormLangTest, CaptionShowsTheLanguageFileWhenAsked)
{
    // The current file is set directly, without opening it.
    state.languageFile = Home() + "TRANZORDEU_.LNG";
    form->ShowLanguageFile();
    EXPECT_EQ(form->windowTitle().toStdString(), state.languageFile);
}

} // namespace
