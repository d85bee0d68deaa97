#include "tests/lang_files/lng_reader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <regex>
#include <set>

namespace {

std::string At(int line)
{
    return "line " + std::to_string(line) + ": ";
}

// A byte sequence that reads as one UTF-8 character of two to four bytes:
// in a CP1252 file this is almost always a text saved in the wrong encoding.
bool StartsUtf8Sequence(std::string_view bytes, size_t i)
{
    // Lead bytes C2..DF, E0..EF and F0..F4 announce 2, 3 or 4 bytes, and each following byte must
    // have the form 10xxxxxx. C3 9F is therefore a two-byte sequence, while DF followed by 0x65
    // fails the continuation test and stays a single CP1252 byte.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = byte(i);
    const size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                         : 0;
    // A lead byte too close to the end of the line starts no sequence.
    if (length == 0 || i + length > bytes.size())
        return false;
    for (size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80)
            return false;
    return true;
}

// Reports at most one fault per line, the first found from the left. Lines were split at CR LF
// pairs, so a CR or LF found here is a lone one.
void CheckBytes(std::string_view line, int number, std::vector<std::string>& faults)
{
    for (size_t i = 0; i < line.size(); ++i) {
        const auto b = static_cast<unsigned char>(line[i]);
        if (b == '\r' || b == '\n') {
            faults.push_back(At(number) + "a line ends without CR LF");
            return;
        }
        if (b < 0x20 || b == 0x7F) {
            faults.push_back(At(number) + "control byte " + std::to_string(b));
            return;
        }
        // Byte values that the code rejects as having no CP1252 character.
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) {
            faults.push_back(At(number) + "byte " + std::to_string(b) + " is not CP1252 text");
            return;
        }
        // This test comes after the single-byte ones, so a lead byte is reported only when its
        // continuation bytes follow.
        if (StartsUtf8Sequence(line, i)) {
            faults.push_back(At(number) + "UTF-8 sequence: the file must be CP1252");
            return;
        }
    }
}

} // namespace

std::string LngEntry::PropertyName() const
{
    const size_t bracket = property.find('[');
    // Item[3] gives Item; Caption stays Caption.
    return bracket == std::string::npos ? property : property.substr(0, bracket);
}

int LngEntry::Index() const
{
    const size_t bracket = property.find('[');
    // Item[12] gives 12, because stoi stops at ']'; without a bracket the result is -1. For parsed
    // entries the regex puts digits after '[', so stoi has a number to read.
    return bracket == std::string::npos ? -1 : std::stoi(property.substr(bracket + 1));
}

LngFile ReadLngFile(std::string_view bytes)
{
    LngFile file;
    std::vector<std::string_view> lines;
    size_t start = 0;
    // A final CR LF ends the loop with start at the size, adding no empty last line. Bytes after
    // the last CR LF become a line of their own, with a fault.
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(bytes.substr(start));
            file.faults.push_back(At(static_cast<int>(lines.size())) +
                                  "the last line does not end with CR LF");
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (lines.empty()) {
        file.faults.push_back("the file is empty");
        return file;
    }

    // Component names are identifiers; the five property forms of the format
    // are written exactly so, with an index of at most three digits (all the
    // program reads). A text must not begin with a separator, which the
    // program would skip (checked below).
    static const std::regex entry(
        R"(([A-Za-z_][A-Za-z0-9_]*)\.(Caption|Hint|Item\[[0-9]{1,3}\]|Strings\[[0-9]{1,3}\]|Items\[[0-9]{1,3}\])=(.*))");
    std::set<std::string> keys;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const std::string line(lines[i]);
        CheckBytes(line, number, file.faults);
        if (i == 0) {
            file.languageName = line;
            if (line.empty() || line.front() == '[')
                file.faults.push_back(At(1) + "line 1 must name the language");
            continue;
        }
        if (!line.empty() && line.front() == '[') {
            if (line.back() != ']')
                file.faults.push_back(At(number) + "section header without ']'");
            // The last character is dropped even without ']', so "[FormMain" is stored as
            // "FormMai" and also fails the section check below.
            file.sections.push_back(line.substr(1, line.size() - 2));
            continue;
        }
        // The entry is still parsed and kept under an empty section name.
        if (file.sections.empty())
            file.faults.push_back(At(number) + "line before the first section");
        std::smatch parts;
        if (!std::regex_match(line, parts, entry)) {
            file.faults.push_back(At(number) + "not an entry line: " + line);
            continue;
        }
        LngEntry e{number, file.sections.empty() ? std::string() : file.sections.back(), parts[1],
                   parts[2], parts[3]};
        if (!e.text.empty() && (e.text.front() == '.' || e.text.front() == '='))
            file.faults.push_back(At(number) + e.Key() + ": a text cannot begin with '.' or '='");
        // Duplicates are judged by section key, so the same component and property may appear once
        // in each section.
        if (!keys.insert(e.SectionKey()).second)
            file.faults.push_back(At(number) + e.Key() + ": key given twice");
        file.entries.push_back(std::move(e));
    }
    // The comparison covers both order and count, so a repeated or missing header fails.
    if (file.sections != kShippedSections)
        file.faults.push_back("the file must hold exactly the sections [FormMain] and "
                              "[FormDisclaim], in this order");
    return file;
}

std::string DecodedText(std::string_view text)
{
    // The file writes line breaks as byte 0xB6; turning them into LF lets texts compare with the
    // design, whose breaks are LF.
    std::string decoded(text);
    for (char& c : decoded)
        if (c == '\xB6')
            c = '\n';
    return decoded;
}

std::string ReadBytes(const std::string& path)
{
    // Binary mode keeps CR LF bytes intact on every platform. A file that cannot be read records a
    // test failure and yields an empty string, which ReadLngFile reports as empty.
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in.good()) << "cannot read " << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
