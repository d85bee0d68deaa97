// The language of the running program: the translation table and what the
// windows, the language menu, the help and the terms window read of it. One
// object, owned by main() and shared by the windows and the editor.
#pragma once

#include "lang/language_file.h"

#include <functional>
#include <string>
#include <vector>

struct LanguageState {
    TranslationTable table;
    std::string languageName;    // LanguageName: line 1 of the file, upper-cased
    std::string firstLine;       // line 1 of the loaded file as written
    std::string languageFile;    // LanguageFile: full name of the current file
    bool captureMode = false;    // CaptureMode: "-CL" was given
    bool settingsLoaded = false; // LanguageSettingsLoaded
    int currentSection = -1;     // CurrentSection of the window being processed
    // LanguageFileNames: position k (1..100) of the last listing at index k - 1.
    std::vector<std::string> languageFileNames;

    // Where and as what the program runs; set before the first window is
    // shown (main() and the main window).
    std::string programDir;             // ProgramDir, with its trailing separator
    std::string sharedFilesDir;         // the shipped files' folder; empty when none
    std::string programBaseName;        // "TRANZOR": the settings and language file names
    std::vector<std::string> arguments; // the command line after the program name, CP1252

    // Called after the table was replaced by a load (the editor shows it).
    std::function<void()> tableReplaced;
    // Called when capture appended a section to the table (the editor lists it).
    std::function<void()> sectionAdded;
    // Called at the end of every loading of the language settings (the editor
    // shows the current file in its caption).
    std::function<void()> languageFileChosen;
    // Called after a language switch translated the main window: texts the
    // program composed itself (the cable label, the caption's suffix) are
    // composed again in the new language.
    std::function<void()> languageSwitched;
    // Shows the translation editor (capture mode, "-LANGUAGE").
    std::function<void()> showEditor;
    // The language choice could not be written to `settingsFile`.
    std::function<void(const std::string& settingsFile)> choiceNotStored;

    // LoadLanguageFile for the program: on success the table, line 1 and the
    // language name are replaced and tableReplaced is called; otherwise
    // nothing changes. True when the file was loaded.
    bool Load(std::string_view path);
};
