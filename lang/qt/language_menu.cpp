/*
 * Fills a main window's language menu with the listed language files and switches the program's
 * language when one is picked. BuildLanguageMenu looks through the window's menu bars for an empty
 * submenu it recognises as the language menu. It adds one action per listed file, and each action
 * carries its 1-based position. SwitchLanguage hands that position to SwitchLanguageChoice and
 * then translates the window again.
 */
#include "lang/qt/language_menu.h"

#include "lang/language_listing.h"
#include "lang/language_settings.h"
#include "lang/language_state.h"
#include "lang/qt/translate_form.h"
#include "platform/qt/cp1252.h"
#include "text/text_helpers.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>

namespace {

bool IsLanguageMenuItem(const QAction* item)
{
    const QMenu* menu = item->menu();
    // Only a submenu that is still empty qualifies, so a menu filled once is not filled again.
    if (menu == nullptr || !menu->actions().isEmpty())
        return false;
    const std::string caption = ToCp1252(item->text());
    if (caption == "&Sprache" || caption == "S&prache")
        return true;
    // A language file that names the menu in its own language ("&Language")
    // must not leave its users without a way back: the designed item counts
    // once a translation has renamed it.
    return menu->objectName() == QLatin1String("Sprache1") && caption != "Sprache";
}

void FillLanguageMenu(QWidget* window, QMenu* menu, LanguageState& state)
{
    const std::vector<std::string> names = ListLanguageFiles(state);
    // Entries are added from last to first, so the menu shows the listing in reverse; object names
    // keep the 0-based index and data the 1-based tag, e.g. the third file is MnSprache2 with tag
    // 3.
    for (int i = static_cast<int>(names.size()) - 1; i >= 0; --i) {
        auto* entry = new QAction(FromCp1252(names[static_cast<std::size_t>(i)]), window);
        entry->setObjectName(QString::fromStdString("MnSprache" + IntToText(i)));
        const int tag = i + 1;
        entry->setData(tag);
        QObject::connect(entry, &QAction::triggered, window,
                         [window, &state, tag] { SwitchLanguage(window, state, tag); });
        menu->addAction(entry);
    }
}

} // namespace

bool BuildLanguageMenu(QWidget* window, LanguageState& state)
{
    if (qobject_cast<QMainWindow*>(window) == nullptr)
        return false;
    bool filled = false;
    QList<QMenuBar*> bars = window->findChildren<QMenuBar*>();
    std::reverse(bars.begin(), bars.end());
    for (QMenuBar* bar : bars) {
        QList<QAction*> items = bar->actions();
        std::reverse(items.begin(), items.end());
        for (QAction* item : items) {
            if (!IsLanguageMenuItem(item))
                continue;
            FillLanguageMenu(window, item->menu(), state);
            // Success means at least one menu received entries; a menu found while no file is
            // listed counts as not filled.
            filled = filled || !item->menu()->actions().isEmpty();
        }
    }
    return filled;
}

void SwitchLanguage(QWidget* mainWindow, LanguageState& state, int k)
{
    // A position outside the listing does nothing; otherwise the window is translated from the
    // newly loaded table before languageSwitched composes the program's own texts again.
    if (!SwitchLanguageChoice(state, k))
        return;
    TranslateForm(mainWindow, state);
    if (state.languageSwitched)
        state.languageSwitched();
}
