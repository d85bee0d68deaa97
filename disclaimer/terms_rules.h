// The rules of the terms-of-use window that need no window: what accepts the
// terms, and which layout prints them from where.
#pragma once

#include <string>
#include <string_view>

// "OK" in any letter case accepts; anything else (also "OKAY") does not.
bool IsAcceptanceText(std::string_view text);

// The layout of the terms for the language name of the loaded language file:
// "Disclaim.PFM" for German ("GERMAN", or "DEUTSCH" as the shipped German file
// calls itself), "Disclaim_GB.PFM" for every other name, an empty one too.
std::string_view TermsLayoutFile(std::string_view languageName);

// The folder "report" the layout is printed from: the program folder's when
// it holds the layout (a user's own copy wins), else the shipped files', else
// the program folder's, where the report program will miss it. Folders are
// given with their trailing '/'; the result has none (the command adds '\').
std::string TermsReportFolder(std::string_view layoutFile, const std::string& programDir,
                              const std::string& sharedFilesDir);
