// CSV and fixed-width output: every record (a customer with its measurement)
// becomes one row of 38 values. Measurement lines after one customer line
// are merged into the same row; the row is written when the next customer
// line, a line of no record, or the end of the run comes.
#pragma once

#include "interchange/format_settings.h"

#include <array>
#include <string>
#include <string_view>

class CsvWriter {
public:
    static constexpr int kColumnCount = 38;
    static constexpr std::size_t kCellLimit = 40;

    // `settings` is the process's format state: with `semicolonBox`
    // ("Semikolon in Vom.dat") every written line sets its separator to ';',
    // which stays until the settings are applied anew.
    CsvWriter(FormatSettings& settings, bool semicolonBox, int protocolGeneration);

    // Distributes one record line into the row (writing the pending row first
    // when a new customer starts). `comment` (when given) receives one line per
    // field of a measurement line: the value, a blank and the field number.
    void ParseCsvRecord(std::string_view line, std::string* comment = nullptr);
    // Writes the row as one line and empties it.
    void WriteCsvLine();
    // True while the row holds a measurement not yet written.
    bool RowPending() const;

    // CsvColumns, numbered 1..38.
    const std::string& Cell(int column) const
    {
        return cells_[static_cast<std::size_t>(column - 1)];
    }
    void ClearRow();

    // Everything written so far, CR LF after every line.
    const std::string& Output() const { return output_; }
    std::string TakeOutput() { return std::move(output_); }

private:
    void Store(int column, std::string_view value);
    void AppendValue(int column, std::string_view value, std::string_view quote);

    FormatSettings& settings_;
    bool semicolonBox_;
    int protocolGeneration_;
    std::array<std::string, kColumnCount> cells_;
    std::string scratch_;
    std::string output_;
};

// Width of each column in the fixed-width form (433 characters a line).
int CsvColumnWidth(int column);
