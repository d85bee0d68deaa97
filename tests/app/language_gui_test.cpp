// The main window in another language: its components as the language files
// address them, capture mode, the message lists, the language menu and the
// translation editor beside it.
#include "main_window_fixture.h"

#include "app/str_holder.h"
#include "app/translation_editor_link.h"
#include "lang/qt/form_lang.h"
#include "lang/qt/window_components.h"
#include "platform/qt/cp1252.h"
#include "text/message_catalog.h"

#include <QMenu>
#include <QMenuBar>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Adds helpers for files in the program folder and for reading the language menu on top of the
// main window fixture.
class LanguageWindowTest : public MainWindowTest {
protected:
    void Write(const std::string& name, const std::string& bytes)
    {
        // Binary mode keeps "\r\n" as written. The temporary stream is closed at the end of the
        // statement, before any window reads the file.
        std::ofstream(Home() + name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const
    {
        std::ifstream in(Home() + name, std::ios::binary);
        // Reads the whole file as bytes, so a test can compare the INI exactly, line endings
        // included.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> MenuEntries(TFormMain& form) const
    {
        std::vector<std::string> entries;
        // The entry texts are converted to CP1252 so they compare with plain strings such as
        // "German".
        for (const QAction* entry : form.ui().Sprache1->actions())
            entries.push_back(ToCp1252(entry->text()));
        return entries;
    }
    static std::string StringsKey(const char* holder, Msg id)
    {
        // The language-file key of a catalog text: holder "StrHolderMain" and a Msg whose RefOf
        // index is 6 give "StrHolderMain.Strings[6]".
        return std::string(holder) + ".Strings[" + std::to_string(RefOf(id).index) + "]";
    }

    // An English file; the language item keeps one of the two captions that
    // mark it, or it would get no entries.
    const std::string kEnglish = "English\r\n[FormMain]\r\nFormMain.Caption=Quorix Tranzor EN\r\n"
                                 "Sprache1.Caption=S&prache\r\n"
                                 "LabelZeile.Caption=Line\r\n"
                                 "BtSelectvom.Caption=Data from the analyser\r\n"
                                 "RadioGrpZIV.Item[1]=Create CSV file\r\n"
                                 "StrHolderMain.Strings[" +
                                 std::to_string(RefOf(Msg::Done).index) + "]=Done\r\n";
    // Carries only the other marking caption, "&Sprache", so it gives the menu its entries while
    // the window keeps its designed texts.
    const std::string kGerman = "German\r\n[FormMain]\r\nSprache1.Caption=&Sprache\r\n";
};

// KindOf sorts each component into the kind language files address it by. The image, the
// destination edit and VOM get None, so they are neither captured nor translated.
TEST_F(LanguageWindowTest, TheWindowsComponentsHaveTheirKinds)
{
    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(form->objectName(), QString("FormMain"));
    struct Case {
        QObject* object;
        ComponentKind kind;
    };
    const Case cases[] = {
        {ui.BtSelectvom, ComponentKind::SpeedItem},
        {ui.BtnVom, ComponentKind::Button},
        {ui.RadioGrpZIV, ComponentKind::RadioGroup},
        {ui.GrpBoxFormate, ComponentKind::GroupBox},
        {ui.CBoxDiagnose, ComponentKind::CheckBox},
        {ui.EditTrennzeichen, ComponentKind::ComboBox},
        {ui.LabelZeile, ComponentKind::Label},
        {ui.Image1, ComponentKind::None},
        {ui.EditDestfile, ComponentKind::None},
        {ui.TabDaten, ComponentKind::TabSheet},
        {ui.VOM, ComponentKind::None},
        {ui.Sprache1, ComponentKind::MenuItem},
        {ui.mnExit, ComponentKind::MenuItem},
        {form->StrHolderMain, ComponentKind::StrHolder},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.object), c.kind) << ComponentName(c.object);
}

TEST_F(LanguageWindowTest, CaptureModeTakesEveryTextOfTheWindowAndShowsTheEditor)
{
    int shown = 0;
    // Counts calls instead of showing an editor, so the test can see that capture mode asks for
    // the editor exactly once.
    language->showEditor = [&] { ++shown; };
    // "-CL" starts capture mode, which fills the table with one FormMain section whose first line
    // is the window's caption.
    auto form = Start({"-CL"});
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(language->table.sections.size(), 1u);
    const TranslationSection& section = language->table.sections[0];
    EXPECT_EQ(section.name, "FormMain");
    const auto& lines = section.lines;
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "FormMain.Caption=Quorix Tranzor");
    // Gives a line's position, or lines.size() when it is absent, which the ASSERT_LT below then
    // rejects.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // Kind groups in their order, each in design order.
    const std::string inOrder[] = {
        "LabelAdresse.Caption=Velmor Messtechnik GmbH\xB6Industriestra\xDF"
        "e 27\xB6"
        "D-72760 Reutlingen\xB6Telefon 07121 / 94 38-0\xB6Telefax 07121 / 94 38-19",
        "LabelZeile.Caption=Zeile",
        "BtSelectvom.Caption=Daten vom Me\xDFger\xE4t",
        "BtSelectvom.Hint=Daten vom Me\xDFger\xE4t holen",
        "BtnVom.Caption=Start",
        "Programm1.Caption=&Programm",
        "mnExit.Caption=&Beenden",
        "MnKonfig.Caption=&Konfiguration",
        "mnComport.Caption=&Comport",
        "COM1.Caption=COM1",
        "Sprache1.Caption=Sprache",
        "TabStart.Caption=Start",
        "TabDaten.Caption=Daten",
        "RadioGrpZIV.Item[0]=ZIV 2000 Datei erstellen",
        "EditComport.Hint=Schnittstelle ausw\xE4hlen.\xB6"
        "Ein angeschlossenes USB-Kabel wird in die Liste aufgenommen.",
        StringsKey("StrHolderMsgdlg", Msg::ZivCaptionSuffix) + "= nach ZIV 2000",
        StringsKey("StrHolderMain", Msg::Done) + "=" + session->Text(Msg::Done),
        StringsKey("StrHolderTranzor", Msg::NoCableLabel) + "=" + session->Text(Msg::NoCableLabel),
    };
    // Only the relative order is checked, so other captured lines may lie between the listed ones.
    // A hint follows its own caption, and the string holders' lines come last.
    for (std::size_t i = 0; i < std::size(inOrder); ++i) {
        ASSERT_LT(at(inOrder[i]), static_cast<long>(lines.size())) << inOrder[i];
        if (i > 0) {
            EXPECT_LT(at(inOrder[i - 1]), at(inOrder[i])) << inOrder[i];
        }
    }
    // Every text of the message lists, so every status, log and box text.
    for (const auto& [holder, list] : {std::pair{"StrHolderMsgdlg", MessageList::Msgdlg},
                                       {"StrHolderMain", MessageList::Main},
                                       {"StrHolderTDaError", MessageList::TdaError},
                                       {"StrHolderTranzor", MessageList::Tranzor}}) {
        const std::string prefix = std::string(holder) + ".Strings[";
        // Counts the captured lines whose key starts with the holder's prefix.
        const auto captured = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.rfind(prefix, 0) == 0;
        });
        const auto& strings = session->Catalog().List(list);
        const auto nonBlank =
            std::count_if(strings.begin(), strings.end(), [](const std::string& s) {
                // find_first_not_of(' ') returns npos for an empty or all-space entry, such as
                // TdaErrorTexts()[6]. Such entries are not captured, which is why the count of
                // non-blank ones must match.
                return s.find_first_not_of(' ') != std::string::npos;
            });
        EXPECT_EQ(captured, nonBlank) << holder;
        // Each of the four lists must contribute at least one line, so a holder missing from
        // capture fails here rather than matching on zero.
        EXPECT_GT(captured, 0) << holder;
    }
}

TEST_F(LanguageWindowTest, ALanguageFileTranslatesTheWindowAndEveryCatalogText)
{
    // The INI names the English file, so Start loads it; languageName then comes from the file's
    // first line in capitals.
    Write("TRANZOR.INI", "[Main]\r\nLanguagefile=ENG_TRANZOR.LNG\r\n");
    Write("ENG_TRANZOR.LNG", kEnglish);
    auto form = Start();
    auto& ui = form->ui();
    EXPECT_EQ(language->languageName, "ENGLISH");
    EXPECT_EQ(ui.LabelZeile->text(), QString("Line"));
    EXPECT_EQ(ui.BtSelectvom->text(), QString("Data from the analyser"));
    // Item[1] in the file replaces the second radio item only.
    EXPECT_EQ(ui.RadioGrpZIV->items().at(1), QString("Create CSV file"));
    // The controls still show the settings after the translation.
    EXPECT_EQ(ui.RadioGrpZIV->itemIndex(), 1);
    // The file's StrHolderMain.Strings line for Done replaces the padded designed text, so the
    // catalog now returns exactly "Done".
    EXPECT_EQ(session->Text(Msg::Done), "Done");
}

TEST_F(LanguageWindowTest, TheLanguageMenuIsFilledOnceATranslationGivesItsAccelerator)
{
    Write("ENG_TRANZOR.LNG", kEnglish);
    Write("TRANZORDEU_.LNG", kGerman);
    {
        // A new installation (no choice stored) starts with the German file,
        // so the menu offers the languages from the first start on.
        auto fresh = Start();
        // No INI is written, so this is the fresh start. The entries are the first lines of the
        // two files, German before English.
        EXPECT_EQ(MenuEntries(*fresh), (std::vector<std::string>{"German", "English"}));
    }
    // With no language file at all the designed caption stays, and with it
    // the empty menu.
    ASSERT_TRUE(std::filesystem::remove(Home() + "TRANZORDEU_.LNG"));
    ASSERT_TRUE(std::filesystem::remove(Home() + "ENG_TRANZOR.LNG"));
    // A new LanguageState with the same base name, so nothing from the earlier load carries over
    // into the next window.
    language = std::make_unique<LanguageState>();
    language->programBaseName = "TRANZOR";
    auto designed = Start();
    // Without any language file the designed caption has no accelerator mark, and the menu stays
    // empty.
    EXPECT_TRUE(designed->ui().Sprache1->actions().isEmpty());
}

TEST_F(LanguageWindowTest, PickingEnglishSwitchesAtOnceAndStaysAfterARestart)
{
    Write("ENG_TRANZOR.LNG", kEnglish);
    Write("TRANZORDEU_.LNG", kGerman);
    Write("TRANZOR.INI", "[Main]\r\nComport=2\r\nLanguagefile=TRANZORDEU_.LNG\r\n");
    {
        auto form = Start();
        form->ui().Sprache1->actions().back()->trigger(); // English, found first
        EXPECT_EQ(form->ui().LabelZeile->text(), QString("Line"));
        EXPECT_EQ(form->windowTitle(), QString("Quorix Tranzor EN"));
        EXPECT_EQ(session->Text(Msg::Done), "Done");
        // The INI is rewritten keeping Comport=2: the Languagefile line is replaced, and a
        // Language line with the name in capitals is appended.
        EXPECT_EQ(Read("TRANZOR.INI"),
                  "[Main]\r\nComport=2\r\nLanguagefile=ENG_TRANZOR.LNG\r\nLanguage=ENGLISH\r\n");
    }
    // A new session, language state and port discovery, as a fresh process would have, so only the
    // INI can carry the choice across.
    session = std::make_unique<Session>(DefaultMessageCatalog());
    session->portDiscovery = discovery;
    language = std::make_unique<LanguageState>();
    language->programBaseName = "TRANZOR";
    auto restarted = Start();
    EXPECT_EQ(restarted->ui().LabelZeile->text(), QString("Line"));
    EXPECT_EQ(language->languageName, "ENGLISH");
    // After the restart the menu offers both languages again in the same order.
    EXPECT_EQ(MenuEntries(*restarted), (std::vector<std::string>{"German", "English"}));
}

TEST_F(LanguageWindowTest, AChoiceThatCannotBeKeptIsReported)
{
    Write("mine.lng", kGerman);
    // "-Lmine.lng" loads the named file, whose German content gives the menu its entries without
    // any INI.
    auto form = Start({"-Lmine.lng"});
    // A folder where the INI should be makes the write of the choice fail.
    std::filesystem::create_directory(Home() + "TRANZOR.INI"); // cannot be replaced
    ASSERT_FALSE(form->ui().Sprache1->actions().isEmpty());
    // Messages from start-up are dropped, so only the one caused by the pick is counted.
    messages.clear();
    form->ui().Sprache1->actions().front()->trigger();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].kind, MessageKind::Error);
    // The error carries the catalog's ConfigWriteError wording with the INI's name filled in.
    EXPECT_NE(messages[0].text.find("kann nicht geschrieben werden"), std::string::npos);
    EXPECT_NE(messages[0].text.find("TRANZOR.INI"), std::string::npos);
}

TEST_F(LanguageWindowTest, MinusLanguageOpensTheEditorAndLoadsTheGermanFile)
{
    struct Case {
        QStringList args;
        int shown;
        std::string languageName;
    };
    // Only an exact "-LANGUAGE" with nothing before it shows the editor. Every row except the
    // empty one loads the German file, while with no arguments the INI's English choice stays.
    const Case cases[] = {
        {{"-LANGUAGE"}, 1, "GERMAN"},
        {{"-language"}, 0, "GERMAN"}, // still "-L" with the file "anguage"
        {{"/E3", "-LANGUAGE"}, 0, "GERMAN"},
        {{}, 0, "ENGLISH"},
    };
    Write("ENG_TRANZOR.LNG", kEnglish);
    Write("TRANZORDEU_.LNG", kGerman);
    for (const Case& c : cases) {
        // Each row starts from the same INI naming the English file, so a row's outcome cannot
        // depend on what an earlier row saved.
        Write("TRANZOR.INI", "[Main]\r\nLanguagefile=ENG_TRANZOR.LNG\r\n");
        language = std::make_unique<LanguageState>();
        language->programBaseName = "TRANZOR";
        int shown = 0;
        language->showEditor = [&] { ++shown; };
        auto form = Start(c.args);
        EXPECT_EQ(shown, c.shown) << c.args.join(' ').toStdString();
        EXPECT_EQ(language->languageName, c.languageName) << c.args.join(' ').toStdString();
        form->Timer2->stop();
    }
}

TEST_F(LanguageWindowTest, TheEditorShowsTheCapturedTableAndDoesNotKeepTheProgramRunning)
{
    Write("TRANZORDEU_.LNG", kGerman);
    Write("TRANZOR.INI", "[Main]\r\nLanguagefile=TRANZORDEU_.LNG\r\n");
    // Built by hand instead of with Start, because the editor must be linked before the first
    // show, when start-up runs.
    auto form = std::make_unique<RecordingFormMain>(*session, *language, QStringList{"-CL"});
    TFormlang formlang(*language);
    LinkTranslationEditor(*form, formlang, *language);
    form->show();
    EXPECT_TRUE(formlang.isVisible());
    // With WA_QuitOnClose off, closing the editor alone does not end the application.
    EXPECT_FALSE(formlang.testAttribute(Qt::WA_QuitOnClose));
    // The editor's title is the full path of the language file in use.
    EXPECT_EQ(PathTextFromQString(formlang.windowTitle()), Home() + "TRANZORDEU_.LNG");
    ASSERT_FALSE(language->table.sections.empty());
    // More than one line shows that capture had run by the time the editor was shown.
    EXPECT_GT(language->table.sections[0].lines.size(), 1u);
}

} // namespace

namespace {

// Indexes a language file may hold but the program's lists do not have:
// they change nothing, and the lines after them still apply.
TEST_F(LanguageWindowTest, IndexesOutsideTheRealListsChangeNothing)
{
    // A separate copy of the designed texts, used below to show that the session's lists stayed
    // unchanged.
    const MessageCatalog designed = DefaultMessageCatalog();
    // The count itself is one past the last valid index, so "Strings[count]" lies just outside the
    // list.
    const std::string msgdlgCount = std::to_string(designed.Count(MessageList::Msgdlg));
    // Each bad index is tried both too high and negative. The last line is valid and must still
    // apply after them.
    Write("TRANZORDEU_.LNG", "Deutsch\r\n[FormMain]\r\n"
                             "RadioGrpZIV.Item[999]=x\r\n"
                             "RadioGrpZIV.Item[-1]=x\r\n"
                             "EditTrennzeichen.Item[-1]=x\r\n"
                             "EditTrennzeichen.Item[99]=x\r\n"
                             "StrHolderMsgdlg.Strings[" +
                                 msgdlgCount +
                                 "]=x\r\n"
                                 "StrHolderMain.Strings[-1]=x\r\n"
                                 "LabelZeile.Caption=Zeile danach\r\n");
    auto form = Start();
    auto& ui = form->ui();

    EXPECT_EQ(ui.RadioGrpZIV->items().size(), 2);
    EXPECT_FALSE(ui.RadioGrpZIV->items().contains("x"));
    // The separator list keeps its five designed entries, and no "x" was added or substituted.
    EXPECT_EQ(ui.EditTrennzeichen->count(), 5);
    EXPECT_EQ(ui.EditTrennzeichen->findText("x"), -1);
    for (const MessageList list : {MessageList::Msgdlg, MessageList::Main}) {
        EXPECT_EQ(session->Catalog().List(list), designed.List(list));
    }
    // The line after the out-of-range ones still took effect, so reading did not stop at them.
    EXPECT_EQ(ui.LabelZeile->text(), QString("Zeile danach"));
}

} // namespace
