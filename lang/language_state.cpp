#include "lang/language_state.h"

bool LanguageState::Load(std::string_view path)
{
    LanguageFileContent content;
    if (!LoadLanguageFile(path, content))
        return false;
    table = std::move(content.table);
    firstLine = std::move(content.firstLine);
    languageName = std::move(content.languageName);
    if (tableReplaced)
        tableReplaced();
    return true;
}
