/*
 * Tests the language menu. BuildLanguageMenu fills the main window's menu with one entry per .lng
 * file in state.programDir. Triggering an entry, or calling SwitchLanguage, loads that file,
 * retranslates the window and writes the choice to the settings file. Each fixture file's first
 * line is its display name, and its FormTest section sets only Label1's caption, so the label
 * shows which file is active. Tests set the menu title themselves because only certain captions
 * qualify.
 */
#include "test_window.h"

#include "lang/language_state.h"
#include "lang/qt/language_menu.h"
#include "lang/qt/translate_form.h"

#include "tests/support/temp_folder.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class LanguageMenuTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = folder.Path().string() + "/";
        // With this base name the tests expect the settings in TRANZOR.INI in the same folder,
        // which Ini() reads back raw, CRLF included.
        state.programBaseName = "TRANZOR";
        Write("a.lng", "First\r\n[FormTest]\r\nLabel1.Caption=first\r\n");
        Write("b.lng", "Second\r\n[FormTest]\r\nLabel1.Caption=second\r\n");
        Write("c.lng", "Third\r\n[FormTest]\r\nLabel1.Caption=third\r\n");
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        TempFolder::WriteAll(folder.File(name), bytes);
    }
    std::string Ini() const { return TempFolder::ReadAll(folder.File("TRANZOR.INI")); }

    // Caption, name and tag of each entry, top first.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> entries;
        // Text and object name are turned into CP1252 bytes so they compare as std::string, and
        // the tag is the entry's data read as an int.
        for (const QAction* entry : w.Sprache1->actions())
            entries.push_back(ToCp1252(entry->text()) + " " + ToCp1252(entry->objectName()) + " " +
                              std::to_string(entry->data().toInt()));
        return entries;
    }

    TempFolder folder{"tranzor-menu"};
    LanguageState state;
    TestWindow w;
};

TEST_F(LanguageMenuTest, OnlyTheCaptionsWithTheirAcceleratorQualify)
{
    struct Case {
        const char* caption;
        bool filled;
    };
    // Matching is exact: "&sprache" fails on case and "&Sprache " on the trailing blank, and of
    // these placements an ampersand before the first or second letter qualifies.
    const Case cases[] = {{"Sprache", false},  {"&Sprache", true},  {"S&prache", true},
                          {"&sprache", false}, {"Spr&ache", false}, {"&Sprache ", false}};
    for (const Case& c : cases) {
        // Each case gets a new window, since a filled menu is not filled again.
        TestWindow window;
        // Another item than the designed one: only its caption counts.
        window.Sprache1->setObjectName("Languages");
        window.Sprache1->setTitle(c.caption);
        EXPECT_EQ(BuildLanguageMenu(&window.window, state), c.filled) << c.caption;
        EXPECT_EQ(window.Sprache1->actions().isEmpty(), !c.filled) << c.caption;
    }
}

// An English file names the menu "&Language": its users still find the way
// back, while the designed caption "Sprache" still gets no entries.
TEST_F(LanguageMenuTest, TheDesignedItemCountsOnceATranslationRenamedIt)
{
    struct Case {
        const char* caption;
        bool filled;
    };
    // The object name stays Sprache1 here, so the renamed caption "&Language" qualifies while the
    // bare designed caption still does not.
    const Case cases[] = {{"Sprache", false}, {"&Language", true}, {"&Sprache", true}};
    for (const Case& c : cases) {
        TestWindow window;
        window.Sprache1->setTitle(c.caption);
        EXPECT_EQ(BuildLanguageMenu(&window.window, state), c.filled) << c.caption;
    }
}

TEST_F(LanguageMenuTest, ListsTheLanguagesLastFoundFirstEachTaggedWithItsPosition)
{
    w.Sprache1->setTitle("&Sprache");
    ASSERT_TRUE(BuildLanguageMenu(&w.window, state));
    // The last file found comes first. c.lng, found third, is named MnSprache2 after its
    // zero-based position and is tagged 3, one more, while languageFileNames keeps the found
    // order.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Third MnSprache2 3", "Second MnSprache1 2",
                                                   "First MnSprache0 1"}));
    EXPECT_EQ(state.languageFileNames, (std::vector<std::string>{"a.lng", "b.lng", "c.lng"}));
    // Entries hang on the window, not on the menu, like the designed actions.
    for (const QAction* entry : w.Sprache1->actions())
        EXPECT_EQ(entry->parent(), &w.window);
    // Filled once: a later pass adds nothing.
    EXPECT_FALSE(BuildLanguageMenu(&w.window, state));
    EXPECT_EQ(w.Sprache1->actions().size(), 3);
}

TEST_F(LanguageMenuTest, OnlyTheMainWindowHasALanguageMenu)
{
    QWidget dialog;
    dialog.setObjectName("FormDisclaim");
    auto* bar = new QMenuBar(&dialog);
    QMenu* menu = bar->addMenu("&Sprache");
    // A widget other than the main window gets no entries, even with its own menu bar and a
    // qualifying caption.
    EXPECT_FALSE(BuildLanguageMenu(&dialog, state));
    EXPECT_TRUE(menu->actions().isEmpty());
}

TEST_F(LanguageMenuTest, ClickingTheTopEntryLoadsTheLastFileFoundAndKeepsTheChoice)
{
    w.Sprache1->setTitle("&Sprache");
    // TranslateForm builds the menu. Its top entry stands for c.lng, whose name "Third" becomes
    // the upper-case languageName.
    TranslateForm(&w.window, state);
    w.Sprache1->actions().front()->trigger();
    EXPECT_EQ(state.languageName, "THIRD");
    EXPECT_EQ(w.Label1->text(), QString("third"));
    EXPECT_EQ(Ini(), "[Main]\r\nLanguagefile=c.lng\r\nLanguage=THIRD\r\n");

    // A later switch wins, and its file is the one kept.
    w.Sprache1->actions().back()->trigger();
    EXPECT_EQ(w.Label1->text(), QString("first"));
    EXPECT_EQ(Ini(), "[Main]\r\nLanguagefile=a.lng\r\nLanguage=FIRST\r\n");
}

TEST_F(LanguageMenuTest, ATranslationThatGivesTheItemItsAcceleratorFillsItInTheSamePass)
{
    Write("TRANZOR.INI", "[Main]\r\nLanguagefile=d.lng\r\n");
    Write("d.lng", "Deutsch\r\n[FormTest]\r\nSprache1.Caption=&Sprache\r\n"
                   "MnSprache3.Caption=Deutsch (Standard)\r\n");
    TranslateForm(&w.window, state);
    // d.lng is found as the fourth file, so the menu has four entries and d's entry is on top.
    ASSERT_EQ(w.Sprache1->actions().size(), 4);
    // The entry of the fourth file found (d.lng) is renamed by its own entry.
    EXPECT_EQ(w.Sprache1->actions().front()->text(), QString("Deutsch (Standard)"));
}

TEST_F(LanguageMenuTest, CaptureTakesTheGeneratedEntriesLikeDesignedItems)
{
    Write("TRANZOR.INI", "[Main]\r\nLanguagefile=d.lng\r\n");
    Write("d.lng", "Deutsch\r\n[FormTest]\r\nSprache1.Caption=&Sprache\r\n");
    // "-CL" switches on capture, which adds the window's texts, generated entries included, to the
    // loaded section.
    state.arguments = {"-CL"};
    TranslateForm(&w.window, state);
    const auto& lines = state.table.sections[0].lines;
    // Each key appears once. Captured entries take their captions from the files' first lines, and
    // the translated Sprache1 line keeps its key from being added a second time.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MnSprache0.Caption=First"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "MnSprache3.Caption=Deutsch"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Sprache1.Caption=&Sprache"), 1);
}

TEST_F(LanguageMenuTest, APositionOutsideTheListingChangesNothing)
{
    state.languageFileNames = {"a.lng"};
    // Tags start at 1, so with one file both 2 and 0 fall outside. Neither reads the settings,
    // changes the label nor writes an INI.
    SwitchLanguage(&w.window, state, 2);
    SwitchLanguage(&w.window, state, 0);
    EXPECT_FALSE(state.settingsLoaded);
    EXPECT_EQ(w.Label1->text(), QString("Zeile 1\nZeile 2"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("TRANZOR.INI")));
}

} // namespace
