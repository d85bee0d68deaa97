/*
 * Parses a report layout text into blocks and a footer, and fills placeholders in texts. After the
 * signature line, each trimmed line is one of four things: empty (which ends a paragraph), a ';'
 * comment, a directive starting with a single dot, or text. Consecutive text lines are joined with
 * blanks into one paragraph block. FillParameters replaces {PAR1}..{PAR9} in one pass, and
 * FooterText puts the page numbers into the footer.
 */
#include "tools/report/report_layout.h"

#include "text/text_helpers.h"
#include "tools/report/text_lines.h"

#include <utility>

namespace {

std::string_view Trimmed(std::string_view text)
{
    return TrimView(text, " \t");
}

std::string Replaced(std::string text, std::string_view what, std::string_view by)
{
    // The search resumes after the inserted text, so a replacement that contains `what` is not
    // replaced again.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + by.size()))
        text.replace(at, what.size(), by);
    return text;
}

// Directives that become blocks. .FOOTER is handled apart because it sets the footer and may be
// empty.
const std::pair<std::string_view, LayoutBlock::Kind> kDirectives[] = {
    {".TITLE", LayoutBlock::Kind::Title},
    {".SUBTITLE", LayoutBlock::Kind::Subtitle},
    {".HEADING", LayoutBlock::Kind::Heading},
    {".DATE", LayoutBlock::Kind::Date},
};

} // namespace

LayoutParse ParseLayout(std::string_view bytes)
{
    const std::vector<std::string_view> lines = SplitLines(bytes);
    // Only the trimmed first line must equal the signature; an empty input also fails here.
    if (lines.empty() || Trimmed(lines[0]) != kLayoutSignature)
        return {std::nullopt, "line 1: not a report layout (it must begin with \"" +
                                  std::string(kLayoutSignature) + "\")"};
    Layout layout;
    std::string paragraph;
    const auto endParagraph = [&] {
        if (!paragraph.empty())
            layout.blocks.push_back({LayoutBlock::Kind::Paragraph, std::move(paragraph)});
        // Cleared explicitly because a moved-from string has no guaranteed content.
        paragraph.clear();
    };
    for (size_t i = 1; i < lines.size(); ++i) {
        const std::string_view line = Trimmed(lines[i]);
        const std::string at = "line " + std::to_string(i + 1) + ": ";
        if (line.empty()) {
            endParagraph();
            continue;
        }
        // Comment lines are skipped without ending the paragraph around them.
        if (line.front() == ';')
            continue;
        if (line.front() == '.' && !(line.size() > 1 && line[1] == '.')) {
            endParagraph();
            // Only a blank ends the word, so ".TITLE\tX" is taken whole as the word and reported
            // as an unknown directive. A lone "." is unknown as well.
            const size_t blank = line.find(' ');
            const std::string_view word = line.substr(0, blank);
            const std::string_view text =
                blank == std::string_view::npos ? std::string_view() : Trimmed(line.substr(blank));
            bool known = false;
            if (word == ".FOOTER") {
                // A later .FOOTER replaces an earlier one.
                layout.footer = std::string(text);
                known = true;
            }
            for (const auto& [name, kind] : kDirectives) {
                if (word != name)
                    continue;
                if (text.empty())
                    return {std::nullopt, at + std::string(word) + " needs a text"};
                layout.blocks.push_back({kind, std::string(text)});
                known = true;
            }
            if (!known)
                return {std::nullopt, at + "unknown directive " + std::string(word)};
            continue;
        }
        // ".." begins a text line that begins with a dot.
        const std::string_view text = line.substr(0, 2) == ".." ? line.substr(1) : line;
        if (!paragraph.empty())
            paragraph += ' ';
        // Example: "Some" and "text" on two lines give the paragraph "Some text".
        paragraph += text;
    }
    endParagraph();
    // A footer alone is no layout; at least one block is required.
    if (layout.blocks.empty())
        return {std::nullopt, "the layout has no text"};
    return {std::move(layout), {}};
}

std::string FillParameters(std::string_view text, const std::vector<std::string>& parameters)
{
    // One pass: a parameter's value is never read for placeholders again.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a single digit from 1 to 9 is recognised, so "{PAR10}" and "{PAR0}" are copied as
        // they stand.
        if (text.substr(i, 4) == "{PAR" && i + 5 < text.size() && text[i + 4] >= '1' &&
            text[i + 4] <= '9' && text[i + 5] == '}') {
            const auto index = static_cast<size_t>(text[i + 4] - '1');
            if (index < parameters.size())
                out += parameters[index];
            // Together with the loop's own step, this skips all six characters of the placeholder.
            // Example: with parameters {"a"}, "{PAR2}" becomes empty.
            i += 5;
            continue;
        }
        out += text[i];
    }
    return out;
}

std::string FooterText(std::string_view footer, int page, int pages)
{
    // {PAGE} is replaced first; "{PAGES}" holds no match for "{PAGE}", so it survives for the
    // second replacement. Example: "{PAGE}/{PAGES}" on page 2 of 3 gives "2/3".
    return Replaced(Replaced(std::string(footer), "{PAGE}", std::to_string(page)), "{PAGES}",
                    std::to_string(pages));
}
