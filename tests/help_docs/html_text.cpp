/*
 * Turns a help page's HTML into the words, headings, image sources and parse problems that the
 * manual tests compare, and checks whether bytes are well-formed UTF-8. ReadHtmlPage walks the
 * markup once. It decodes entities to UTF-8 through AppendUtf8, drops hidden elements, spaces out
 * block tags and writes list markers as text, then hands the gathered text to SplitWords;
 * AttributeValue pulls out each img source. Problems are recorded rather than thrown, and a
 * comment or tag that never ends stops the walk with whatever was read so far.
 */
#include "tests/help_docs/html_text.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace {

// Only ASCII letters change: in the default C locale std::tolower leaves bytes above 0x7F as they
// are, so UTF-8 sequences pass through intact.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Encodes one code point in one to four bytes; for example 0xA0 gives C2 A0 and 0x2013 gives E2 80
// 93.
void AppendUtf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Tags after which a renderer starts a new line or a new cell: they part
// words. Inline tags (<b>, <code>, <a> ...) do not.
const std::set<std::string> kBlockTags = {
    "address", "blockquote", "br",    "caption", "dd",    "div", "dl",  "dt",      "figcaption",
    "figure",  "footer",     "h1",    "h2",      "h3",    "h4",  "h5",  "h6",      "header",
    "hr",      "li",         "main",  "nav",     "ol",    "p",   "pre", "section", "table",
    "tbody",   "td",         "tfoot", "th",      "thead", "tr",  "ul"};

// Elements whose content is not shown.
const std::set<std::string> kHiddenTags = {"head", "style", "script", "title"};

// Code points for the named entities accepted here; any other name is reported as a problem by
// ReadHtmlPage.
const std::map<std::string, unsigned> kEntities = {
    {"amp", '&'},      {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", 0xA0},    {"shy", 0xAD},     {"ndash", 0x2013}, {"mdash", 0x2014}, {"rarr", 0x2192},
    {"bdquo", 0x201E}, {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"hellip", 0x2026}};

// Returns the value of attribute name with its case kept, or "" when it is absent. The name must
// be given in lower case, since it is matched against the lowered tag, and it must follow
// whitespace, so neither "data-src" nor the element name itself can match. Spaces around '=' are
// allowed: img alt="x" SRC = 'images/de_a.png' yields images/de_a.png.
std::string AttributeValue(const std::string& tag, const std::string& name)
{
    const std::string lower = Lower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t p = at + name.size();
        while (p < tag.size() && tag[p] == ' ')
            ++p;
        if (startsWord && p < tag.size() && tag[p] == '=') {
            ++p;
            while (p < tag.size() && tag[p] == ' ')
                ++p;
            if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
                // A quote that is never closed makes the value run to the end of the tag.
                const size_t end = tag.find(tag[p], p + 1);
                return tag.substr(p + 1, end == std::string::npos ? end : end - p - 1);
            }
            // An unquoted value ends at whitespace, '>' or '/', so src=a.png/ gives a.png.
            size_t end = p;
            while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) &&
                   tag[end] != '>' && tag[end] != '/')
                ++end;
            return tag.substr(p, end - p);
        }
        // A match that is no attribute, such as "src" inside alt="the src here", is passed over
        // and the search goes on after it.
        at += name.size();
    }
    return {};
}

// One open ol or ul; count is the number of li items opened in it so far, which numbers an ordered
// list.
struct ListLevel {
    bool ordered = false;
    int count = 0;
};

} // namespace

// Splits at ASCII whitespace and at U+00A0 (bytes C2 A0). The soft hyphen U+00AD (C2 AD) is
// dropped so its two halves stay one word: "Daten", soft hyphen, "satz" gives "Datensatz". Empty
// words never appear.
std::vector<std::string> SplitWords(const std::string& utf8)
{
    std::vector<std::string> words;
    std::string word;
    auto flush = [&] {
        if (!word.empty())
            words.push_back(word);
        word.clear();
    };
    for (size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            flush();
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) == 0xA0) {
            flush();
            ++i;
        } else if (c == 0xC2 && i + 1 < utf8.size() &&
                   static_cast<unsigned char>(utf8[i + 1]) == 0xAD) {
            ++i;
        } else {
            word += static_cast<char>(c);
        }
    }
    flush();
    return words;
}

HtmlPage ReadHtmlPage(const std::string& html)
{
    HtmlPage page;
    std::string text;
    std::vector<ListLevel> lists;
    int hiddenDepth = 0;
    int headingLevel = 0;
    std::string headingText;

    // Text inside a hidden element is dropped; text inside an h2 or h3 is also collected for that
    // heading.
    auto emit = [&](const std::string& piece) {
        if (hiddenDepth > 0)
            return;
        text += piece;
        if (headingLevel != 0)
            headingText += piece;
    };

    size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c == '<') {
            // A comment without its end stops the reading, but the words gathered so far are kept.
            if (html.compare(i, 4, "<!--") == 0) {
                const size_t end = html.find("-->", i + 4);
                if (end == std::string::npos) {
                    page.problems.push_back("comment without its end");
                    break;
                }
                i = end + 3;
                continue;
            }
            // The tag ends at the first '>' outside a quoted attribute value.
            size_t end = i + 1;
            char quote = 0;
            while (end < html.size() && (quote != 0 || html[end] != '>')) {
                if (quote == 0 && (html[end] == '"' || html[end] == '\''))
                    quote = html[end];
                else if (quote != 0 && html[end] == quote)
                    quote = 0;
                ++end;
            }
            if (end >= html.size()) {
                page.problems.push_back("tag without its '>'");
                break;
            }
            const std::string tag = html.substr(i + 1, end - i - 1);
            i = end + 1;
            // Skips empty tags, declarations such as <!DOCTYPE html> and processing instructions.
            if (tag.empty() || tag[0] == '!' || tag[0] == '?')
                continue;
            const bool closing = tag[0] == '/';
            // The name is the run of letters and digits after an optional '/', so "br/" gives "br"
            // and "h2 id=x" gives "h2".
            size_t nameEnd = closing ? 1 : 0;
            while (nameEnd < tag.size() && std::isalnum(static_cast<unsigned char>(tag[nameEnd])))
                ++nameEnd;
            const std::string name =
                Lower(tag.substr(closing ? 1 : 0, nameEnd - (closing ? 1 : 0)));

            // Kept as a depth rather than a flag, so a hidden element nested in another, such as
            // style inside head, shows nothing until the outer one closes.
            if (kHiddenTags.count(name) != 0) {
                hiddenDepth += closing ? -1 : 1;
                continue;
            }
            // Opening and closing block tags both insert a space, so "<td>a</td><td>b</td>" gives
            // two words, not "ab".
            if (kBlockTags.count(name) != 0)
                emit(" ");
            // Image sources are collected even inside hidden elements, since this path does not go
            // through emit.
            if (name == "img" && !closing) {
                page.images.push_back(AttributeValue(tag, "src"));
            } else if (name == "ol" || name == "ul") {
                if (closing) {
                    if (!lists.empty())
                        lists.pop_back();
                } else {
                    lists.push_back({name == "ol", 0});
                }
            } else if (name == "li" && !closing && !lists.empty()) {
                ListLevel& list = lists.back();
                if (list.ordered) {
                    // The n-th item of an ordered list gets "n. " as text. An unordered item gets
                    // a bullet chosen by how many unordered lists are open: one gives U+2022, two
                    // give U+25E6, and three or more give U+25AA.
                    emit(std::to_string(++list.count) + ". ");
                } else {
                    int unordered = 0;
                    for (const ListLevel& level : lists)
                        unordered += level.ordered ? 0 : 1;
                    emit(unordered <= 1 ? "\u2022 " : unordered == 2 ? "\u25E6 " : "\u25AA ");
                }
            } else if (name == "h2" || name == "h3") {
                if (!closing) {
                    headingLevel = name == "h2" ? 2 : 3;
                    headingText.clear();
                } else {
                    // The heading's text is normalised to its words joined by single spaces.
                    std::string joined;
                    for (const std::string& word : SplitWords(headingText))
                        joined += (joined.empty() ? "" : " ") + word;
                    page.headings.push_back({headingLevel, joined});
                    headingLevel = 0;
                }
            }
            continue;
        }
        if (c == '&') {
            // The entity name runs up to the next ';'; if there is none, the name is empty and the
            // '&' is reported.
            const size_t end = html.find(';', i);
            const std::string name =
                end == std::string::npos ? std::string() : html.substr(i + 1, end - i - 1);
            std::string decoded;
            if (!name.empty() && name[0] == '#') {
                const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
                const std::string digits = name.substr(hex ? 2 : 1);
                // Numeric references are decimal (&#252;) or hex (&#xFC;), and every digit must be
                // valid for that base.
                if (!digits.empty() &&
                    digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") ==
                        std::string::npos)
                    AppendUtf8(decoded,
                               static_cast<unsigned>(std::stoul(digits, nullptr, hex ? 16 : 10)));
            } else if (auto found = kEntities.find(name); found != kEntities.end()) {
                AppendUtf8(decoded, found->second);
            }
            // An entity that yields nothing is reported with up to 12 bytes from its '&'. The '&'
            // is kept as text and reading goes on with the next byte, so the letters of the name
            // still count as text.
            if (decoded.empty()) {
                page.problems.push_back("entity not understood: " + html.substr(i, 12));
                emit("&");
                ++i;
            } else {
                emit(decoded);
                i = end + 1;
            }
            continue;
        }
        emit(std::string(1, c));
        ++i;
    }
    page.words = SplitWords(text);
    return page;
}

// Checks only the byte structure: each lead byte announces 0 to 3 continuation bytes, each of the
// form 10xxxxxx and all within the string. A CP1252 "ü", the lone byte FC, fails because FC
// matches no lead pattern; its UTF-8 form C3 BC passes.
bool IsValidUtf8(const std::string& bytes)
{
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        int follow = c < 0x80           ? 0
                     : (c >> 5) == 0x6  ? 1
                     : (c >> 4) == 0xE  ? 2
                     : (c >> 3) == 0x1E ? 3
                                        : -1;
        // C0 and C1 leads are refused because their two bytes could only encode a code point below
        // 0x80.
        if (follow < 0 || (follow == 1 && c < 0xC2))
            return false;
        // All announced continuation bytes must lie inside the string; when follow is 0 this
        // always holds, since i < size.
        if (i + follow >= bytes.size())
            return false;
        for (int k = 1; k <= follow; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        }
        i += follow + 1;
    }
    return true;
}
