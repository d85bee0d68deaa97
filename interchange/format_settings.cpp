/*
 * Maps the configuration page's drop-down indexes onto a copy of the previous settings, and turns
 * a separator kind or a decimal character into the text the writers use.
 */
#include "interchange/format_settings.h"

#include "text/text_helpers.h"

FormatSettings ApplyFormatSettings(const FormatControls& controls, const FormatSettings& previous)
{
    // Starting from the copy lets an index of -1 or one out of range keep the previous value.
    FormatSettings settings = previous;
    switch (controls.separatorItem) {
    case 0:
        settings.separator = SeparatorKind::None;
        break;
    case 1:
        settings.separator = SeparatorKind::Comma;
        break;
    case 2:
        settings.separator = SeparatorKind::Semicolon;
        break;
    case 3:
        settings.separator = SeparatorKind::Tab;
        break;
    case 4:
        settings.separator = SeparatorKind::FixedWidth;
        break;
    default:
        break;
    }
    switch (controls.decimalItem) {
    case 0:
        settings.decimalChar = '.';
        break;
    case 1:
        settings.decimalChar = ',';
        break;
    default:
        break;
    }
    switch (controls.stringDelimiterItem) {
    case 0:
        settings.stringDelimiter.clear();
        break;
    case 1:
        settings.stringDelimiter.assign(1, '"');
        break;
    case 2:
        settings.stringDelimiter.assign(1, '\'');
        break;
    default:
        break;
    }
    // A name of blanks only would make a file called "  .DAT".
    settings.diagnoseName = HasNonBlank(controls.diagnoseText) ? controls.diagnoseText : "Diagf";
    return settings;
}

// None and FixedWidth give an empty view, so the CSV writer adds no character between fixed-width
// values and removes none from them.
std::string_view SeparatorText(SeparatorKind separator)
{
    switch (separator) {
    case SeparatorKind::Comma:
        return ",";
    case SeparatorKind::Semicolon:
        return ";";
    case SeparatorKind::Tab:
        return "\t";
    case SeparatorKind::None:
    case SeparatorKind::FixedWidth:
        break;
    }
    return {};
}

std::string ApplyDecimalChar(std::string_view value, char decimalChar)
{
    std::string text(value);
    // Only the first dot changes: "1.2.3" with ',' gives "1,2.3".
    const std::size_t dot = text.find('.');
    if (dot != std::string::npos)
        text[dot] = decimalChar;
    return text;
}
