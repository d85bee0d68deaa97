// The shipped language files on the real main window: a user who picks
// "English" in the language menu meets no German on any page, in any menu,
// list or tool tip, nor in the status texts; and the choice holds after a
// restart.
#include "main_window_fixture.h"

#include "lang/language_file.h"
#include "platform/file_io.h"
#include "platform/qt/cp1252.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>

#include <map>
#include <set>

namespace {

const std::string kShipped = TRANZOR_SOURCE_DIR "/resources/lang/";

// A text as the eye reads it: no accelerator marks, one kind of line break,
// no blanks at the ends.
std::string Readable(std::string text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        if (text[i] == '\r')
            continue;
        out += text[i];
    }
    const auto first = out.find_first_not_of(" \n");
    const auto last = out.find_last_not_of(" \n");
    return first == std::string::npos ? std::string() : out.substr(first, last - first + 1);
}

std::map<std::string, std::string> Entries(const std::string& file)
{
    LanguageFileContent content;
    EXPECT_TRUE(LoadLanguageFile(file, content)) << file;
    std::map<std::string, std::string> entries;
    const int section = content.table.FindSection("FormMain");
    EXPECT_GE(section, 0);
    if (section < 0)
        return entries;
    for (const std::string& line : content.table.sections[section].lines) {
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            entries[line.substr(0, equals)] = Readable(DecodeText(SplitEntryLine(line).text));
    }
    return entries;
}

// The designed German texts that English words differently.
std::set<std::string> GermanOnlyTexts()
{
    const auto german = Entries(kShipped + "TRANZORDEU_.LNG");
    const auto english = Entries(kShipped + "ENG_TRANZOR.LNG");
    std::set<std::string> texts;
    for (const auto& [key, text] : german) {
        const auto translated = english.find(key);
        if (!text.empty() && (translated == english.end() || translated->second != text))
            texts.insert(text);
    }
    // An English text may happen to equal a German one of another key.
    for (const auto& [key, text] : english)
        texts.erase(text);
    return texts;
}

// Every text the window shows or would show on its pages, menus, lists and
// tool tips, with where it was found.
std::vector<std::pair<std::string, std::string>> ShownTexts(QMainWindow& window)
{
    std::vector<std::pair<std::string, std::string>> shown;
    const auto add = [&shown](const QObject* where, const QString& text) {
        shown.emplace_back(where->objectName().toStdString(), Readable(ToCp1252(text)));
    };
    add(&window, window.windowTitle());
    for (const QWidget* w : window.findChildren<QWidget*>()) {
        add(w, w->toolTip());
        if (const auto* label = qobject_cast<const QLabel*>(w))
            add(w, label->text());
        if (const auto* button = qobject_cast<const QAbstractButton*>(w))
            add(w, button->text());
        if (const auto* group = qobject_cast<const QGroupBox*>(w))
            add(w, group->title());
        if (const auto* list = qobject_cast<const QComboBox*>(w)) {
            for (int i = 0; i < list->count(); ++i)
                add(w, list->itemText(i));
        }
        if (const auto* tabs = qobject_cast<const QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i)
                add(tabs->widget(i), tabs->tabText(i));
        }
    }
    for (const QAction* action : window.findChildren<QAction*>()) {
        add(action, action->text());
        add(action, action->toolTip());
    }
    return shown;
}

class EnglishWindow : public MainWindowTest {
protected:
    void CopyShippedFiles()
    {
        for (const char* name : {"TRANZORDEU_.LNG", "ENG_TRANZOR.LNG"}) {
            std::string bytes;
            ASSERT_TRUE(ReadFileBytes(kShipped + name, bytes)) << name;
            ASSERT_TRUE(WriteFileAtomically(Home() + name, bytes)) << name;
        }
    }

    void ExpectNoGermanShown(QMainWindow& window)
    {
        const std::set<std::string> german = GermanOnlyTexts();
        ASSERT_GT(german.size(), 50u);
        for (const auto& [where, text] : ShownTexts(window))
            EXPECT_EQ(german.count(text), 0u) << where << ": " << text;
        // The texts the transfers show and log come from the same lists.
        EXPECT_EQ(session->Text(Msg::Done).substr(0, 4), "Done");
        EXPECT_EQ(german.count(Readable(session->Text(Msg::PortOpenError))), 0u);
        EXPECT_EQ(german.count(Readable(session->Text(Msg::NotZiv2000File))), 0u);
    }
};

TEST_F(EnglishWindow, PickingEnglishLeavesNoGermanOnThePagesAndStaysAfterARestart)
{
    CopyShippedFiles();
    // ZIV 2000 output, and the analyser's cable plugged in.
    ASSERT_TRUE(WriteFileAtomically(
        Home() + "TRANZOR.INI",
        "[Main]\r\nDisclaim=1\r\nProtokoll=0\r\nLanguagefile=TRANZORDEU_.LNG\r\n"));
    discovery->devices = {QuorixCable("/dev/ttyUSB0")};
    {
        auto form = Start();
        // German first: the menu offers both shipped languages.
        EXPECT_EQ(session->Text(Msg::Done).substr(0, 6), "Fertig");
        // The same look finds the German texts while they are shown.
        const std::set<std::string> german = GermanOnlyTexts();
        int germanShown = 0;
        for (const auto& shown : ShownTexts(*form))
            germanShown += static_cast<int>(german.count(shown.second));
        EXPECT_GT(germanShown, 50);
        QAction* english = nullptr;
        for (QAction* entry : form->ui().Sprache1->actions()) {
            if (entry->text() == "English")
                english = entry;
        }
        ASSERT_NE(english, nullptr) << "no English entry in the language menu";

        english->trigger();

        ExpectNoGermanShown(*form);
        // Texts the program composes itself follow the switch: the cable
        // label, and the caption in ZIV 2000 mode.
        EXPECT_EQ(form->ui().LabelKeinUSBCable->text(),
                  QString("USB cable (COM%1)").arg(form->CablePort));
        EXPECT_EQ(form->windowTitle(), QString("Quorix Tranzor  for ZIV 2000"));
        // The way back is still there.
        EXPECT_FALSE(form->ui().Sprache1->actions().isEmpty());
    }

    // The next start is in English from the first moment.
    session = std::make_unique<Session>(DefaultMessageCatalog());
    language = std::make_unique<LanguageState>();
    language->programBaseName = "TRANZOR";
    session->portDiscovery = discovery;
    // Started by the office software for ZIV 1993: the caption the switch
    // sets is in English too.
    auto restarted = Start({"/E"});
    ExpectNoGermanShown(*restarted);
    EXPECT_EQ(restarted->windowTitle(), QString("Quorix Tranzor for ZIV 1993"));
    EXPECT_FALSE(restarted->ui().Sprache1->actions().isEmpty());
}

} // namespace
