// The language menu of the main window and the switch it makes.
#pragma once

struct LanguageState;
class QWidget;

// Fills the main window's language menu: every top-level menu whose item is
// captioned exactly "&Sprache" or "S&prache" and has no entries yet gets one
// entry per language file (ListLanguageFiles), the last file found on top.
// Entry i is the action "MnSprache<i>" owned by the window, captioned with
// the file's language name, with data() = i + 1, its position in
// state.languageFileNames; a click switches to it. Windows other than a
// QMainWindow (the application's main window) have no language menu. True
// when entries were added.
bool BuildLanguageMenu(QWidget* window, LanguageState& state);

// Switches the program to position k (1-based) of the last listing: the
// choice is stored, the settings loaded again, and the main window
// translated. A position outside the listing changes nothing.
void SwitchLanguage(QWidget* mainWindow, LanguageState& state, int k);
