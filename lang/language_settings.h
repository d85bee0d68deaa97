// Which language file is current: the choice kept in the settings file, the
// command line's language switches, and the default German file; the choice
// of the language menu stored for the next start.
#pragma once

#include "lang/language_state.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// The program file's name without folder, letters a-z upper-cased, cut before
// its first ".EXE" (any case): "TRANZOR" for "/opt/bin/tranzor".
std::string ProgramBaseName(std::string_view programFileName);

// The settings file that keeps the language choice: program folder + program
// base name + ".INI" (TRANZOR.INI, the program's settings file).
std::string LanguageSettingsPath(const LanguageState& state);

// The file names derived from the program base name.
std::string DefaultLanguageFileName(std::string_view programBaseName); // "TRANZORDEU_.LNG"
// "eng_" -> "ENG_TRANZOR.LNG"
std::string CodedLanguageFileName(std::string_view code, std::string_view programBaseName);

// What decides the language file, apart from the files themselves.
struct LanguageChoiceInput {
    std::string configuredFile;         // key Languagefile
    std::vector<std::string> arguments; // command line after the program name
    std::string programDir;             // with its trailing separator
    std::string sharedFilesDir;         // shipped files; empty when none
    std::string programBaseName;
};
struct LanguageChoice {
    std::string languageFile; // full name, or empty: no file to load
    bool captureMode = false; // "-CL" was given
};
using FileExistsFunction = std::function<bool(const std::string& path)>;

// The configured file, then every argument in order, a later one winning:
// a language code ("eng_", fourth character '_') selects code + base name +
// ".LNG"; "-CL" (any case) sets capture mode; "-L<file>" (any case) selects
// <file>, at most 200 characters ("-LANGUAGE" so selects "ANGUAGE"). A name
// without a folder is looked up in the program folder, then among the
// shipped files, and is completed with the program folder when neither has
// it; a name of blanks only is left as it is. A name that names no file is
// replaced by the default German file (found the same way).
LanguageChoice ChooseLanguageFile(const LanguageChoiceInput& input,
                                  const FileExistsFunction& exists);

// LoadLanguageSettings: reads Languagefile and Language of section Main of
// the settings file, applies the command line, loads the chosen file (a file
// that does not load leaves the table, and the language name read from the
// settings file, as they are), then reports the choice (languageFileChosen)
// and, in capture mode, shows the editor.
void LoadLanguageSettings(LanguageState& state);

// StoreLanguageChoice: writes Languagefile := `fileName` and Language := the
// current language name into section Main of the settings file. False, with
// the settings file's name in `failedFile`, when it cannot be written.
bool StoreLanguageChoice(const LanguageState& state, std::string_view fileName,
                         std::string* failedFile = nullptr);

// The file part of a language switch to position k (1-based) of the last
// listing: store the choice, load the settings again (so the command line
// still wins), store again with the new language name. A failed store is
// reported once through choiceNotStored. False, and nothing done, for a
// position outside the listing.
bool SwitchLanguageChoice(LanguageState& state, int k);
