/*
 * Covers the steps of translating a window. ApplyEntry sets one "Name.Property=text" line on the
 * matching component, and ApplyTranslation runs the lines of the window's section.
 * CaptureFormTexts writes the window's current texts into the table. TranslateForm joins these
 * into a pass that loads the settings and language file once, captures under "-CL" and then
 * applies. Each parameterized case pairs a line with a probe that reads the one property the line
 * may change.
 */
#include "test_window.h"

#include "lang/language_state.h"
#include "lang/qt/translate_form.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Lines = std::vector<std::string>;

// --- one entry line --------------------------------------------------------------

struct EntryCase {
    const char* line;
    // Reads back the property the case checks, after ApplyEntry has run on the case's own window.
    std::function<QString(TestWindow&)> probe;
    QString expected;
};

// Each probe returns one shown property of TestWindow, so a case compares a single QString.
QString Title(TestWindow& w)
{
    return w.window.windowTitle();
}
QString Label(TestWindow& w)
{
    return w.Label1->text();
}
QString LabelHint(TestWindow& w)
{
    return w.Label1->toolTip();
}
QString ButtonText(TestWindow& w)
{
    return w.Btn1->text();
}
QString ButtonHint(TestWindow& w)
{
    return w.Btn1->toolTip();
}
QString SpeedText(TestWindow& w)
{
    return w.Speed1->text();
}
QString SpeedHint(TestWindow& w)
{
    return w.Speed1->toolTip();
}
QString ToolHint(TestWindow& w)
{
    return w.Tool1->toolTip();
}
QString RadioText(TestWindow& w)
{
    return w.Radio1->text();
}
QString GroupTitle(TestWindow& w)
{
    return w.Grp1->title();
}
QString GroupHint(TestWindow& w)
{
    return w.Grp1->toolTip();
}
QString CheckText(TestWindow& w)
{
    return w.CBox1->text();
}
QString CheckHint(TestWindow& w)
{
    return w.CBox1->toolTip();
}
QString RadioGroupTitle(TestWindow& w)
{
    return w.RadioGrp1->title();
}
QString RadioGroupHint(TestWindow& w)
{
    return w.RadioGrp1->toolTip();
}
// Items are joined with "|" so one comparison covers all of them; an untouched group gives
// "ZIV|csv".
QString RadioGroupItems(TestWindow& w)
{
    return w.RadioGrp1->buttons[0]->text() + "|" + w.RadioGrp1->buttons[1]->text();
}
QString ComboItems(TestWindow& w)
{
    return w.Combo1->itemText(0) + "|" + w.Combo1->itemText(1);
}
QString ComboHint(TestWindow& w)
{
    return w.Combo1->toolTip();
}
QString ListItems(TestWindow& w)
{
    return w.List1->item(0)->text() + "|" + w.List1->item(1)->text() + "|" +
           w.List1->item(2)->text();
}
// The holder keeps CP1252 bytes, so they are joined first and converted once for the QString
// comparison.
QString HolderStrings(TestWindow& w)
{
    return FromCp1252(w.Holder->strings[0] + "|" + w.Holder->strings[1] + "|" +
                      w.Holder->strings[2]);
}
// Text and tooltip of the first tab; a caption line leaves the tooltip empty, which gives "Home|".
QString TabTexts(TestWindow& w)
{
    return w.Tabs->tabText(0) + "|" + w.Tabs->tabToolTip(0);
}
QString MenuText(TestWindow& w)
{
    return w.Menu1->title() + "|" + w.mnA->text();
}
QString MenuHint(TestWindow& w)
{
    return w.mnA->toolTip();
}
QString PictureText(TestWindow& w)
{
    return w.Picture->text();
}

class ApplyEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(ApplyEntryTest, SetsWhatTheKindTakes)
{
    TestWindow w;
    // Each case builds a new window, so no case sees another's changes.
    ApplyEntry(&w.window, GetParam().line);
    EXPECT_EQ(GetParam().probe(w), GetParam().expected);
}

// The window matches its base name only with the same case, while component and property names
// match in any case. "..Line" shows as "Line". A Hint line changes nothing on a label or a radio
// group. " 1" and "01" both give index 1, an empty index gives 0, and "1001" gives 100. Item fits
// radio groups and combo boxes, Items fits list boxes, and Strings fits holders.
INSTANTIATE_TEST_SUITE_P(
    Lines, ApplyEntryTest,
    ::testing::Values(
        // The window's caption: its base name, with case.
        EntryCase{"FormTest.Caption=Test window", Title, "Test window"},
        EntryCase{"formtest.Caption=Test window", Title, "Testfenster"},
        EntryCase{"FormTest_1.Caption=Test window", Title, "Testfenster"},
        EntryCase{"FormTest.CAPTION=Test window", Title, "Test window"},
        // Components by name and property without case.
        EntryCase{"label1.CAPTION=Line", Label, "Line"},
        EntryCase{"Label1.Caption=Line 1\xB6Line 2\xB6\xB6"
                  "end",
                  Label, "Line 1\nLine 2\n\nend"},
        EntryCase{"Label1.Caption=..Line", Label, "Line"}, EntryCase{"Label1.Caption=", Label, ""},
        EntryCase{"Label1.Caption=Gr\xFC\xDF"
                  "e \x80",
                  Label, "Gr\u00fc\u00dfe \u20ac"},
        EntryCase{"Label1.Hint=Hint", LabelHint, ""},
        EntryCase{"Btn1.Caption=Go", ButtonText, "Go"},
        EntryCase{"Btn1.Hint=Starts", ButtonHint, "Starts"},
        EntryCase{"Speed1.Caption=Data", SpeedText, "Data"},
        EntryCase{"Speed1.Hint=Fetch data", SpeedHint, "Fetch data"},
        EntryCase{"Tool1.Hint=Print", ToolHint, "Print"},
        EntryCase{"Radio1.Caption=One", RadioText, "One"},
        EntryCase{"Grp1.Caption=Group", GroupTitle, "Group"},
        EntryCase{"Grp1.Hint=Group hint", GroupHint, "Group hint"},
        EntryCase{"CBox1.Caption=Check", CheckText, "Check"},
        EntryCase{"CBox1.Hint=Hint", CheckHint, "Hint"},
        EntryCase{"RadioGrp1.Caption=Format", RadioGroupTitle, "Format"},
        EntryCase{"RadioGrp1.Hint=Hint", RadioGroupHint, "Formathinweis"},
        // Items by index: three characters read leniently; outside the list,
        // negative or of the wrong form, nothing.
        EntryCase{"RadioGrp1.Item[1]=CSV file", RadioGroupItems, "ZIV|CSV file"},
        EntryCase{"RadioGrp1.Item[ 1]=CSV file", RadioGroupItems, "ZIV|CSV file"},
        EntryCase{"RadioGrp1.Item[01]=CSV file", RadioGroupItems, "ZIV|CSV file"},
        EntryCase{"RadioGrp1.Item[]=ZIV file", RadioGroupItems, "ZIV file|csv"},
        EntryCase{"RadioGrp1.Item[2]=x", RadioGroupItems, "ZIV|csv"},
        EntryCase{"RadioGrp1.Items[0]=x", RadioGroupItems, "ZIV|csv"},
        EntryCase{"Combo1.item[1]=Comma", ComboItems, "kein|Comma"},
        EntryCase{"Combo1.Item[1001]=x", ComboItems, "kein|Komma"}, // reads 100
        EntryCase{"Combo1.Item[999]=x", ComboItems, "kein|Komma"},
        EntryCase{"Combo1.Item[-1]=x", ComboItems, "kein|Komma"},
        EntryCase{"Combo1.Hint=Choose", ComboHint, "Choose"},
        EntryCase{"Combo1.Caption=x", ComboItems, "kein|Komma"},
        EntryCase{"List1.Items[2]=Line C ", ListItems, "Zeile A||Line C "},
        EntryCase{"List1.Items[3]=x", ListItems, "Zeile A||Zeile C "},
        EntryCase{"List1.Items[-1]=x", ListItems, "Zeile A||Zeile C "},
        EntryCase{"List1.Item[0]=x", ListItems, "Zeile A||Zeile C "},
        EntryCase{"Holder.Strings[1]=Aborted", HolderStrings, "Fertig   |Aborted|Abbruch"},
        EntryCase{"Holder.Strings[3]=x", HolderStrings, "Fertig   ||Abbruch"},
        EntryCase{"Holder.Strings[-1]=x", HolderStrings, "Fertig   ||Abbruch"},
        EntryCase{"Holder.Caption=x", HolderStrings, "Fertig   ||Abbruch"},
        EntryCase{"TabA.Caption=Home", TabTexts, "Home|"},
        EntryCase{"TabA.Hint=First page", TabTexts, "Start|First page"},
        EntryCase{"Menu1.Caption=&Program", MenuText, "&Program|&Alpha"},
        EntryCase{"mnA.Caption=&Alpha 1", MenuText, "&Programm|&Alpha 1"},
        EntryCase{"mnA.Hint=First", MenuHint, "First"},
        // Lines that fit nothing.
        EntryCase{"Nobody.Caption=x", Label, "Zeile 1\nZeile 2"},
        EntryCase{"Label1.Font.Name=Arial", Label, "Zeile 1\nZeile 2"},
        EntryCase{"Label1", Label, "Zeile 1\nZeile 2"}, EntryCase{"", Label, "Zeile 1\nZeile 2"},
        EntryCase{"=.=", Label, "Zeile 1\nZeile 2"},
        EntryCase{"Picture.Caption=x", PictureText, ""}));

// --- a window's section ---------------------------------------------------------

TEST(ApplyTranslation, AppliesTheFirstSectionOfTheWindowLineByLine)
{
    TestWindow w;
    LanguageState state;
    state.table.sections = {
        {"FormOther", {"Label1.Caption=Other"}},
        {"FORMTEST",
         {"Label1.Caption=First", "Combo1.Item[-1]=x", "Nobody.Caption=y", "",
          "Label1.Caption=Second", "Btn1.Caption=Go"}},
        {"FormTest", {"Btn1.Caption=Never"}},
    };
    // The first section matching the window applies, matched without case ("FORMTEST"), and the
    // later "FormTest" section is ignored. Lines run in order, so the later Label1 line wins, and
    // the bad index, the unknown name and the empty line are skipped without stopping the rest.
    ApplyTranslation(&w.window, state);
    EXPECT_EQ(w.Label1->text(), QString("Second"));
    EXPECT_EQ(w.Btn1->text(), QString("Go"));
    // Again: the same result.
    ApplyTranslation(&w.window, state);
    EXPECT_EQ(w.Label1->text(), QString("Second"));
    EXPECT_EQ(w.Btn1->text(), QString("Go"));
}

TEST(ApplyTranslation, AWindowWithoutSectionKeepsItsTexts)
{
    TestWindow w;
    LanguageState state;
    // A name that is only a prefix of the window's name does not match.
    state.table.sections = {{"FormTes", {"Label1.Caption=x"}}};
    ApplyTranslation(&w.window, state);
    EXPECT_EQ(w.Label1->text(), QString("Zeile 1\nZeile 2"));
}

TEST(ApplyTranslation, ThousandsOfLinesAndALongTextApply)
{
    TestWindow w;
    LanguageState state;
    TranslationSection section{"FormTest", {}};
    // Indexes run from 0 to 1499 and repeat, and only 0 and 1 exist. The rest are ignored, so the
    // count stays 2.
    for (int i = 0; i < 20000; ++i)
        section.lines.push_back("Combo1.Item[" + std::to_string(i % 1500) + "]=x");
    // A single caption of 100000 characters is applied whole.
    section.lines.push_back("Label1.Caption=" + std::string(100000, 'y'));
    state.table.sections = {section};
    ApplyTranslation(&w.window, state);
    EXPECT_EQ(w.Combo1->itemText(0), QString("x"));
    EXPECT_EQ(w.Combo1->count(), 2);
    EXPECT_EQ(w.Label1->text().size(), 100000);
}

// --- capture --------------------------------------------------------------------

TEST(CaptureFormTexts, WritesEveryTextInKindGroupsAndDesignOrder)
{
    TestWindow w;
    LanguageState state;
    // An unrelated section comes first, so capture has to add the window's own.
    state.table.sections = {{"FormOther", {"x=y"}}};
    int added = 0;
    state.sectionAdded = [&] { ++added; };
    CaptureFormTexts(&w.window, state);
    ASSERT_EQ(state.table.sections.size(), 2u);
    EXPECT_EQ(state.currentSection, 1);
    EXPECT_EQ(added, 1);
    const TranslationSection& section = state.table.sections[1];
    EXPECT_EQ(section.name, "FormTest");
    // Within each kind group the order is the design order. Tool1, which has neither text nor
    // hint, gives no line, and the label's line break is written as the byte 0xB6.
    EXPECT_EQ(section.lines,
              (Lines{"FormTest.Caption=Testfenster",
                     // labels (the picture is none)
                     "Label1.Caption=Zeile 1\xB6Zeile 2", "Dash.Caption=-",
                     // buttons of every kind in one walk; no text, no entry
                     "Btn1.Caption=Start", "Btn1.Hint=Startet", "Speed1.Caption=Daten",
                     "Speed1.Hint=Daten holen", "Radio1.Caption=Eins",
                     // group boxes: the caption only
                     "Grp1.Caption=Gruppe",
                     // menu items in menu order
                     "Menu1.Caption=&Programm", "mnA.Caption=&Alpha", "Sub1.Caption=&Mehr",
                     "mnB.Caption=&Beta", "Sprache1.Caption=Sprache", "mnLose.Caption=Lose",
                     // tab sheets
                     "TabA.Caption=Start", "TabB.Caption=Daten",
                     // check boxes: the hint first
                     "CBox1.Hint=Hinweis",
                     "CBox1.Caption=Pr\xFC"
                     "fen",
                     // radio groups with their items, not their hint
                     "RadioGrp1.Caption=Format", "RadioGrp1.Item[0]=ZIV", "RadioGrp1.Item[1]=csv",
                     // combo boxes: the hint, then the items
                     "Combo1.Hint=W\xE4hlen", "Combo1.Item[0]=kein", "Combo1.Item[1]=Komma",
                     // message lists: no entry for an empty text, blanks kept
                     "Holder.Strings[0]=Fertig   ", "Holder.Strings[2]=Abbruch",
                     // list boxes
                     "List1.Items[0]=Zeile A", "List1.Items[2]=Zeile C "}));
}

TEST(CaptureFormTexts, AddsOnlyTheKeysTheSectionLacks)
{
    TestWindow w;
    LanguageState state;
    state.table.sections = {{"FormTest", {"Label1.Caption=Line", "btn1.Caption=Go"}}};
    // currentSection already points at the matching section, and the expectations show capture
    // adds to it instead of making a new one.
    state.currentSection = 0;
    int added = 0;
    state.sectionAdded = [&] { ++added; };
    CaptureFormTexts(&w.window, state);
    ASSERT_EQ(state.table.sections.size(), 1u);
    EXPECT_EQ(added, 0);
    const Lines& lines = state.table.sections[0].lines;
    EXPECT_EQ(lines[0], "Label1.Caption=Line");
    // Label1's key is already there, so its designed text is not added beside the translation.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Label1.Caption=Zeile 1\xB6Zeile 2"), 0);
    // The key is written as designed; another spelling does not count as it.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Btn1.Caption=Start"), 1);

    // A second capture finds every key present and adds nothing.
    const std::size_t count = lines.size();
    CaptureFormTexts(&w.window, state);
    EXPECT_EQ(state.table.sections[0].lines.size(), count);
}

// --- a whole pass ---------------------------------------------------------------

class TranslatePass : public ::testing::Test {
protected:
    void SetUp() override
    {
        state.programDir = folder.Path().string() + "/";
        state.programBaseName = "TRANZOR";
    }
    void Write(const std::string& name, const std::string& bytes)
    {
        TempFolder::WriteAll(folder.File(name), bytes);
    }

    TempFolder folder{"tranzor-lang-qt"};
    LanguageState state;
    TestWindow w;
};

TEST_F(TranslatePass, TheFirstPassLoadsTheSettingsOnce)
{
    // The INI names the language file, and that file's first line, "English", becomes languageName
    // in upper case.
    Write("TRANZOR.INI", "[Main]\r\nLanguagefile=ENG_TRANZOR.LNG\r\n");
    Write("ENG_TRANZOR.LNG", "English\r\n[FormTest]\r\nLabel1.Caption=Line\r\n");
    TranslateForm(&w.window, state);
    EXPECT_TRUE(state.settingsLoaded);
    EXPECT_EQ(state.languageName, "ENGLISH");
    EXPECT_EQ(w.Label1->text(), QString("Line"));

    // Later passes neither read the settings nor load the file again.
    Write("ENG_TRANZOR.LNG", "English\r\n[FormTest]\r\nLabel1.Caption=Changed\r\n");
    // The label is changed by hand so the next pass visibly reapplies: it shows "Line" from the
    // table in memory, not the edited file.
    w.Label1->setText("Shown");
    TranslateForm(&w.window, state);
    EXPECT_EQ(w.Label1->text(), QString("Line"));
    EXPECT_EQ(state.currentSection, 0);
}

TEST_F(TranslatePass, CaptureSeesTheDesignedTextsAndItsSectionIsAppliedAtOnce)
{
    Write("ENG_TRANZOR.LNG", "English\r\n[FormOther]\r\n");
    // There is no INI. The expectations show ENG_TRANZOR.LNG loaded through the "eng_" argument,
    // with its FormOther section at index 0. "-CL" captures FormTest into index 1 and opens the
    // editor once.
    state.arguments = {"eng_", "-CL"};
    int shown = 0;
    state.showEditor = [&] { ++shown; };
    TranslateForm(&w.window, state);
    EXPECT_EQ(shown, 1);
    ASSERT_EQ(state.table.sections.size(), 2u);
    EXPECT_EQ(state.currentSection, 1);
    // The first captured line is the window caption, so Label1's line is the second, with its
    // break as 0xB6.
    EXPECT_EQ(state.table.sections[1].lines[1], "Label1.Caption=Zeile 1\xB6Zeile 2");

    // The translator's text is applied at the next show; capture keeps it.
    state.table.sections[1].lines[1] = "Label1.Caption=Line";
    // The edited line survives the second capture because its key exists, and it is applied in the
    // same pass.
    TranslateForm(&w.window, state);
    EXPECT_EQ(w.Label1->text(), QString("Line"));
    EXPECT_EQ(state.table.sections[1].lines[1], "Label1.Caption=Line");
}

TEST_F(TranslatePass, WithoutAnyFileTheWindowKeepsItsTexts)
{
    // With no INI and no language file, the settings still count as loaded, no section is current
    // and the window keeps its designed texts.
    TranslateForm(&w.window, state);
    EXPECT_TRUE(state.settingsLoaded);
    EXPECT_EQ(state.currentSection, -1);
    EXPECT_TRUE(state.table.sections.empty());
    EXPECT_EQ(w.window.windowTitle(), QString("Testfenster"));
}

} // namespace
