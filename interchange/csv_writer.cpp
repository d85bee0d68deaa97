/*
 * Collects the fields of received record lines into a row of 38 cells and appends every finished
 * row, ended by CR LF, to one output string. ParseCsvRecord fills cells through the record model's
 * field rules and flushes the pending row on a customer or no-record line. WriteCsvLine formats
 * each cell by the shared FormatSettings, which it may change, and then empties the row.
 */
#include "interchange/csv_writer.h"

#include "interchange/record_model.h"
#include "text/text_helpers.h"

#include <algorithm>

// Columns 1 to 5 take 16 + 40 + 2 + 8 + 4 characters and each of the other 33 takes 11, which
// gives 433 characters a line when no string delimiter is set.
int CsvColumnWidth(int column)
{
    switch (column) {
    case 1:
        return 16;
    case 2:
        return 40;
    case 3:
        return 2;
    case 4:
        return 8;
    case 5:
        return 4;
    default:
        return 11;
    }
}

CsvWriter::CsvWriter(FormatSettings& settings, bool semicolonBox, int protocolGeneration)
    : settings_(settings), semicolonBox_(semicolonBox), protocolGeneration_(protocolGeneration)
{
}

void CsvWriter::ClearRow()
{
    for (std::string& cell : cells_)
        cell.clear();
}

bool CsvWriter::RowPending() const
{
    // A measurement whose date field was empty still makes a row; its values
    // must not end up in the next customer's row.
    return std::any_of(cells_.begin() + 3, cells_.end(),
                       [](const std::string& cell) { return !cell.empty(); });
}

void CsvWriter::Store(int column, std::string_view value)
{
    // Values longer than 40 characters are cut; column must lie in 1 to 38, since the index is
    // column minus one.
    cells_[static_cast<std::size_t>(column - 1)].assign(value.substr(0, kCellLimit));
}

void CsvWriter::ParseCsvRecord(std::string_view line, std::string* comment)
{
    const RecordType type = ReadRecordType(line);
    if (type.kind == RecordKind::Customer) {
        if (RowPending())
            WriteCsvLine();
        std::size_t pos = type.fieldsStart;
        Store(1, NextField(line, pos));
        Store(2, "");
        NextField(line, pos); // the customer's name is not written
        Store(3, NextField(line, pos));
        return;
    }
    // A no-record line writes the row even when it is empty, which gives a line of empty values.
    if (type.kind == RecordKind::NoRecord) {
        WriteCsvLine();
        return;
    }

    FieldWalk walk(line, type.fieldsStart);
    std::string_view value;
    int position = 0;
    while (walk.Next(value, position)) {
        if (comment)
            AppendComment(*comment, value, CsvCounter(type.kind, position));
        const FieldRule& rule = RuleAt(type.kind, position, protocolGeneration_);
        switch (rule.store) {
        case CellStore::None:
            break;
        case CellStore::IfNotEmpty:
            if (!value.empty())
                Store(rule.csvColumn, value);
            break;
        case CellStore::Always:
            if (rule.form == ValueForm::Derived)
                Store(rule.csvColumn, DerivedValue(value));
            else
                Store(rule.csvColumn, value);
            break;
        case CellStore::Clear:
            Store(rule.csvColumn, "");
            break;
        case CellStore::Date:
            if (!value.empty()) {
                // A date field "2403151230" gives "20240315" in column 4 and "1230" in column 5; a
                // value of six characters or fewer leaves column 5 empty.
                scratch_ = "20";
                scratch_ += value.substr(0, 6);
                Store(4, scratch_);
                Store(5, value.size() > 6 ? value.substr(6, 4) : std::string_view());
            }
            break;
        }
    }
}

void CsvWriter::AppendValue(int column, std::string_view value, std::string_view quote)
{
    output_ += quote;
    if (settings_.separator == SeparatorKind::FixedWidth) {
        const std::size_t width = static_cast<std::size_t>(CsvColumnWidth(column));
        const std::string_view cut = value.substr(0, width);
        output_ += cut;
        output_.append(width - cut.size(), ' ');
    } else {
        output_ += value;
    }
    output_ += quote;
    // The separator follows every value, the last one too; fixed width adds nothing because its
    // separator text is empty.
    output_ += SeparatorText(settings_.separator);
}

void CsvWriter::WriteCsvLine()
{
    for (int column = 1; column <= kColumnCount; ++column) {
        const std::string_view quote =
            column <= 2 ? std::string_view(settings_.stringDelimiter) : std::string_view();
        // This is set again for each column, and the change stays in the shared settings after the
        // row is written.
        if (semicolonBox_)
            settings_.separator = SeparatorKind::Semicolon;
        scratch_ = cells_[static_cast<std::size_t>(column - 1)];
        // Columns 7 to 35 get the configured decimal character in place of their first '.';
        // columns 1 to 6 and 36 to 38 keep theirs.
        if (column >= 7 && column <= 35) {
            const std::size_t dot = scratch_.find('.');
            if (dot != std::string::npos)
                scratch_[dot] = settings_.decimalChar;
        }
        // A value must not carry the character that separates the values.
        const std::string_view separator = SeparatorText(settings_.separator);
        if (!separator.empty())
            scratch_.erase(std::remove(scratch_.begin(), scratch_.end(), separator[0]),
                           scratch_.end());
        AppendValue(column, TrimView(scratch_), quote);
    }
    output_ += "\r\n";
    // Emptying the row here keeps a written row's values out of the next row and makes RowPending
    // report false.
    ClearRow();
}
