// Customer files from the office software, read into the customer records
// that are uploaded to the analyser. The form is not detected from the file;
// it follows the settings: ZIV 2000 code lines ("5300000" two-character
// number, "5300001" customer number, "5300002" name), or one customer a line
// in the fixed ZIV 1993 columns or delimited by the separator.
#pragma once

#include "interchange/format_settings.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CustomerLineSource;

struct CustomerReadSettings {
    bool ziv2000 = false;    // RadioGrpZIV item 0: ZIV 2000 code lines; else the text form
    bool fuelAsName = false; // CBoxBrenninName: a 5351130 line's value replaces the name and
                             // completes the record
    SeparatorKind separator = SeparatorKind::Semicolon; // text form: FixedWidth = ZIV 1993
                                                        // columns, None = "kein"
    std::string stringDelimiter;                        // "", "\"" or "'"
};

struct CustomerFields {
    std::string name, number, twoDigit;
};

enum class CustomerFileFault {
    None,
    NotZiv2000,  // a ZIV 2000 line with code 0 (also the empty line read at the end of a
                 // truncated block)
    LineTooLong, // a ZIV 2000 or delimited line of more than kMaxCustomerLine characters
    NotText,     // a line holding a NUL byte: not a text file
    NoSeparator, // text form with separator "kein": no rule splits the line
};

struct CustomerFileContent {
    // ZIV form "number;name;two;" (a rejected file keeps the partial record
    // it was collecting), text form "number;name;two".
    std::vector<std::string> recordLines;
    int linesRead = 0; // the line counter at the end
    CustomerFileFault fault = CustomerFileFault::None;
    int faultLine = 0; // 1-based number of the line that rejected the file (0 when none)
    bool ok() const { return fault == CustomerFileFault::None; }
};

// The longest delimited line, or ZIV 2000 line whose value is taken (number,
// name, fuel text), without its line end. A longer one is no customer line;
// it rejects the file instead of being cut. Fixed-width lines and ZIV 2000
// lines of other codes may be longer: nothing of them beyond the columns or
// codes read is used.
inline constexpr std::size_t kMaxCustomerLine = 255;

// DOS (code page 437/850) umlauts of ZIV 1993 files spelled out in ASCII:
// 81 ue, 84 ae, 8E Ae, 94 oe, 99 Oe, 9A Ue, E1 ss; every other byte is kept.
std::string DosUmlautsToAscii(std::string_view text);

// Name, number and two-character number of one text-form line. With the
// separator "kein" nothing splits the line and all three are empty.
CustomerFields SplitCustomerLine(std::string_view line, const CustomerReadSettings& settings);

// Reads one customer at a time from a line source into the content.
class CustomerReader {
public:
    virtual ~CustomerReader() = default;
    // Reads the lines of the next customer and appends its record. Does
    // nothing at the end of the source. A line that rejects the file sets
    // content.fault and content.faultLine.
    virtual void ReadCustomer(CustomerLineSource& source, CustomerFileContent& content) const = 0;
};

// The reader the settings select: ZIV 2000 code lines (ReadZivCustomer) or
// one text line a customer (ReadTextCustomer).
std::unique_ptr<CustomerReader> MakeCustomerReader(const CustomerReadSettings& settings);

// The whole file: customer after customer until the end of the file or the
// first line that rejects it. An empty file gives no records and no fault.
CustomerFileContent ReadCustomerRecords(std::string_view fileBytes,
                                        const CustomerReadSettings& settings);
