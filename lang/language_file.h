// Language files (".lng"): line 1 names the language; then sections, one per
// window, headed "[FormMain]", each holding entry lines
// "Component.Property=Text" with line breaks inside a text written as the
// byte 0xB6. Every text is CP1252 bytes. No Qt here.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TranslationSection {
    std::string name;               // the window's base name ("FormMain")
    std::vector<std::string> lines; // entry lines as in the file, texts still coded
};

// The table of the current language: sections in file order; two sections
// of the same name may exist, and every lookup takes the first.
struct TranslationTable {
    std::vector<TranslationSection> sections;

    // Index of the first section whose name equals `name` with the letters
    // a-z compared without regard to case; -1 when there is none.
    int FindSection(std::string_view name) const;
};

// A window's base name: its component name up to, not including, the first
// underscore ("FormMain" for "FormMain_1"); the whole name when it has none.
// Its section is the first whose name equals it (FindSection).
std::string FormBaseName(std::string_view windowName);

// The line-break mark of a text in the file.
inline constexpr char kLineBreakMark = '\xB6';

// A text for the file: every CR becomes the mark, every LF is dropped.
std::string EncodeText(std::string_view text);
// A text from the file: every mark becomes CR LF.
std::string DecodeText(std::string_view text);

// One entry line split at the separators '.' and '=': component name,
// property, and the rest as the (still coded) text. Separators before each
// part are skipped, so a text cannot begin with '.' or '='.
struct EntryParts {
    std::string component;
    std::string property;
    std::string text;
};
EntryParts SplitEntryLine(std::string_view line);

// The index of "Item[n]", "Strings[n]" or "Items[n]": the three characters
// after the bracket read leniently (TextToInt); 0 when there is no number.
int EntryIndex(std::string_view property, std::size_t bracketPosition);

// What a load read: the table, line 1 as written (kept so that a save can
// write it back) and the language name (line 1, letters a-z upper-cased).
struct LanguageFileContent {
    TranslationTable table;
    std::string firstLine;
    std::string languageName;
};

// The lines of a file's bytes: CR LF, a lone CR and a lone LF each end a
// line; a last line without an end counts, an empty text has no line.
std::vector<std::string> SplitFileLines(std::string_view bytes);

// The content of a language file's bytes (the rules of LoadLanguageFile).
LanguageFileContent ParseLanguageFile(std::string_view bytes);
// The bytes SaveLanguageFile writes.
std::string LanguageFileBytes(const TranslationTable& table, std::string_view firstLine);

// Reads a language file. False, and `content` untouched, when the file does
// not exist or cannot be read. CR LF, CR and LF each end a line. Lines before
// the first header are dropped; a file without any line gives an empty table
// and an empty language name.
bool LoadLanguageFile(std::string_view path, LanguageFileContent& content);

// Writes `firstLine` and then the table, every line ended by CR LF, whole or
// not at all. An empty `firstLine` is not written, nor is one that is itself
// a header line: that header opens the table's first section already, and
// writing it twice would make an empty section that hides the real one.
// False with a reason in `error` on failure.
bool SaveLanguageFile(std::string_view path, const TranslationTable& table,
                      std::string_view firstLine, std::string* error = nullptr);

// Adds "key=EncodeText(text)" to `section` unless the text is blank or a line
// of the section already has exactly `key` before its first '='.
void AddEntry(TranslationSection& section, std::string_view key, std::string_view text);
