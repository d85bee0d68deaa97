/*
 * Builds the help file names to try, PDF before HTML; "_GB" is added only when the language file's
 * own name contains "ENG_".
 */
#include "app/help_documents.h"

#include "interchange/conversion.h"
#include "text/text_helpers.h"

std::vector<std::string> HelpCandidates(std::string_view languageFile, std::string_view baseName)
{
    const bool english = UpperAscii(FileNameOf(languageFile)).find("ENG_") != std::string::npos;
    const std::string stem = "Hilfe/" + std::string(baseName) + (english ? "_GB" : "");
    return {stem + ".pdf", stem + ".htm"};
}
