// Report layouts ("Disclaim.PFM"): a page of title, sections and closing
// lines, written as text. The format is described in README.md beside this
// file. Texts are CP1252 bytes, as everywhere in the program's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LayoutBlock {
    enum class Kind {
        Title,     // centred, large
        Subtitle,  // centred, under the title
        Heading,   // a section heading
        Paragraph, // body text, justified
        Date,      // the closing date line, right-aligned
    };
    Kind kind;
    std::string text;

    bool operator==(const LayoutBlock&) const = default;
};

struct Layout {
    std::vector<LayoutBlock> blocks;
    std::string footer; // on every page; may hold {PAGE} and {PAGES}
};

struct LayoutParse {
    std::optional<Layout> layout;
    std::string error; // "line n: ..." when there is no layout
};

inline constexpr std::string_view kLayoutSignature = "PFM 1";

LayoutParse ParseLayout(std::string_view bytes);

// `text` with {PAR1} .. {PAR9} replaced by the parameters (missing ones by
// nothing).
std::string FillParameters(std::string_view text, const std::vector<std::string>& parameters);

// The footer of page `page` of `pages`.
std::string FooterText(std::string_view footer, int page, int pages);
