/*
 * Lists a window's named objects in design order, gives each a ComponentKind, and reads or writes
 * their captions, hints and item lists by kind. ComponentWalk gathers the list: it follows menus
 * through their actions, and tab widgets and stacks through their page indexes. KindOf checks the
 * program's TranslatableComponent interface before Qt's classes, so a custom widget's own kind
 * always wins. The text accessors switch on kind and guard each access with qobject_cast, so an
 * object that does not fit its kind yields empty text or ignores a set. Every text crosses the
 * boundary through FileTextFromQt or QtTextFromFile, except the item texts of
 * TranslatableComponent lists, which stay CP1252 as given.
 */
#include "lang/qt/window_components.h"

#include "platform/qt/cp1252.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

#include <unordered_set>

namespace {

bool IsNamed(const QObject* object)
{
    const QString name = object->objectName();
    // Unnamed objects and Qt's internal "qt_" children are left out, because an entry line could
    // not address them.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

class ComponentWalk {
public:
    explicit ComponentWalk(std::vector<QObject*>& out) : out_(out) {}

    void Add(QObject* object)
    {
        // seen_ keeps each object to one place. For example, an action reached through a menu is
        // not added again by the final pass over the window's actions.
        if (IsNamed(object) && seen_.insert(object).second)
            out_.push_back(object);
    }

    // Menu items as the menu shows them; a submenu's item is its QMenu.
    void AddMenuItems(const QWidget* menu)
    {
        for (QAction* action : menu->actions()) {
            // The submenu's own QAction is never listed; its QMenu stands for the item, and
            // MenuItemAction maps it back.
            if (QMenu* sub = action->menu()) {
                Add(sub);
                AddMenuItems(sub);
            } else {
                Add(action);
            }
        }
    }

    void AddChildren(QObject* parent)
    {
        for (QObject* child : parent->children()) {
            // A menu bar's children are not walked; its items come only from its action list, in
            // menu order.
            if (auto* bar = qobject_cast<QMenuBar*>(child)) {
                Add(bar);
                AddMenuItems(bar);
                continue;
            }
            if (qobject_cast<QAction*>(child) != nullptr)
                continue; // with its menu, or at the end
            Add(child);
            AddInside(child);
        }
    }

private:
    // What a component holds. Pages are taken by their index: a stack keeps
    // its current page last among its children, whatever the design.
    void AddInside(QObject* object)
    {
        // A translatable component exposes its contents through its item list, so its children are
        // not walked.
        if (dynamic_cast<TranslatableComponent*>(object) != nullptr)
            return;
        if (auto* tabs = qobject_cast<QTabWidget*>(object)) {
            // Returning after the pages keeps the tab widget's own bar and internal stack out of
            // the list.
            for (int i = 0; i < tabs->count(); ++i)
                AddPage(tabs->widget(i));
            return;
        }
        if (auto* stack = qobject_cast<QStackedWidget*>(object)) {
            for (int i = 0; i < stack->count(); ++i)
                AddPage(stack->widget(i));
            return;
        }
        // Their children are Qt's own parts (scroll buttons, the list popup).
        if (qobject_cast<QTabBar*>(object) != nullptr || qobject_cast<QComboBox*>(object))
            return;
        AddChildren(object);
    }

    void AddPage(QWidget* page)
    {
        // An unnamed page is left out, but AddInside still walks its contents.
        Add(page);
        AddInside(page);
    }

    std::vector<QObject*>& out_;
    std::unordered_set<QObject*> seen_;
};

QTabWidget* TabWidgetOf(const QWidget* page)
{
    // A page sits in the tab widget's internal stack.
    const QWidget* stack = page->parentWidget();
    // A page's parent is the tab widget's internal stack, and that stack's parent is the
    // QTabWidget. indexOf then rejects any other widget two levels down, such as the tab bar's
    // parts.
    auto* tabs = stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs != nullptr && tabs->indexOf(const_cast<QWidget*>(page)) >= 0 ? tabs : nullptr;
}

QAction* MenuItemAction(const QObject* object)
{
    // A QMenu keeps its item's text and tool tip on its menuAction.
    if (auto* menu = qobject_cast<const QMenu*>(object))
        return menu->menuAction();
    return qobject_cast<QAction*>(const_cast<QObject*>(object));
}

} // namespace

std::vector<QObject*> WindowComponents(QWidget* window)
{
    std::vector<QObject*> components;
    ComponentWalk walk(components);
    // Only the window's children are walked, so the window itself is never in the list.
    walk.AddChildren(window);
    // Actions that sit in no menu come last. Those already listed through a menu are dropped by
    // seen_.
    for (QObject* child : window->children()) {
        if (qobject_cast<QAction*>(child) != nullptr)
            walk.Add(child);
    }
    return components;
}

ComponentKind KindOf(const QObject* object)
{
    if (object == nullptr)
        return ComponentKind::None;
    if (auto* own = dynamic_cast<const TranslatableComponent*>(object))
        return own->translationKind();
    if (qobject_cast<const QAction*>(object) != nullptr || qobject_cast<const QMenu*>(object))
        return ComponentKind::MenuItem;
    if (auto* label = qobject_cast<const QLabel*>(object))
        return label->pixmap().isNull() ? ComponentKind::Label : ComponentKind::None; // a picture
    if (qobject_cast<const QPushButton*>(object) != nullptr)
        return ComponentKind::Button;
    if (qobject_cast<const QToolButton*>(object) != nullptr)
        return ComponentKind::SpeedButton;
    if (qobject_cast<const QRadioButton*>(object) != nullptr)
        return ComponentKind::RadioButton;
    if (qobject_cast<const QCheckBox*>(object) != nullptr)
        return ComponentKind::CheckBox;
    if (qobject_cast<const QGroupBox*>(object) != nullptr)
        return ComponentKind::GroupBox;
    if (qobject_cast<const QComboBox*>(object) != nullptr)
        return ComponentKind::ComboBox;
    if (qobject_cast<const QListWidget*>(object) != nullptr)
        return ComponentKind::ListBox;
    // This is tested last, so a page that is itself a group box, say, is classified as GroupBox.
    if (auto* widget = qobject_cast<const QWidget*>(object); widget && TabWidgetOf(widget))
        return ComponentKind::TabSheet;
    return ComponentKind::None;
}

std::string ComponentName(const QObject* object)
{
    return ToCp1252(object->objectName());
}

std::string FileTextFromQt(const QString& text)
{
    const std::string bytes = ToCp1252(text);
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Example: "a\nb" becomes "a\r\nb", while "a\r\nb" keeps its single CR. The test works on
        // the CP1252 bytes, where LF and CR keep their byte values.
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r'))
            out += '\r';
        out += bytes[i];
    }
    return out;
}

QString QtTextFromFile(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            // Example: "a\r\nb\rc" becomes "a\nb\nc". A CR LF pair becomes one LF, and a lone CR
            // becomes LF too.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return FromCp1252(out);
}

std::string ComponentCaption(const QObject* object, ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::Label:
        if (auto* label = qobject_cast<const QLabel*>(object))
            return FileTextFromQt(label->text());
        return {};
    case ComponentKind::Button:
    case ComponentKind::SpeedButton:
    case ComponentKind::RadioButton:
    case ComponentKind::SpeedItem:
    case ComponentKind::CheckBox:
        if (auto* button = qobject_cast<const QAbstractButton*>(object))
            return FileTextFromQt(button->text());
        return {};
    case ComponentKind::GroupBox:
    // A radio group's title is read through QGroupBox, so a radio group that does not derive from
    // QGroupBox yields an empty caption.
    case ComponentKind::RadioGroup:
        if (auto* box = qobject_cast<const QGroupBox*>(object))
            return FileTextFromQt(box->title());
        return {};
    case ComponentKind::MenuItem:
        if (QAction* action = MenuItemAction(object))
            return FileTextFromQt(action->text());
        return {};
    case ComponentKind::TabSheet: {
        auto* page = qobject_cast<const QWidget*>(object);
        QTabWidget* tabs = page ? TabWidgetOf(page) : nullptr;
        // The caption is the tab's text at the page's index; no text is read from the page widget
        // itself.
        return tabs ? FileTextFromQt(tabs->tabText(tabs->indexOf(const_cast<QWidget*>(page))))
                    : std::string();
    }
    case ComponentKind::None:
    case ComponentKind::ComboBox:
    case ComponentKind::StrHolder:
    case ComponentKind::ListBox:
        break;
    }
    return {};
}

void SetComponentCaption(QObject* object, ComponentKind kind, const std::string& text)
{
    const QString qtText = QtTextFromFile(text);
    switch (kind) {
    case ComponentKind::Label:
        if (auto* label = qobject_cast<QLabel*>(object))
            label->setText(qtText);
        break;
    case ComponentKind::Button:
    case ComponentKind::SpeedButton:
    case ComponentKind::RadioButton:
    case ComponentKind::SpeedItem:
    case ComponentKind::CheckBox:
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            button->setText(qtText);
        break;
    case ComponentKind::GroupBox:
    case ComponentKind::RadioGroup:
        if (auto* box = qobject_cast<QGroupBox*>(object))
            box->setTitle(qtText);
        break;
    case ComponentKind::MenuItem:
        if (QAction* action = MenuItemAction(object))
            action->setText(qtText);
        break;
    case ComponentKind::TabSheet: {
        auto* page = qobject_cast<QWidget*>(object);
        // A page that is no longer in a tab widget ignores the set.
        if (QTabWidget* tabs = page ? TabWidgetOf(page) : nullptr)
            tabs->setTabText(tabs->indexOf(page), qtText);
        break;
    }
    case ComponentKind::None:
    case ComponentKind::ComboBox:
    case ComponentKind::StrHolder:
    case ComponentKind::ListBox:
        break;
    }
}

std::string ComponentHint(const QObject* object, ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::MenuItem:
        return {}; // never captured; Qt would report the item's text as its tool tip
    case ComponentKind::TabSheet: {
        auto* page = qobject_cast<const QWidget*>(object);
        QTabWidget* tabs = page ? TabWidgetOf(page) : nullptr;
        return tabs ? FileTextFromQt(tabs->tabToolTip(tabs->indexOf(const_cast<QWidget*>(page))))
                    : std::string();
    }
    case ComponentKind::StrHolder:
    case ComponentKind::None:
        return {};
    // Labels, buttons, group boxes, radio groups, combo boxes and list boxes all use the widget's
    // tool tip; TakesHint decides which of them are applied.
    default:
        if (auto* widget = qobject_cast<const QWidget*>(object))
            return FileTextFromQt(widget->toolTip());
        return {};
    }
}

void SetComponentHint(QObject* object, ComponentKind kind, const std::string& text)
{
    const QString qtText = QtTextFromFile(text);
    switch (kind) {
    case ComponentKind::MenuItem:
        if (QAction* action = MenuItemAction(object))
            action->setToolTip(qtText);
        break;
    case ComponentKind::TabSheet: {
        auto* page = qobject_cast<QWidget*>(object);
        if (QTabWidget* tabs = page ? TabWidgetOf(page) : nullptr)
            tabs->setTabToolTip(tabs->indexOf(page), qtText);
        break;
    }
    case ComponentKind::StrHolder:
    case ComponentKind::None:
        break;
    default:
        if (auto* widget = qobject_cast<QWidget*>(object))
            widget->setToolTip(qtText);
        break;
    }
}

int ComponentItemCount(const QObject* object, ComponentKind kind)
{
    switch (kind) {
    case ComponentKind::ComboBox:
        if (auto* combo = qobject_cast<const QComboBox*>(object))
            return combo->count();
        return 0;
    case ComponentKind::ListBox:
        if (auto* list = qobject_cast<const QListWidget*>(object))
            return list->count();
        return 0;
    case ComponentKind::RadioGroup:
    case ComponentKind::StrHolder:
        // Radio groups and string holders report their count only through TranslatableComponent;
        // any other object counts 0.
        if (auto* own = dynamic_cast<const TranslatableComponent*>(object))
            return own->translationItemCount();
        return 0;
    default:
        return 0;
    }
}

std::string ComponentItem(const QObject* object, ComponentKind kind, int index)
{
    // The count is 0 whenever the cast for the kind fails, so an index that passes this check
    // proves that the unchecked casts below succeed.
    if (index < 0 || index >= ComponentItemCount(object, kind))
        return {};
    switch (kind) {
    case ComponentKind::ComboBox:
        return FileTextFromQt(qobject_cast<const QComboBox*>(object)->itemText(index));
    case ComponentKind::ListBox:
        return FileTextFromQt(qobject_cast<const QListWidget*>(object)->item(index)->text());
    case ComponentKind::RadioGroup:
    case ComponentKind::StrHolder:
        // These texts come back CP1252 as the component gives them, without the CR LF conversion.
        return dynamic_cast<const TranslatableComponent*>(object)->translationItem(index);
    default:
        return {};
    }
}

void SetComponentItem(QObject* object, ComponentKind kind, int index, const std::string& text)
{
    if (index < 0 || index >= ComponentItemCount(object, kind))
        return;
    switch (kind) {
    case ComponentKind::ComboBox:
        qobject_cast<QComboBox*>(object)->setItemText(index, QtTextFromFile(text));
        break;
    case ComponentKind::ListBox:
        qobject_cast<QListWidget*>(object)->item(index)->setText(QtTextFromFile(text));
        break;
    case ComponentKind::RadioGroup:
    case ComponentKind::StrHolder:
        // The file's text is passed on raw, CR LF included; the component does its own conversion.
        dynamic_cast<TranslatableComponent*>(object)->setTranslationItem(index, text);
        break;
    default:
        break;
    }
}
