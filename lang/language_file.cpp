// Reading and writing a language file: line 1, then the sections.
#include "lang/language_file.h"

#include "platform/file_io.h"
#include "text/text_helpers.h"

namespace {

bool IsHeaderLine(std::string_view line)
{
    return !line.empty() && line.front() == '[';
}

// The header without its first and its last character, whatever that is.
std::string SectionName(std::string_view header)
{
    // For example, "[FormMain]" gives "FormMain", while "[]", "[x" or a one-character line gives
    // an empty name.
    if (header.size() < 2)
        return {};
    return std::string(header.substr(1, header.size() - 2));
}

} // namespace

int TranslationTable::FindSection(std::string_view name) const
{
    // Scans in file order, so a section of the same name later in the list is never returned.
    for (std::size_t i = 0; i < sections.size(); ++i) {
        if (EqualIgnoringAsciiCase(sections[i].name, name))
            return static_cast<int>(i);
    }
    return -1;
}

std::string FormBaseName(std::string_view windowName)
{
    // find gives npos when there is no '_', and substr then keeps the whole name.
    return std::string(windowName.substr(0, windowName.find('_')));
}

std::vector<std::string> SplitFileLines(std::string_view bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n') {
            ++i;
            continue;
        }
        lines.emplace_back(bytes.substr(start, i - start));
        // CR LF counts as one line end: "a\r\n\nb" gives "a", "" and "b", and a final line end
        // adds no empty line.
        i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
        start = i;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

LanguageFileContent ParseLanguageFile(std::string_view bytes)
{
    std::vector<std::string> lines = SplitFileLines(bytes);
    LanguageFileContent content;
    if (!lines.empty()) {
        // The first line is copied before the loop below moves lines out. It is still scanned:
        // when it is a header, it opens the first section.
        content.firstLine = lines.front();
        content.languageName = UpperAsciiLetters(content.firstLine);
    }
    for (std::string& line : lines) {
        if (IsHeaderLine(line))
            content.table.sections.push_back({SectionName(line), {}});
        else if (!content.table.sections.empty())
            content.table.sections.back().lines.push_back(std::move(line));
    }
    return content;
}

bool LoadLanguageFile(std::string_view path, LanguageFileContent& content)
{
    if (!FileExists(path))
        return false;
    std::string bytes;
    if (!ReadFileBytes(path, bytes))
        return false;
    content = ParseLanguageFile(bytes);
    return true;
}

std::string LanguageFileBytes(const TranslationTable& table, std::string_view firstLine)
{
    std::string bytes;
    // Mirrors ParseLanguageFile, which reads a header first line as a section; the loop below
    // writes that section.
    if (!firstLine.empty() && !IsHeaderLine(firstLine)) {
        bytes += firstLine;
        bytes += "\r\n";
    }
    for (const TranslationSection& section : table.sections) {
        bytes += '[';
        bytes += section.name;
        bytes += "]\r\n";
        for (const std::string& line : section.lines) {
            bytes += line;
            bytes += "\r\n";
        }
    }
    return bytes;
}

bool SaveLanguageFile(std::string_view path, const TranslationTable& table,
                      std::string_view firstLine, std::string* error)
{
    return WriteFileAtomically(path, LanguageFileBytes(table, firstLine), error);
}
