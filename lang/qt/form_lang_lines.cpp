/*
 * Converts a section's CP1252 lines to and from the editor memo's text and derives the names a
 * saved file needs. MemoTextFromLines and LinesFromMemo undo each other for lines without breaks:
 * n lines joined by n-1 breaks split back into the same n lines.
 */
#include "lang/qt/form_lang_lines.h"

#include "platform/qt/cp1252.h"
#include "text/text_helpers.h"

#include <QTextDocument>

QString MemoTextFromLines(const std::vector<std::string>& lines)
{
    QStringList shown;
    shown.reserve(static_cast<qsizetype>(lines.size()));
    for (const std::string& line : lines)
        shown << FromCp1252(line);
    // Joined without a trailing break, so "a","b" show as "a\nb" and split back into exactly two
    // lines.
    return shown.join('\n');
}

std::vector<std::string> LinesFromMemo(const QTextDocument& document)
{
    // The raw text, not toPlainText(): that one turns a non-breaking space
    // (byte 0xA0) into a blank.
    const QString text = document.toRawText();
    std::vector<std::string> lines;
    if (text.isEmpty())
        return lines;
    qsizetype start = 0;
    // The loop runs one past the end, so the text after the last break is always pushed:
    // "a<break>b" gives "a" and "b", and "a<break>" gives "a" and an empty line.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const bool end = i == text.size();
        // A paragraph ends at Enter, a line separator is what Shift+Enter types.
        if (end || text[i] == QChar::ParagraphSeparator || text[i] == QChar::LineSeparator) {
            lines.push_back(ToCp1252(text.mid(start, i - start)));
            start = i + 1;
        }
    }
    return lines;
}

bool IsLanguageNameLine(std::string_view line)
{
    // Only the very first character is tested for '[', so " [x" still counts as a name.
    return HasNonBlank(line) && line.front() != '[';
}

namespace {

std::string_view FileName(std::string_view path)
{
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

} // namespace

std::string FileBaseName(std::string_view path)
{
    const std::string_view name = FileName(path);
    const std::size_t dot = name.rfind('.');
    // A dot at position 0 is no extension: ".lng" keeps its whole name.
    return std::string(dot == std::string_view::npos || dot == 0 ? name : name.substr(0, dot));
}

std::string WithDefaultExtension(std::string_view path, std::string_view extension)
{
    std::string result(path);
    const std::string_view name = FileName(path);
    const std::size_t dot = name.rfind('.');
    // Only the part after the last separator is searched, so "/x.d/ENG" still gets ".lng"
    // appended.
    if (dot == std::string_view::npos || dot == 0) {
        result.push_back('.');
        result.append(extension);
    }
    return result;
}
