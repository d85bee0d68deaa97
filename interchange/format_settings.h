// The format settings of the CSV output and the customer-file reader, taken
// from the configuration page's drop-downs at the start of every conversion
// and every customer-file read.
#pragma once

#include <string>
#include <string_view>

enum class SeparatorKind { None, Comma, Semicolon, Tab, FixedWidth };

// What the configuration page shows: item indexes of EditTrennzeichen,
// EditDeziPunkt and EditStringDelim (-1: the list has no selection) and the
// text of EditDiagnose.
struct FormatControls {
    int separatorItem = 2;       // 0 kein, 1 Komma, 2 Semikolon, 3 Tab-Zeichen, 4 Feste Länge
    int decimalItem = 0;         // 0 Punkt, 1 Komma
    int stringDelimiterItem = 0; // 0 kein, 1 double quote, 2 single quote
    std::string diagnoseText;
};

struct FormatSettings {
    SeparatorKind separator = SeparatorKind::Semicolon;
    char decimalChar = '.';
    std::string stringDelimiter;        // empty, "\"" or "'"
    std::string diagnoseName = "Diagf"; // base name of the diagnosis file
};

// The settings the controls select. A list without a selection (or an index
// it does not have) leaves that setting as it was in `previous`.
FormatSettings ApplyFormatSettings(const FormatControls& controls,
                                   const FormatSettings& previous = {});

// The character that separates values (empty for "kein" and fixed width).
std::string_view SeparatorText(SeparatorKind separator);

// Replaces the first '.' of the value by `decimalChar`.
std::string ApplyDecimalChar(std::string_view value, char decimalChar);
