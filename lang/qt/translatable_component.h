// The kinds of window components that language files address, and the
// interface through which the program's own widgets (speed-bar buttons,
// radio groups, message lists) say which kind they are. Qt's own classes are
// mapped in window_components.h; every object has one kind at most, so a
// radio group is never taken for a group box, nor a speed-bar button for a
// tool button, although they derive from those Qt classes.
#pragma once

#include <string>

enum class ComponentKind {
    None,        // neither captured nor translated
    Label,       // QLabel showing text
    Button,      // QPushButton
    SpeedButton, // QToolButton (glyph buttons)
    RadioButton, // QRadioButton
    SpeedItem,   // a button of the speed bar
    GroupBox,    // QGroupBox
    MenuItem,    // QAction, or the item of a QMenu
    TabSheet,    // a page of a QTabWidget
    CheckBox,    // QCheckBox
    RadioGroup,  // a captioned group of choices with an item list ("Item[n]")
    ComboBox,    // QComboBox ("Item[n]")
    StrHolder,   // a list of message texts ("Strings[n]")
    ListBox,     // QListWidget ("Items[n]")
};

class TranslatableComponent {
public:
    virtual ~TranslatableComponent() = default;

    virtual ComponentKind translationKind() const = 0;
    // The list that "Item[n]" or "Strings[n]" addresses, as CP1252 texts;
    // kinds without one keep the defaults.
    virtual int translationItemCount() const { return 0; }
    virtual std::string translationItem(int /*index*/) const { return {}; }
    // An index outside the list changes nothing.
    virtual void setTranslationItem(int /*index*/, const std::string& /*text*/) {}
};
