/*
 * Decides which language file the program loads and keeps the language menu's choice in the
 * program's settings file. LoadLanguageSettings reads section Main of that file and hands the
 * configured file, the command line and the folders to ChooseLanguageFile. It then loads the
 * result into the shared LanguageState and calls the state's callbacks. StoreLanguageChoice writes
 * the file name and the current language name back. SwitchLanguageChoice stores, reloads and
 * stores again, so a pick from the menu goes through the same choosing rules as a start. File
 * existence reaches ChooseLanguageFile as a function, so the choosing itself reads no folder.
 */
#include "lang/language_settings.h"

#include "config/config_write_error.h"
#include "config/ini_file.h"
#include "config/settings.h"
#include "platform/file_io.h"
#include "text/text_helpers.h"

namespace {

constexpr std::string_view kLanguageFileKey = "Languagefile";
constexpr std::string_view kLanguageKey = "Language";
// Cap on the characters taken after "-L"; substr stops at the string's end, so a shorter name is
// kept whole.
constexpr std::size_t kMaxFileParameterLength = 200;

bool HasFolder(std::string_view name)
{
    return name.find_first_of("\\/") != std::string_view::npos;
}

// Appends '/' unless the folder already ends in either separator; an empty folder stays empty, so
// a name joined to it stays bare.
std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// A name without folder: the program folder's file, else the shipped one,
// else the name in the program folder (which names no file then).
std::string CompleteName(const LanguageChoiceInput& input, const std::string& name,
                         const FileExistsFunction& exists)
{
    // The program folder is tried first, so a file there hides a shipped file of the same name;
    // with no shipped-files folder the program folder's name is returned without a second lookup.
    const std::string own = WithSeparator(input.programDir) + name;
    if (exists(own) || input.sharedFilesDir.empty())
        return own;
    const std::string shipped = WithSeparator(input.sharedFilesDir) + name;
    return exists(shipped) ? shipped : own;
}

} // namespace

std::string ProgramBaseName(std::string_view programFileName)
{
    // Both separators count, so a path written with backslashes also loses its folder before the
    // name is upper-cased.
    const std::size_t slash = programFileName.find_last_of("/\\");
    if (slash != std::string_view::npos)
        programFileName.remove_prefix(slash + 1);
    std::string name = UpperAsciiLetters(programFileName);
    const std::size_t exe = name.find(".EXE");
    if (exe != std::string::npos)
        name.erase(exe);
    return name;
}

std::string LanguageSettingsPath(const LanguageState& state)
{
    return WithSeparator(state.programDir) + state.programBaseName + ".INI";
}

std::string DefaultLanguageFileName(std::string_view programBaseName)
{
    // Base name first and "DEU_" after it, the reverse of the code-first names
    // CodedLanguageFileName builds.
    return std::string(programBaseName) + "DEU_" + ".LNG";
}

std::string CodedLanguageFileName(std::string_view code, std::string_view programBaseName)
{
    return UpperAscii(code) + std::string(programBaseName) + ".LNG";
}

LanguageChoice ChooseLanguageFile(const LanguageChoiceInput& input,
                                  const FileExistsFunction& exists)
{
    LanguageChoice choice;
    std::string file = input.configuredFile;
    // Example: arguments {"-CL", "fra_"} with base name "TRANZOR" set capture mode, then replace
    // the configured file with the completed name of "FRA_TRANZOR.LNG".
    for (const std::string& argument : input.arguments) {
        // A code argument is completed at once, and the "-L" test below still runs for the same
        // argument: "-Lx_y" has '_' at index 3, is first taken as a code, and then ends as "x_y"
        // through the "-L" branch.
        if (argument.size() >= 4 && argument[3] == '_')
            file =
                CompleteName(input, CodedLanguageFileName(argument, input.programBaseName), exists);
        if (UpperAscii(argument) == "-CL")
            choice.captureMode = true;
        else if (UpperAscii(std::string_view(argument).substr(0, 2)) == "-L")
            file = argument.substr(2, kMaxFileParameterLength);
    }
    // Only bare names are completed; a name holding either separator is taken as it stands.
    if (HasNonBlank(file) && !HasFolder(file))
        file = CompleteName(input, file, exists);
    // With nothing chosen yet (a new installation) the German file is loaded
    // as well: it gives the language menu its accelerator, and without it
    // the menu would stay empty and no other language could ever be picked.
    if (file.empty() || !exists(file))
        file = CompleteName(input, DefaultLanguageFileName(input.programBaseName), exists);
    choice.languageFile = std::move(file);
    return choice;
}

void LoadLanguageSettings(LanguageState& state)
{
    const IniFile ini = IniFile::Load(LanguageSettingsPath(state));
    state.languageName = ini.ReadString(kMainSection, kLanguageKey, "");

    LanguageChoiceInput input;
    input.configuredFile = ini.ReadString(kMainSection, kLanguageFileKey, "");
    input.arguments = state.arguments;
    input.programDir = state.programDir;
    input.sharedFilesDir = state.sharedFilesDir;
    input.programBaseName = state.programBaseName;
    const LanguageChoice choice =
        ChooseLanguageFile(input, [](const std::string& path) { return FileExists(path); });

    state.languageFile = choice.languageFile;
    // ORed, so a capture mode that is already on stays on across reloads.
    state.captureMode = state.captureMode || choice.captureMode;
    // The chosen name is kept even when Load fails, and languageFileChosen still runs, so the
    // caption shows the chosen name either way.
    if (!state.languageFile.empty())
        state.Load(state.languageFile);
    if (state.languageFileChosen)
        state.languageFileChosen();
    if (state.captureMode && state.showEditor)
        state.showEditor();
}

bool StoreLanguageChoice(const LanguageState& state, std::string_view fileName,
                         std::string* failedFile)
{
    // Loaded before writing, so the save starts from the file's present content rather than from
    // only these two keys.
    IniFile ini = IniFile::Load(LanguageSettingsPath(state));
    ini.WriteString(kMainSection, kLanguageFileKey, fileName);
    ini.WriteString(kMainSection, kLanguageKey, state.languageName);
    try {
        ini.Save();
    } catch (const ConfigWriteError& error) {
        if (failedFile != nullptr)
            *failedFile = error.FileName();
        return false;
    }
    return true;
}

bool SwitchLanguageChoice(LanguageState& state, int k)
{
    // k is 1-based: with three listed names, 1 to 3 are accepted, and 0 or 4 return false before
    // anything is written.
    if (k < 1 || k > static_cast<int>(state.languageFileNames.size()))
        return false;
    const std::string chosen = state.languageFileNames[static_cast<std::size_t>(k - 1)];
    std::string failedFile;
    // The first store makes the reload pick up the new file, and the reload sets languageName from
    // that file; the second store then writes that name beside it. Both results are combined, so a
    // failure is reported once, naming the file from the last failing store.
    bool stored = StoreLanguageChoice(state, chosen, &failedFile);
    LoadLanguageSettings(state);
    stored = StoreLanguageChoice(state, chosen, &failedFile) && stored;
    if (!stored && state.choiceNotStored)
        state.choiceNotStored(failedFile);
    return true;
}
