/*
 * Puts the texts of a window's translation section into its components and, in capture mode,
 * records the window's current texts into the table. TranslateForm drives both: it loads the
 * settings on the first call, sets state.currentSection to the window's section, fills the
 * language menu, captures, then applies. Applying builds one ComponentIndex and sends each section
 * line through ApplyEntryTo, which splits the line and hands the text to the caption, hint or item
 * setter that fits the component's kind. Capturing appends entries to state.currentSection,
 * creating that section when the index is out of range.
 */
#include "lang/qt/translate_form.h"

#include "lang/language_settings.h"
#include "lang/language_state.h"
#include "lang/qt/language_menu.h"
#include "lang/qt/window_components.h"
#include "platform/qt/cp1252.h"
#include "text/text_helpers.h"

#include <QWidget>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

std::string WindowBaseName(const QWidget* window)
{
    return FormBaseName(ComponentName(window));
}

// The window's components by name, letters a-z in upper case; the first in
// design order wins.
class ComponentIndex {
public:
    explicit ComponentIndex(QWidget* window)
    {
        // emplace never overwrites, so when "btnOk" and "BTNOK" both fold to the key "BTNOK", the
        // one earlier in WindowComponents order is kept.
        for (QObject* object : WindowComponents(window))
            byName_.emplace(UpperAsciiLetters(ComponentName(object)), object);
    }
    QObject* Find(std::string_view name) const
    {
        // The name from the file is folded the same way, so entries match components whatever
        // their letter case.
        const auto it = byName_.find(UpperAsciiLetters(name));
        return it != byName_.end() ? it->second : nullptr;
    }

private:
    std::unordered_map<std::string, QObject*> byName_;
};

// Every kind but the item lists has a caption.
bool TakesCaption(ComponentKind kind)
{
    return kind != ComponentKind::None && kind != ComponentKind::ComboBox &&
           kind != ComponentKind::StrHolder && kind != ComponentKind::ListBox;
}

// A label and a radio group show no hint of their own. A combo box's hint is
// captured, so it is applied too: a translated window keeps no hint in the
// designed language.
bool TakesHint(ComponentKind kind)
{
    // Example: Label takes a caption, so it gets false; ComboBox takes no caption, so it gets
    // true; StrHolder and ListBox get false.
    return TakesCaption(kind) ? kind != ComponentKind::Label && kind != ComponentKind::RadioGroup
                              : kind == ComponentKind::ComboBox;
}

bool StartsWithUpper(std::string_view property, std::string_view prefix)
{
    // Only the first prefix.size() characters are upper-cased, so prefix must already be upper
    // case; a property shorter than the prefix can never match.
    return UpperAscii(property.substr(0, prefix.size())) == prefix;
}

void ApplyEntryTo(QWidget* window, const std::string& baseName, const ComponentIndex& index,
                  std::string_view line)
{
    const EntryParts parts = SplitEntryLine(line);
    const std::string text = DecodeText(parts.text);
    // CAPTION and HINT are compared on this folded copy, while the item prefixes are checked on
    // the raw property through StartsWithUpper.
    const std::string property = UpperAscii(parts.property);
    // The window's own name must match exactly here, unlike the case-folded component lookup. The
    // lookup below still runs, so a component whose name folds to the same key gets the caption as
    // well.
    if (property == "CAPTION" && parts.component == baseName)
        window->setWindowTitle(QtTextFromFile(text));

    QObject* component = index.Find(parts.component);
    if (component == nullptr)
        return;
    const ComponentKind kind = KindOf(component);
    if (property == "CAPTION") {
        if (TakesCaption(kind))
            SetComponentCaption(component, kind, text);
    } else if (property == "HINT") {
        if (TakesHint(kind))
            SetComponentHint(component, kind, text);
    } else if (StartsWithUpper(parts.property, "ITEM[")) {
        if (kind == ComponentKind::RadioGroup || kind == ComponentKind::ComboBox)
            SetComponentItem(component, kind, EntryIndex(parts.property, 4), text);
    } else if (StartsWithUpper(parts.property, "STRINGS[")) {
        if (kind == ComponentKind::StrHolder)
            SetComponentItem(component, kind, EntryIndex(parts.property, 7), text);
    } else if (StartsWithUpper(parts.property, "ITEMS[")) {
        if (kind == ComponentKind::ListBox)
            SetComponentItem(component, kind, EntryIndex(parts.property, 5), text);
    }
}

// Kinds whose components are captured together in one pass over the window, so they stay
// interleaved in design order.
struct CaptureGroup {
    std::vector<ComponentKind> kinds;
};

void CaptureItems(TranslationSection& section, const std::string& name, const QObject* object,
                  ComponentKind kind, std::string_view property)
{
    const int count = ComponentItemCount(object, kind);
    // Example: a combo box named cbx with three items adds cbx.Item[0], cbx.Item[1] and
    // cbx.Item[2].
    for (int n = 0; n < count; ++n)
        AddEntry(section, name + "." + std::string(property) + "[" + IntToText(n) + "]",
                 ComponentItem(object, kind, n));
}

void CaptureComponent(TranslationSection& section, const QObject* object, ComponentKind kind)
{
    const std::string name = ComponentName(object);
    const auto caption = [&] {
        AddEntry(section, name + ".Caption", ComponentCaption(object, kind));
    };
    const auto hint = [&] { AddEntry(section, name + ".Hint", ComponentHint(object, kind)); };
    switch (kind) {
    case ComponentKind::Label:
    case ComponentKind::GroupBox:
    case ComponentKind::MenuItem:
    case ComponentKind::TabSheet:
        caption();
        break;
    case ComponentKind::Button:
    case ComponentKind::SpeedButton:
    case ComponentKind::RadioButton:
    case ComponentKind::SpeedItem:
        caption();
        hint();
        break;
    // A check box writes its hint before its caption, unlike the buttons above.
    case ComponentKind::CheckBox:
        hint();
        caption();
        break;
    case ComponentKind::RadioGroup:
        caption();
        CaptureItems(section, name, object, kind, "Item");
        break;
    case ComponentKind::ComboBox:
        hint();
        CaptureItems(section, name, object, kind, "Item");
        break;
    case ComponentKind::StrHolder:
        CaptureItems(section, name, object, kind, "Strings");
        break;
    case ComponentKind::ListBox:
        CaptureItems(section, name, object, kind, "Items");
        break;
    case ComponentKind::None:
        break;
    }
}

} // namespace

void ApplyEntry(QWidget* window, std::string_view line)
{
    // Walks the whole window on every call. ApplyTranslation walks it once for a whole section.
    ApplyEntryTo(window, WindowBaseName(window), ComponentIndex(window), line);
}

void ApplyTranslation(QWidget* window, const LanguageState& state)
{
    const std::string baseName = WindowBaseName(window);
    const int section = state.table.FindSection(baseName);
    // A window with no section of its own is left as designed.
    if (section < 0)
        return;
    const ComponentIndex index(window);
    // Lines are applied in order, so a later line for the same property overrides an earlier one.
    for (const std::string& line : state.table.sections[static_cast<std::size_t>(section)].lines)
        ApplyEntryTo(window, baseName, index, line);
}

void CaptureFormTexts(QWidget* window, LanguageState& state)
{
    const std::string baseName = WindowBaseName(window);
    const int sectionCount = static_cast<int>(state.table.sections.size());
    // Example: with 4 sections and currentSection -1 (no section found), a section named after the
    // window is pushed and currentSection becomes 4.
    const bool newSection = state.currentSection < 0 || state.currentSection >= sectionCount;
    if (newSection) {
        state.table.sections.push_back({baseName, {}});
        state.currentSection = sectionCount;
    }
    TranslationSection& section =
        state.table.sections[static_cast<std::size_t>(state.currentSection)];
    // The window title is always the section's first captured text.
    AddEntry(section, baseName + ".Caption", FileTextFromQt(window->windowTitle()));

    static const CaptureGroup kGroups[] = {
        {{ComponentKind::Label}},
        {{ComponentKind::Button, ComponentKind::SpeedButton, ComponentKind::RadioButton,
          ComponentKind::SpeedItem}},
        {{ComponentKind::GroupBox}},
        {{ComponentKind::MenuItem}},
        {{ComponentKind::TabSheet}},
        {{ComponentKind::CheckBox}},
        {{ComponentKind::RadioGroup}},
        {{ComponentKind::ComboBox}},
        {{ComponentKind::StrHolder}},
        {{ComponentKind::ListBox}},
    };
    const std::vector<QObject*> components = WindowComponents(window);
    // Groups form the outer loop, so every label comes before any button. The four button kinds
    // come out mixed together in design order.
    for (const CaptureGroup& group : kGroups) {
        for (const QObject* object : components) {
            const ComponentKind kind = KindOf(object);
            if (std::find(group.kinds.begin(), group.kinds.end(), kind) != group.kinds.end())
                CaptureComponent(section, object, kind);
        }
    }
    // The callback runs only when this call created the section, and only if one is set.
    if (newSection && state.sectionAdded)
        state.sectionAdded();
}

void TranslateForm(QWidget* window, LanguageState& state)
{
    if (!state.settingsLoaded) {
        // The flag is set before loading, so settings are loaded only on the first call.
        state.settingsLoaded = true;
        LoadLanguageSettings(state);
    }
    // -1 when the window has no section. In capture mode CaptureFormTexts then creates one, so the
    // apply below always runs.
    state.currentSection = state.table.FindSection(WindowBaseName(window));
    // Adds entries only if the menu item's caption already matches; the pass after translation
    // catches the other case.
    BuildLanguageMenu(window, state);
    if (state.captureMode)
        CaptureFormTexts(window, state);
    if (state.currentSection >= 0)
        ApplyTranslation(window, state);
    // The designed language item has no accelerator; the translation just
    // applied gives it one, and its entries must not wait for a later pass
    // that the main window may never have.
    if (BuildLanguageMenu(window, state)) {
        if (state.captureMode)
            CaptureFormTexts(window, state);
        ApplyTranslation(window, state);
    }
}
