// Which help document "Hilfe" opens: the manual in the language of the
// current language file, a PDF before an HTML rendering.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The shipped files to try, in order, as "Hilfe/<base>.pdf" and
// "Hilfe/<base>.htm"; "_GB" before the extension when the language file's
// name holds "ENG_" in any letter case. Only the file's own name counts, not
// the folders it lies in.
std::vector<std::string> HelpCandidates(std::string_view languageFile, std::string_view baseName);
