// What a shipped language file must hold, as lists of faults (empty when
// the file is right): against the window's design and the designed message
// lists, and a translation against the German file.
#pragma once

#include "tests/lang_files/form_design.h"
#include "tests/lang_files/lng_reader.h"

#include <map>
#include <set>
#include <string>
#include <vector>

// The message lists by component name ("StrHolderMain" -> its texts); they
// belong to the main window.
using MessageLists = std::map<std::string, std::vector<std::string>>;
// The designs of the translated windows by section name ("FormMain").
using WindowDesigns = std::map<std::string, FormDesign>;

// The language menu: the German file gives it a caption that the menu rule
// recognises, while the design shows "Sprache".
inline const std::string kLanguageMenuItem = "Sprache1";

// Every entry names a component of its section's window or (in the main
// window's section) a message list, with a property its kind takes and an
// index inside its list; every text equals the designed one byte for byte;
// and every designed text and every non-empty list text has its entry in its
// window's section.
std::vector<std::string> GermanFileFaults(const LngFile& german, const WindowDesigns& designs,
                                          const MessageLists& lists);

// The translation has the German file's keys (in their sections) in the
// German order; each text
// keeps the placeholders %1..%9, the one '&' shortcut, a leading blank and
// the column width of a padded German text; and no text stays German unless
// its key is in `sameInBoth`.
std::vector<std::string> TranslationFaults(const LngFile& german, const LngFile& translation,
                                           const std::set<std::string>& sameInBoth);
