// The language files the language menu offers.
#pragma once

#include "lang/language_state.h"

#include <string>
#include <vector>

// Positions in LanguageFileNames: the menu offers at most this many languages.
inline constexpr int kMaxLanguageFiles = 100;
// A listed file's name is kept to this many characters.
inline constexpr std::size_t kMaxLanguageFileNameLength = 255;

// ListLanguageFiles: every file "*.lng" (extension in any case) of the program
// folder, then those of the shipped-files folder that the program folder has
// no file of the same name for (compared without regard to case), each folder
// in name order. A file that cannot be read or holds no line is skipped and
// takes no position. Returns line 1 of each listed file and puts the file
// names (without folder) into state.languageFileNames in the same order.
// Files beyond the first kMaxLanguageFiles are left out.
std::vector<std::string> ListLanguageFiles(LanguageState& state);
