/*
 * Holds an INI file as a list of lines, each with its text and its own line end, so writing it
 * back reproduces every untouched byte. Load reads the file through the platform helpers, and
 * FromBytes splits the bytes into lines. Reads scan from the top, tracking the current section,
 * and take the first key that matches. Writes change one line in place or insert new ones, and
 * Save writes the whole document atomically. A document whose file exists but could not be read
 * refuses to save.
 */
#include "config/ini_file.h"

#include "config/config_write_error.h"
#include "platform/file_io.h"

#include <climits>
#include <exception>

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanksTabs(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char UpperAsciiChar(char c)
{
    // Only ASCII letters are folded; bytes of other encodings compare as they are.
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (UpperAsciiChar(a[i]) != UpperAsciiChar(b[i]))
            return false;
    }
    return true;
}

// A last line without a line end gets one before a line follows it. A lone CR
// becomes CR LF, not `end`: with LF alone, a CR at the end of the line's text
// would turn into part of the line end when the file is read again.
template <typename Line> void EndLineOf(Line& line, const std::string& end)
{
    if (line.end.empty())
        line.end = end;
    else if (line.end == "\r")
        line.end = "\r\n";
}

bool IsQuote(char c)
{
    return c == '"' || c == '\'';
}

bool QuotedPair(std::string_view v)
{
    // Both ends must be the same kind of quote: "'x'" is a pair, while "\"x'" and a lone quote are
    // not.
    return v.size() >= 2 && IsQuote(v.front()) && v.front() == v.back();
}

std::string_view Unquote(std::string_view v)
{
    return QuotedPair(v) ? v.substr(1, v.size() - 2) : v;
}

// The value as it has to stand in the file to read back unchanged.
std::string ValueForFile(std::string_view value)
{
    // A line break in a value would start new lines in the file.
    const size_t lineBreak = value.find_first_of("\r\n");
    // A value "a\r\nb" is written as "a".
    if (lineBreak != std::string_view::npos)
        value = value.substr(0, lineBreak);
    const bool blankEnds = !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()));
    // " x" has a blank at one end and is written as "\" x\"", which Unquote reads back as " x";
    // "'a'" is wrapped as well, so it keeps its own quotes.
    if (!blankEnds && !QuotedPair(value))
        return std::string(value);
    // Appended piece by piece: g++ 12 at -O3 reports a false -Wrestrict on
    // the "\"" + std::string(...) form.
    std::string quoted;
    quoted.reserve(value.size() + 2);
    quoted += '"';
    quoted += value;
    quoted += '"';
    return quoted;
}

// Optional sign and decimal digits between optional blanks; false otherwise.
bool ParseInteger(std::string_view text, int& out)
{
    text = TrimBlanksTabs(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return false;
    long long n = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        n = n * 10 + (c - '0');
        // The limit INT_MAX + 1 lets "-2147483648" through the loop and stops long digit runs
        // before n can overflow.
        if (n > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (negative)
        n = -n;
    // After the sign is applied, "+2147483648" fails here while "-2147483648" is kept.
    if (n < INT_MIN || n > INT_MAX)
        return false;
    out = static_cast<int>(n);
    return true;
}

} // namespace

IniFile IniFile::Load(std::string_view path)
{
    const std::string resolved = ResolvePath(path);
    std::string bytes;
    bool read = false;
    try {
        read = ReadFileBytes(resolved, bytes);
    } catch (const std::exception&) {
        // The stream library throws when the name is a folder.
        read = false;
    }
    // An unread file parses as empty but keeps its resolved name, so Save knows where to write.
    IniFile ini = FromBytes(read ? bytes : std::string(), resolved);
    if (!read) // something that cannot be read, or the system cannot tell
        ini.unreadable_ = PathKindOf(resolved) != PathKind::None;
    return ini;
}

IniFile IniFile::FromBytes(std::string_view bytes, std::string_view path)
{
    IniFile ini;
    // With no path the name stays empty, and Save then throws.
    if (!path.empty())
        ini.fileName_ = AbsolutePath(path);
    size_t start = 0;
    while (start < bytes.size()) {
        size_t lf = bytes.find('\n', start);
        Line line;
        if (lf == std::string_view::npos) {
            // A last line ended by a lone CR keeps it as its line end.
            std::string_view rest = bytes.substr(start);
            // rest is never empty here because start < size: "a\r" gives text "a" with end "\r",
            // while "a\rb" keeps its CR as text.
            const size_t textEnd = rest.size() - (rest.back() == '\r' ? 1 : 0);
            line.text = std::string(rest.substr(0, textEnd));
            line.end = std::string(rest.substr(textEnd));
            start = bytes.size();
        } else {
            size_t textEnd = lf;
            // The start check keeps a line that is only an LF from reaching back into the previous
            // line; "x\r\n" gives text "x" and end "\r\n".
            if (textEnd > start && bytes[textEnd - 1] == '\r')
                --textEnd;
            line.text = std::string(bytes.substr(start, textEnd - start));
            line.end = std::string(bytes.substr(textEnd, lf + 1 - textEnd));
            start = lf + 1;
        }
        ini.lines_.push_back(std::move(line));
    }
    return ini;
}

std::string IniFile::Bytes() const
{
    size_t size = 0;
    for (const Line& line : lines_)
        size += line.text.size() + line.end.size();
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.text;
        out += line.end;
    }
    return out;
}

bool IniFile::SectionName(std::string_view text, std::string_view& name)
{
    text = TrimBlanksTabs(text);
    if (text.empty() || text.front() != '[')
        return false;
    text.remove_prefix(1);
    const size_t close = text.find(']');
    // A missing ']' takes the rest of the line: "[ Main" names "Main".
    name = TrimBlanksTabs(close == std::string_view::npos ? text : text.substr(0, close));
    return true;
}

bool IniFile::KeyLine(std::string_view text, std::string_view& key, std::string_view& value)
{
    const std::string_view trimmed = TrimBlanksTabs(text);
    // Comment lines and section lines are never key lines, even when they hold '='.
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[')
        return false;
    // The key and the value are views into the caller's text, valid only while that text lives.
    const size_t eq = text.find('=');
    if (eq == std::string_view::npos)
        return false;
    key = TrimBlanksTabs(text.substr(0, eq));
    value = TrimBlanksTabs(text.substr(eq + 1));
    return true;
}

size_t IniFile::FindKey(std::string_view section, std::string_view key) const
{
    bool inSection = false;
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name, k, v;
        // Every header resets inSection, so a later section of the same name is searched again,
        // and key lines before the first header never match.
        if (SectionName(lines_[i].text, name))
            inSection = EqualNoCase(name, section);
        else if (inSection && KeyLine(lines_[i].text, k, v) && EqualNoCase(k, key))
            return i;
    }
    return std::string::npos;
}

std::string IniFile::LineEnd() const
{
    for (const Line& line : lines_) {
        // The first line whose end holds an LF sets the style, "\n" or "\r\n".
        if (!line.end.empty() && line.end.back() == '\n')
            return line.end;
    }
    return "\r\n";
}

bool IniFile::HasKey(std::string_view section, std::string_view key) const
{
    return FindKey(section, key) != std::string::npos;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view def) const
{
    const size_t i = FindKey(section, key);
    if (i == std::string::npos)
        return std::string(def);
    std::string_view k, v;
    // KeyLine succeeds here because FindKey picked this line with it.
    KeyLine(lines_[i].text, k, v);
    return std::string(Unquote(v));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int def) const
{
    const size_t i = FindKey(section, key);
    if (i == std::string::npos)
        return def;
    std::string_view k, v;
    KeyLine(lines_[i].text, k, v);
    int n = 0;
    // Quotes are removed before parsing, so "\"7\"" reads 7.
    return ParseInteger(Unquote(v), n) ? n : def;
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    // A value that is not an integer gives the default, so "yes" reads as def, while "2" and "-1"
    // read true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

std::vector<std::pair<std::string, std::string>>
IniFile::ReadSection(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    bool inSection = false;
    for (const Line& line : lines_) {
        std::string_view name, k, v;
        if (SectionName(line.text, name))
            inSection = EqualNoCase(name, section);
        else if (inSection && KeyLine(line.text, k, v))
            entries.emplace_back(std::string(k), std::string(Unquote(v)));
    }
    return entries;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    const std::string fileValue = ValueForFile(value);

    const size_t found = FindKey(section, key);
    if (found != std::string::npos) {
        std::string& text = lines_[found].text;
        // The line came from FindKey, so it holds an '='; the blanks after it stay, and "Key =
        // old" becomes "Key = new".
        size_t keep = text.find('=') + 1;
        while (keep < text.size() && IsBlank(text[keep]))
            ++keep;
        text.erase(keep);
        text += fileValue;
        return;
    }

    const std::string end = LineEnd();
    Line newKey{std::string(key) + "=" + fileValue, end};

    // After the last key line of the section's first occurrence.
    size_t insertAfter = std::string::npos;
    // Stops at the first header after the matching section, so later sections of the same name
    // never receive a new key; a section with no keys gets it right after its header.
    for (size_t i = 0; i < lines_.size(); ++i) {
        std::string_view name, k, v;
        if (SectionName(lines_[i].text, name)) {
            if (insertAfter != std::string::npos)
                break;
            if (EqualNoCase(name, section))
                insertAfter = i;
        } else if (insertAfter != std::string::npos && KeyLine(lines_[i].text, k, v)) {
            insertAfter = i;
        }
    }
    if (insertAfter != std::string::npos) {
        // The line before the insert must end, or the new key would join it when written.
        EndLineOf(lines_[insertAfter], end);
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAfter) + 1,
                      std::move(newKey));
        return;
    }

    // A new section at the end, set off from what is there by a blank line.
    if (!lines_.empty()) {
        EndLineOf(lines_.back(), end);
        // The blank separator is added only when the last line holds text, so an existing blank
        // line is reused.
        if (!TrimBlanksTabs(lines_.back().text).empty())
            lines_.push_back(Line{"", end});
    }
    std::string header;
    header.reserve(section.size() + 2);
    header += '[';
    header += section;
    header += ']';
    // In an empty document the header becomes the first line, with no blank line before it.
    lines_.push_back(Line{std::move(header), end});
    lines_.push_back(std::move(newKey));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::Save() const
{
    // Checked before the name, so a document from an unreadable file never replaces that file.
    if (unreadable_)
        throw ConfigWriteError(fileName_, "the existing file cannot be read");
    if (fileName_.empty())
        throw ConfigWriteError(fileName_, "no file name");
    std::string reason;
    // The reason filled in by the write helper goes into the thrown error.
    if (!WriteFileAtomically(fileName_, Bytes(), &reason))
        throw ConfigWriteError(fileName_, reason);
}
