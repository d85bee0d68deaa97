// A strict reader of a language file as it is shipped: every line ended by
// CR LF, line 1 the language name, the sections "[FormMain]" and
// "[FormDisclaim]" in this order, each holding only entry lines
// "Component.Property=Text". Unlike the program's lenient reader it
// reports every deviation, so that a file the program would quietly half
// apply is caught before it ships.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct LngEntry {
    int line = 0;          // from 1
    std::string section;   // "FormMain", "FormDisclaim"
    std::string component; // "BtnSpeichern"
    std::string property;  // "Caption", "Hint", "Item[0]", "Strings[3]", "Items[2]"
    std::string text;      // as in the file, line breaks still coded as 0xB6

    std::string Key() const { return component + "." + property; }
    // The key within the file: windows may name their components alike.
    std::string SectionKey() const { return section + ":" + Key(); }
    // "Item", "Strings", "Items" or the whole property; index -1 without one.
    std::string PropertyName() const;
    int Index() const;
};

struct LngFile {
    std::string languageName;
    std::vector<std::string> sections; // names of the section headers, in order
    std::vector<LngEntry> entries;
    std::vector<std::string> faults; // one text per deviation, with its line
};

// The sections a shipped file holds, in this order: one per translated window.
inline const std::vector<std::string> kShippedSections = {"FormMain", "FormDisclaim"};

LngFile ReadLngFile(std::string_view bytes);

// The text with every 0xB6 turned into a line feed.
std::string DecodedText(std::string_view text);

// The whole file, bytes as they are; fails the calling test when missing.
std::string ReadBytes(const std::string& path);
