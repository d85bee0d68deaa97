// The translatable texts of a window as designed in its Qt Designer file,
// read with the C++ standard library alone: every component with its
// objectName, its kind for the language files, and its non-empty texts.
#pragma once

#include <map>
#include <string>
#include <string_view>

// The component kinds of the language files; each takes its own properties.
enum class Kind {
    Window,     // the window itself: Caption (the title)
    Label,      // Caption
    Button,     // push, tool, radio and speed-bar buttons: Caption, Hint
    GroupBox,   // Caption, Hint
    MenuItem,   // menus and their actions: Caption, Hint
    TabSheet,   // a page of a tab widget: Caption, Hint
    CheckBox,   // Caption, Hint
    RadioGroup, // Caption, Item[n]
    ComboBox,   // Hint, Item[n]
    StrHolder,  // a message list: Strings[n]
    ListBox,    // Items[n]
    Other,      // takes nothing
};

// Whether a component of the kind takes the property ("Caption", "Hint",
// "Item", "Strings", "Items"), when applied or when captured.
bool KindTakes(Kind kind, std::string_view propertyName);

struct DesignedComponent {
    std::string className;
    Kind kind = Kind::Other;
    // "Caption", "Hint", "Item[n]", "Items[n]" (a list box's lines) -> CP1252
    // text, line breaks as LF; only texts that are not empty.
    std::map<std::string, std::string> texts;
};

// Components by objectName; the window itself under `windowBaseName`.
using FormDesign = std::map<std::string, DesignedComponent>;

FormDesign ReadFormDesign(std::string_view uiXml, const std::string& windowBaseName);
