// The analyser's record lines and what each field of them means to the two
// writers (ZIV 2000 code lines and CSV columns). The meaning of every field
// position is written once here, as tables, and both writers read them.
//
// A record line is a list of fields, each ended by ';' (the last one may lack
// it). The first field is the line type: 1 customer, 2/3/4/24 measurement
// lines of known layout, 5 and up measurement lines without known fields,
// 0 or no number: no record. The fields after the type of a measurement line
// get position numbers: the first holds the date and time (YYMMDDhhmm) and
// counts as positions 4 and 5 when it is not empty, as position 4 alone when
// it is; every further field takes the next position.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum class RecordKind {
    NoRecord, // type 0, negative or not a number
    Customer, // type 1
    Full,     // type 2
    Reduced,  // type 3
    Derived,  // type 4: one value derived from the oxygen reading
    Extended, // type 24: like type 2 with one more CSV column
    Unknown,  // any other type from 5 up
};

struct RecordType {
    int number = 0;
    RecordKind kind = RecordKind::NoRecord;
    std::size_t fieldsStart = 0; // index of the first character after the type field
};

// True for a byte that would split or garble a line of a written file: the
// control bytes 0x00 to 0x1F (LF, CR and NUL among them) and DEL (0x7F). TAB
// is text: it is kept in a value unless it is the CSV separator.
bool IsControlByte(char c);
// The line as received when it holds no control byte (no copy: the usual
// case); else a copy in `scratch` with each control byte replaced by a blank,
// so a value keeps its length and every ';' stays where it was.
std::string_view BlankControlBytes(std::string_view line, std::string& scratch);

// Reads the type field (leniently, like every number of the analyser).
RecordType ReadRecordType(std::string_view line);

// Takes the field at `pos` (0-based) up to the next ';' or the end and moves
// `pos` past that ';'. Beyond the end it gives an empty field.
std::string_view NextField(std::string_view line, std::size_t& pos);

// Walks the fields of a measurement line with their position numbers.
class FieldWalk {
public:
    FieldWalk(std::string_view line, std::size_t fieldsStart) : line_(line), pos_(fieldsStart) {}
    // False when no field remains. A final ';' ends the line without giving
    // one more empty field.
    bool Next(std::string_view& value, int& position);

private:
    std::string_view line_;
    std::size_t pos_;
    int nextPosition_ = 4;
};

// How a field's value is written.
enum class ValueForm : std::uint8_t {
    Plain,   // as received
    Decimal, // first '.' replaced by the decimal character (ZIV; CSV does it per column)
    Date,    // YYMMDDhhmm
    Fuel,    // fuel code, written as its name in ZIV files
    YesNo,   // "Ja" when it reads as 1, else "Nein"
    Derived, // 21 minus the value, one decimal with a comma
};

// How a field's value goes into its CSV cell.
enum class CellStore : std::uint8_t {
    None,
    IfNotEmpty, // an empty value keeps what the cell holds
    Always,
    Clear, // the cell is emptied whatever the value
    Date,  // cell 4 := "20" + YYMMDD, cell 5 := hhmm
};

struct FieldRule {
    const char* zivCode = nullptr; // nullptr: not written to ZIV files
    ValueForm form = ValueForm::Plain;
    std::uint8_t csvColumn = 0; // 1..38; 0: not in the CSV row
    CellStore store = CellStore::None;
};

// The rule for a field position of a measurement line. Positions without a
// rule (and customer or unknown lines) give an empty rule.
const FieldRule& RuleAt(RecordKind kind, int position, int protocolGeneration);

// The field numbers each writer shows in the comment file: the ZIV writer
// numbers the reduced line as if it had the full line's fields; the CSV
// writer skips 12 and 14 on full lines.
int ZivCounter(RecordKind kind, int position);
int CsvCounter(RecordKind kind, int position);
// Appends one line of the comment file: the value, a blank, the field's
// number, CR LF.
void AppendComment(std::string& comment, std::string_view value, int counter);

// The name of a fuel code (0..22); an unreadable code reads as 0; a number
// outside the table gives the received text.
std::string_view FuelName(std::string_view code);
// "Ja" when the value reads as the integer 1 ("01" too), else "Nein".
std::string_view YesNo(std::string_view value);
// 21 minus the value (decimal point or comma), one decimal and a comma:
// "3.1" -> "17,9". An empty value gives an empty text.
std::string DerivedValue(std::string_view value);
