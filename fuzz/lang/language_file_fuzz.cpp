// libFuzzer target for language files: any bytes must load; a table written
// out and read back keeps its sections and lines as long as no line of a
// section begins with '['; every entry line splits, and its index and text
// decode, without crashing.
#include "lang/language_file.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const LanguageFileContent content = ParseLanguageFile(bytes);

    for (const TranslationSection& section : content.table.sections) {
        for (const std::string& line : section.lines) {
            if (line.find_first_of("\r\n") != std::string::npos)
                std::abort();
            const EntryParts parts = SplitEntryLine(line);
            (void)EntryIndex(parts.property, 4);
            (void)EntryIndex(parts.property, 7);
            const std::string text = DecodeText(parts.text);
            if (EncodeText(text) != parts.text)
                std::abort();
        }
    }

    const LanguageFileContent again =
        ParseLanguageFile(LanguageFileBytes(content.table, content.firstLine));
    if (again.table.sections.size() < content.table.sections.size())
        std::abort();
    bool bracketLine = false;
    for (const TranslationSection& section : content.table.sections)
        for (const std::string& line : section.lines)
            bracketLine = bracketLine || (!line.empty() && line.front() == '[');
    if (!bracketLine) {
        if (again.table.sections.size() != content.table.sections.size())
            std::abort();
        for (std::size_t i = 0; i < content.table.sections.size(); ++i)
            if (again.table.sections[i].lines != content.table.sections[i].lines)
                std::abort();
    }
    return 0;
}
