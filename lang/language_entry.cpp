// One entry line of a language file and the coding of its text.
#include "lang/language_file.h"

#include "text/text_helpers.h"

// CR LF becomes one mark because the LF is dropped, and a lone LF vanishes. So DecodeText restores
// "a\r\nb" exactly, but "a\nb" comes back as "ab".
std::string EncodeText(std::string_view text)
{
    std::string coded;
    coded.reserve(text.size());
    for (char c : text) {
        if (c == '\r')
            coded.push_back(kLineBreakMark);
        else if (c != '\n')
            coded.push_back(c);
    }
    return coded;
}

std::string DecodeText(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (char c : text) {
        if (c == kLineBreakMark)
            decoded += "\r\n";
        else
            decoded.push_back(c);
    }
    return decoded;
}

EntryParts SplitEntryLine(std::string_view line)
{
    TokenScanner scanner;
    scanner.BeginScan(line, ".=");
    EntryParts parts;
    parts.component = scanner.ScanToken();
    parts.property = scanner.ScanToken();
    parts.text = scanner.ScanRest();
    return parts;
}

int EntryIndex(std::string_view property, std::size_t bracketPosition)
{
    if (bracketPosition >= property.size())
        return 0;
    // Reads at most three characters after the bracket, such as "12]" for "Items[12]". A missing
    // bracket (npos) gives 0.
    return TextToInt(property.substr(bracketPosition + 1, 3));
}

void AddEntry(TranslationSection& section, std::string_view key, std::string_view text)
{
    if (!HasNonBlank(text))
        return;
    // The first line with this key wins, so a later add with the same key changes nothing.
    for (const std::string& line : section.lines) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && std::string_view(line).substr(0, equals) == key)
            return;
    }
    std::string line(key);
    line += '=';
    line += EncodeText(text);
    section.lines.push_back(std::move(line));
}
