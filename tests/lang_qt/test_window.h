// A small window with one component of every kind, built the way uic builds
// a designed window (actions first, then the widgets, then the menu bar), and
// stand-ins for the program's own translatable widgets.
#pragma once

#include "lang/qt/translatable_component.h"
#include "platform/qt/cp1252.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <vector>

// A tool button by class that reports SpeedItem. The tests expect KindOf to give SpeedItem here
// but SpeedButton for the plain QToolButton Tool1.
class FakeSpeedItem : public QToolButton, public TranslatableComponent {
public:
    using QToolButton::QToolButton;
    ComponentKind translationKind() const override { return ComponentKind::SpeedItem; }
};

// A group box that reports RadioGroup and exposes its radio buttons as indexed items. The tests
// expect those inner buttons not to be listed as components.
class FakeRadioGroup : public QGroupBox, public TranslatableComponent {
public:
    FakeRadioGroup(const QStringList& items, QWidget* parent) : QGroupBox(parent)
    {
        auto* layout = new QVBoxLayout(this);
        for (const QString& item : items) {
            auto* button = new QRadioButton(item, this); // unnamed, as the real one's
            layout->addWidget(button);
            // buttons keeps creation order, and the item index follows it: index 0 is the first
            // text given.
            buttons.push_back(button);
        }
    }
    ComponentKind translationKind() const override { return ComponentKind::RadioGroup; }
    int translationItemCount() const override { return static_cast<int>(buttons.size()); }
    std::string translationItem(int index) const override
    {
        return ToCp1252(buttons[static_cast<std::size_t>(index)]->text());
    }
    void setTranslationItem(int index, const std::string& text) override
    {
        // An index below 0, or at the count or above, is ignored, so "Item[2]" on this two-button
        // group changes nothing.
        if (index >= 0 && index < translationItemCount())
            buttons[static_cast<std::size_t>(index)]->setText(FromCp1252(text));
    }
    std::vector<QRadioButton*> buttons;
};

// A plain QObject, not a widget, whose items are CP1252 byte strings stored as given, with no
// conversion either way.
class FakeStrHolder : public QObject, public TranslatableComponent {
public:
    FakeStrHolder(std::vector<std::string> texts, QObject* parent)
        : QObject(parent), strings(std::move(texts))
    {
    }
    ComponentKind translationKind() const override { return ComponentKind::StrHolder; }
    int translationItemCount() const override { return static_cast<int>(strings.size()); }
    std::string translationItem(int index) const override
    {
        return strings[static_cast<std::size_t>(index)];
    }
    void setTranslationItem(int index, const std::string& text) override
    {
        if (index >= 0 && index < translationItemCount())
            strings[static_cast<std::size_t>(index)] = text;
    }
    std::vector<std::string> strings;
};

// Sets the object name that entry lines and captured keys refer to, and hands back the same
// pointer so creating and naming fit in one expression.
template <class T> T* Named(T* object, const char* name)
{
    object->setObjectName(name);
    return object;
}

// Window "FormTest_1": its base name and section are "FormTest".
struct TestWindow {
    TestWindow()
    {
        // The tests expect "FormTest.Caption" to reach this window and "FormTest_1.Caption" not
        // to.
        window.setObjectName("FormTest_1");
        window.setWindowTitle("Testfenster");
        mnA = Named(new QAction("&Alpha", &window), "mnA");
        mnB = Named(new QAction("&Beta", &window), "mnB");
        // mnLose belongs to no menu. The component walk is expected to list it last, after Holder,
        // even though it is made before the widgets.
        loose = Named(new QAction("Lose", &window), "mnLose");

        auto* central = Named(new QWidget(&window), "central");
        // Capture writes this embedded line break as the byte 0xB6, and apply turns that byte back
        // into a newline.
        Label1 = Named(new QLabel("Zeile 1\nZeile 2", central), "Label1");
        // It has a pixmap and no text, so its kind is None and it is neither captured nor changed.
        Picture = Named(new QLabel(central), "Picture");
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        Picture->setPixmap(pixmap);
        Btn1 = Named(new QPushButton("Start", central), "Btn1");
        Btn1->setToolTip("Startet");
        Tool1 = Named(new QToolButton(central), "Tool1");
        Speed1 = Named(new FakeSpeedItem(central), "Speed1");
        Speed1->setText("Daten");
        Speed1->setToolTip("Daten holen");
        Radio1 = Named(new QRadioButton("Eins", central), "Radio1");
        Grp1 = Named(new QGroupBox("Gruppe", central), "Grp1");
        Grp1->setToolTip("Gruppenhinweis");
        // Non-ASCII text checks the CP1252 conversion: capture expects this caption with the
        // single byte 0xFC.
        CBox1 = Named(new QCheckBox("Pr\u00fcfen", Grp1), "CBox1");
        CBox1->setToolTip("Hinweis");
        Dash = Named(new QLabel("-", Grp1), "Dash");
        RadioGrp1 = Named(new FakeRadioGroup({"ZIV", "csv"}, central), "RadioGrp1");
        RadioGrp1->setTitle("Format");
        RadioGrp1->setToolTip("Formathinweis");
        Combo1 = Named(new QComboBox(central), "Combo1");
        Combo1->addItems({"kein", "Komma"});
        Combo1->setToolTip("W\u00e4hlen");
        List1 = Named(new QListWidget(central), "List1");
        // An empty item and one with a trailing blank: capture skips the first and keeps the blank
        // on the second.
        List1->addItems({"Zeile A", "", "Zeile C "});
        Tabs = Named(new QTabWidget(central), "Tabs");
        // These pages are made without a parent; addTab reparents them into the tab widget, where
        // the walk finds them under Tabs.
        TabA = Named(new QWidget(), "TabA");
        TabB = Named(new QWidget(), "TabB");
        Tabs->addTab(TabA, "Start");
        Tabs->addTab(TabB, "Daten");
        Stack = Named(new QStackedWidget(central), "Stack");
        Page1 = Named(new QWidget(), "Page1");
        Stack->addWidget(Page1);
        window.setCentralWidget(central);

        auto* bar = Named(new QMenuBar(&window), "MainMenu1");
        Menu1 = Named(new QMenu("&Programm", bar), "Menu1");
        Sub1 = Named(new QMenu("&Mehr", Menu1), "Sub1");
        // Titled without an accelerator, so BuildLanguageMenu leaves it empty until a test or a
        // translation gives it one.
        Sprache1 = Named(new QMenu("Sprache", bar), "Sprache1");
        Menu1->addAction(mnA);
        Menu1->addMenu(Sub1);
        Sub1->addAction(mnB);
        bar->addMenu(Menu1);
        bar->addMenu(Sprache1);
        window.setMenuBar(bar);

        // Trailing blanks and an empty string check that capture keeps blanks and skips empty
        // items.
        Holder = new FakeStrHolder({"Fertig   ", "", "Abbruch"}, &window);
        Holder->setObjectName("Holder");
    }

    // The window is held by value and every other member is a raw pointer into its Qt parent tree,
    // so the whole tree is deleted along with the struct.
    QMainWindow window;
    QAction* mnA;
    QAction* mnB;
    QAction* loose;
    QLabel* Label1;
    QLabel* Picture;
    QPushButton* Btn1;
    QToolButton* Tool1;
    FakeSpeedItem* Speed1;
    QRadioButton* Radio1;
    QGroupBox* Grp1;
    QCheckBox* CBox1;
    QLabel* Dash;
    FakeRadioGroup* RadioGrp1;
    QComboBox* Combo1;
    QListWidget* List1;
    QTabWidget* Tabs;
    QWidget* TabA;
    QWidget* TabB;
    QStackedWidget* Stack;
    QWidget* Page1;
    QMenu* Menu1;
    QMenu* Sub1;
    QMenu* Sprache1;
    FakeStrHolder* Holder;
};
