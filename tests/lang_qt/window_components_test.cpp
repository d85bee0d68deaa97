/*
 * Tests the helpers under translation. WindowComponents lists a window's objects in the order
 * capture writes them, and KindOf gives each object a ComponentKind. The text helpers move texts
 * and items between widgets and the CP1252, CRLF form of the files. A kind that does not fit the
 * object, or an index outside a list, is expected to read as empty and change nothing.
 */
#include "test_window.h"

#include "lang/qt/window_components.h"

#include <gtest/gtest.h>

namespace {

// Maps the objects to their names, so an order compares as one list of strings.
std::vector<std::string> Names(const std::vector<QObject*>& objects)
{
    std::vector<std::string> names;
    for (const QObject* object : objects)
        names.push_back(ComponentName(object));
    return names;
}

TEST(WindowComponents, AreTakenInDesignOrderWithMenuItemsInMenuOrder)
{
    TestWindow w;
    // The current page of a stack is kept last among its children; the walk
    // must not follow that.
    w.Tabs->setCurrentIndex(1);
    w.Tabs->setCurrentIndex(0);
    // The expected list reads depth first from the window. It starts with the window's own
    // "_layout" object, then central and its widgets, with the pages under Tabs and Stack. The
    // menu bar follows with its items in menu order, then Holder, and last the loose action.
    EXPECT_EQ(Names(WindowComponents(&w.window)),
              (std::vector<std::string>{
                  "_layout", "central", "Label1", "Picture",  "Btn1",      "Tool1",     "Speed1",
                  "Radio1",  "Grp1",    "CBox1",  "Dash",     "RadioGrp1", "Combo1",    "List1",
                  "Tabs",    "TabA",    "TabB",   "Stack",    "Page1",     "MainMenu1", "Menu1",
                  "mnA",     "Sub1",    "mnB",    "Sprache1", "Holder",    "mnLose"}));
}

TEST(WindowComponents, EachHasOneKindAndTheProgramsOwnWidgetsKeepTheirs)
{
    TestWindow w;
    struct Case {
        QObject* object;
        ComponentKind kind;
    };
    const Case cases[] = {
        {w.Label1, ComponentKind::Label},
        {w.Picture, ComponentKind::None}, // a picture, not a text
        {w.Btn1, ComponentKind::Button},
        {w.Tool1, ComponentKind::SpeedButton},
        {w.Speed1, ComponentKind::SpeedItem}, // a tool button by class, a speed-bar button by kind
        {w.Radio1, ComponentKind::RadioButton},
        {w.Grp1, ComponentKind::GroupBox},
        {w.CBox1, ComponentKind::CheckBox},
        {w.RadioGrp1, ComponentKind::RadioGroup}, // a group box by class
        {w.Combo1, ComponentKind::ComboBox},
        {w.List1, ComponentKind::ListBox},
        {w.TabA, ComponentKind::TabSheet},
        {w.Page1, ComponentKind::None}, // a stack's page has no caption
        {w.Tabs, ComponentKind::None},
        {w.Menu1, ComponentKind::MenuItem},
        {w.mnA, ComponentKind::MenuItem},
        {w.Holder, ComponentKind::StrHolder},
        {&w.window, ComponentKind::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KindOf(c.object), c.kind) << ComponentName(c.object);
}

TEST(WindowComponents, ARadioGroupsOwnButtonsAreNoComponents)
{
    TestWindow w;
    // The button is named so it would show up in the list if the walk entered the group.
    w.RadioGrp1->buttons[0]->setObjectName("Inner");
    const auto names = Names(WindowComponents(&w.window));
    EXPECT_EQ(std::count(names.begin(), names.end(), "Inner"), 0);
}

TEST(WindowText, LineBreaksAreCrLfInTheFileAndLfInTheWidget)
{
    // CR LF, a lone CR and a lone LF all become LF in the widget, while LF becomes CR LF in the
    // file. The euro sign and byte 0x80 map onto each other both ways.
    EXPECT_EQ(FileTextFromQt("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(FileTextFromQt("\u00c4rger \u20ac"), "\xC4rger \x80");
    EXPECT_EQ(QtTextFromFile("a\r\nb\rc\nd"), QString("a\nb\nc\nd"));
    EXPECT_EQ(QtTextFromFile("\x80"), QString("\u20ac"));
}

TEST(WindowText, ItemsOutsideTheListAreEmptyAndChangeNothing)
{
    TestWindow w;
    EXPECT_EQ(ComponentItemCount(w.Combo1, ComponentKind::ComboBox), 2);
    // Index 2 is one past the two items and -1 is before them; both read as empty.
    EXPECT_EQ(ComponentItem(w.Combo1, ComponentKind::ComboBox, 2), "");
    EXPECT_EQ(ComponentItem(w.Combo1, ComponentKind::ComboBox, -1), "");
    SetComponentItem(w.List1, ComponentKind::ListBox, 3, "x");
    SetComponentItem(w.List1, ComponentKind::ListBox, -1, "x");
    EXPECT_EQ(w.List1->count(), 3);
    // A kind a component does not have reaches nothing.
    EXPECT_EQ(ComponentItemCount(w.Label1, ComponentKind::ComboBox), 0);
    // A Label kind on a combo box reaches nothing, so the caption setter leaves the current text
    // as it was.
    SetComponentCaption(w.Combo1, ComponentKind::Label, "x");
    EXPECT_EQ(w.Combo1->currentText(), QString("kein"));
}

} // namespace
