#include "app/help_documents.h"

#include "text/text_helpers.h"

std::vector<std::string> HelpCandidates(std::string_view languageFile, std::string_view baseName)
{
    const size_t slash = languageFile.find_last_of("/\\");
    const std::string_view name =
        slash == std::string_view::npos ? languageFile : languageFile.substr(slash + 1);
    const bool english = UpperAscii(name).find("ENG_") != std::string::npos;
    const std::string stem = "Hilfe/" + std::string(baseName) + (english ? "_GB" : "");
    return {stem + ".pdf", stem + ".htm"};
}
