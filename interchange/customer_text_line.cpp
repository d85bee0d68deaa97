#include "interchange/customer_text_line.h"

#include "interchange/customer_record_line.h"

#include <limits>

namespace {

struct Column {
    std::size_t first; // 0-based
    std::size_t width;
};

// ZIV 1993: name in columns 1-40, number in 41-56, two-character number in 57-58.
constexpr Column kNameColumn{0, 40};
constexpr Column kNumberColumn{40, 16};
constexpr Column kTwoDigitColumn{56, 2};

std::string_view Cut(std::string_view line, Column column)
{
    return column.first < line.size() ? line.substr(column.first, column.width)
                                      : std::string_view();
}

// NextToken over a set of one separator, but over the whole line: NextToken
// looks at 255 characters only, and a split must never cut customer data.
// Separators in a row count as one. A value that opens with the quote runs to
// its closing quote, so "Meier, Hans" in quotes keeps its comma; an
// unclosed quote splits at the next separator as usual.
std::string_view NextDelimitedValue(std::string_view line, std::size_t& pos, char separator,
                                    char quote)
{
    while (pos < line.size() && line[pos] == separator)
        ++pos;
    const std::size_t start = pos;
    if (quote != '\0') {
        std::size_t first = pos;
        while (first < line.size() && line[first] == ' ')
            ++first;
        if (first < line.size() && line[first] == quote) {
            const std::size_t closing = line.find(quote, first + 1);
            if (closing != std::string_view::npos)
                pos = closing + 1;
        }
    }
    while (pos < line.size() && line[pos] != separator)
        ++pos;
    return line.substr(start, pos - start);
}

// A value holding a quote loses its leading quotes and ends before the next
// one; a value without a quote is kept as it is.
std::string_view Unquoted(std::string_view value, char quote)
{
    if (quote == '\0' || value.find(quote) == std::string_view::npos)
        return value;
    const std::size_t start = value.find_first_not_of(quote);
    if (start == std::string_view::npos)
        return {};
    return TrimCustomerValue(value.substr(start, value.find(quote, start) - start));
}

} // namespace

std::string DosUmlautsToAscii(std::string_view text)
{
    std::string ascii;
    ascii.reserve(text.size() + 4);
    for (const char c : text) {
        switch (static_cast<unsigned char>(c)) {
        case 0x81:
            ascii += "ue";
            break;
        case 0x84:
            ascii += "ae";
            break;
        case 0x8E:
            ascii += "Ae";
            break;
        case 0x94:
            ascii += "oe";
            break;
        case 0x99:
            ascii += "Oe";
            break;
        case 0x9A:
            ascii += "Ue";
            break;
        case 0xE1:
            ascii += "ss";
            break;
        default:
            ascii += c;
        }
    }
    return ascii;
}

CustomerLineLayout CustomerLineLayoutFor(const CustomerReadSettings& settings)
{
    CustomerLineLayout layout;
    switch (settings.separator) {
    case SeparatorKind::None:
        layout.cut = CustomerLineLayout::Cut::None;
        break;
    case SeparatorKind::FixedWidth:
        layout.cut = CustomerLineLayout::Cut::FixedColumns;
        layout.maxLine = std::numeric_limits<std::size_t>::max();
        break;
    case SeparatorKind::Comma:
    case SeparatorKind::Semicolon:
    case SeparatorKind::Tab:
        layout.cut = CustomerLineLayout::Cut::Delimited;
        layout.separator = SeparatorText(settings.separator).front();
        break;
    }
    if (settings.stringDelimiter == "\"" || settings.stringDelimiter == "'")
        layout.quote = settings.stringDelimiter.front();
    return layout;
}

CustomerFields SplitCustomerLine(std::string_view line, const CustomerLineLayout& layout)
{
    std::string asciiName;
    std::string_view name, number, twoDigit;
    switch (layout.cut) {
    case CustomerLineLayout::Cut::None:
        return {};
    case CustomerLineLayout::Cut::FixedColumns:
        asciiName = DosUmlautsToAscii(Cut(line, kNameColumn));
        name = TrimCustomerValue(asciiName);
        number = TrimCustomerValue(Cut(line, kNumberColumn));
        twoDigit = TrimCustomerValue(Cut(line, kTwoDigitColumn));
        break;
    case CustomerLineLayout::Cut::Delimited: {
        std::size_t pos = 0;
        name = TrimCustomerValue(NextDelimitedValue(line, pos, layout.separator, layout.quote));
        number = TrimCustomerValue(NextDelimitedValue(line, pos, layout.separator, layout.quote));
        twoDigit = TrimCustomerValue(NextDelimitedValue(line, pos, layout.separator, layout.quote));
        break;
    }
    }
    CustomerFields fields;
    fields.name = TrimCustomerValue(Unquoted(name, layout.quote));
    fields.number = TrimCustomerValue(Unquoted(number, layout.quote));
    // Only delimited files are zero-filled: a blank fixed-width field stays empty.
    if (layout.cut == CustomerLineLayout::Cut::Delimited)
        fields.twoDigit = ZeroFilledTwoDigit(twoDigit);
    else
        fields.twoDigit = twoDigit;
    return fields;
}

CustomerFields SplitCustomerLine(std::string_view line, const CustomerReadSettings& settings)
{
    return SplitCustomerLine(line, CustomerLineLayoutFor(settings));
}
