/*
 * Describes how each field of an analyser record line becomes ZIV lines and CSV cells. Each record
 * kind has a 40-slot table, indexed by field position, that holds a FieldRule. The tables are
 * built at compile time from sparse position lists: type 24's is a copy of type 2's with one slot
 * changed, and type 4 has two tables that RuleAt picks by protocol generation. A caller cleans a
 * line with BlankControlBytes, types it with ReadRecordType, walks it from fieldsStart with
 * FieldWalk and looks each position up with RuleAt.
 */
#include "interchange/record_model.h"

#include "text/text_helpers.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace {

// RuleAt answers positions outside 0..39 with kNoRule, and a slot no list names keeps a default
// FieldRule (no ZIV code, column 0, store None).
constexpr int kPositions = 40; // no table reaches beyond position 38

using V = ValueForm;
using S = CellStore;

struct PositionRule {
    int position;
    FieldRule rule;
};

using RuleTable = std::array<FieldRule, kPositions>;

// Starts from a value-initialised table, so every unlisted position keeps the default rule. Each
// listed position must lie in 0..39.
template <std::size_t N> constexpr RuleTable MakeTable(const PositionRule (&rules)[N])
{
    RuleTable table{};
    for (const PositionRule& r : rules)
        table[static_cast<std::size_t>(r.position)] = r.rule;
    return table;
}

// Full measurement line (type 2). Type 24 differs only at position 22.
constexpr PositionRule kFullRules[] = {
    {4, {"5356004", V::Date, 4, S::Date}},
    {5, {nullptr, V::Plain, 5, S::IfNotEmpty}},
    {6, {"5351130", V::Fuel, 6, S::IfNotEmpty}},
    {7, {"5356011", V::Decimal, 7, S::IfNotEmpty}},
    {8, {"5356012", V::Decimal, 8, S::IfNotEmpty}},
    {9, {"5356013", V::Plain, 9, S::IfNotEmpty}},
    {10, {"5356020", V::Decimal, 10, S::IfNotEmpty}},
    {11, {"5356022", V::Plain, 12, S::IfNotEmpty}},
    {12, {"5356026", V::Plain, 14, S::IfNotEmpty}},
    {13, {"5356050", V::Decimal, 15, S::IfNotEmpty}},
    {14, {nullptr, V::Plain, 26, S::IfNotEmpty}},
    {15, {"5356021", V::Decimal, 21, S::IfNotEmpty}},
    {16, {"8000053", V::Plain, 24, S::IfNotEmpty}},
    {17, {"5356060", V::Decimal, 20, S::IfNotEmpty}},
    {18, {"5356031", V::Plain, 16, S::IfNotEmpty}},
    {19, {"5356032", V::Plain, 17, S::IfNotEmpty}},
    {20, {"5356033", V::Plain, 18, S::IfNotEmpty}},
    {21, {"5356034", V::YesNo, 19, S::IfNotEmpty}},
    // A value here replaces the one of position 16 in column 24.
    {22, {nullptr, V::Plain, 24, S::IfNotEmpty}},
    {23, {nullptr, V::Plain, 25, S::IfNotEmpty}},
    {25, {nullptr, V::Plain, 27, S::IfNotEmpty}},
    {26, {nullptr, V::Plain, 28, S::IfNotEmpty}},
    {27, {nullptr, V::Plain, 29, S::IfNotEmpty}},
    {28, {nullptr, V::Plain, 30, S::IfNotEmpty}},
    {29, {nullptr, V::Plain, 31, S::IfNotEmpty}},
    {30, {nullptr, V::Plain, 32, S::IfNotEmpty}},
    {31, {nullptr, V::Plain, 33, S::IfNotEmpty}},
    {32, {nullptr, V::Plain, 34, S::IfNotEmpty}},
    {33, {nullptr, V::Plain, 35, S::IfNotEmpty}},
    {34, {nullptr, V::Plain, 36, S::IfNotEmpty}},
    {35, {nullptr, V::Plain, 37, S::IfNotEmpty}},
    {36, {nullptr, V::Plain, 38, S::IfNotEmpty}},
};

constexpr RuleTable kFull = MakeTable(kFullRules);

// Copies the full table and moves position 22 from column 24 to column 27, so on a type 24 line
// position 16 keeps column 24. Column 27 is also the target of position 25.
constexpr RuleTable MakeExtended()
{
    RuleTable table = kFull;
    table[22] = {nullptr, V::Plain, 27, S::IfNotEmpty};
    return table;
}

constexpr RuleTable kExtended = MakeExtended();

// Reduced measurement line (type 3): every value is stored, empty or not.
constexpr PositionRule kReducedRules[] = {
    {4, {"5356004", V::Date, 4, S::Date}},
    {5, {nullptr, V::Plain, 5, S::Always}},
    {6, {nullptr, V::Plain, 6, S::Always}},
    {7, {nullptr, V::Plain, 9, S::Always}},
    {8, {"5356020", V::Decimal, 11, S::Always}},
    {9, {"5356022", V::Plain, 13, S::Always}},
    {10, {nullptr, V::Plain, 14, S::Always}},
    {11, {nullptr, V::Plain, 15, S::Always}},
    {12, {nullptr, V::Plain, 26, S::Always}},
    {13, {"5356021", V::Decimal, 21, S::Always}},
    {14, {"8000053", V::Plain, 24, S::Always}},
    // Replaces the value of position 11 in column 15.
    {15, {"5356060", V::Decimal, 15, S::Always}},
    {16, {"5356031", V::Plain, 16, S::Always}},
    {17, {"5356032", V::Plain, 17, S::Always}},
    {18, {"5356033", V::Plain, 18, S::Always}},
    {19, {"5356034", V::YesNo, 19, S::Always}},
    {20, {nullptr, V::Plain, 20, S::Always}},
    {21, {nullptr, V::Plain, 21, S::Always}},
    {22, {nullptr, V::Plain, 22, S::Always}},
    {23, {nullptr, V::Plain, 23, S::Always}},
    {24, {nullptr, V::Plain, 24, S::Always}},
    {25, {nullptr, V::Plain, 25, S::Always}},
    {26, {nullptr, V::Plain, 26, S::Always}},
    {27, {nullptr, V::Plain, 27, S::Always}},
    {28, {nullptr, V::Plain, 28, S::Always}},
    {29, {nullptr, V::Plain, 29, S::Always}},
    {30, {nullptr, V::Plain, 30, S::Always}},
    {31, {nullptr, V::Plain, 31, S::Always}},
    {32, {nullptr, V::Plain, 32, S::Always}},
    {33, {nullptr, V::Plain, 33, S::Always}},
    {34, {nullptr, V::Plain, 34, S::Always}},
    {35, {nullptr, V::Plain, 35, S::Always}},
    {36, {nullptr, V::Plain, 36, S::Always}},
    {37, {nullptr, V::Plain, 37, S::Always}},
    {38, {nullptr, V::Plain, 38, S::Always}},
};

// As with column 15, columns 21, 24 and 26 are each named by two positions (13 and 21, 14 and 24,
// 12 and 26). Because every rule is Always, the later field overwrites even when it is empty.
constexpr RuleTable kReduced = MakeTable(kReducedRules);

// Derived line (type 4): the newer firmware puts the oxygen reading one
// field earlier.
constexpr PositionRule kDerivedNewerRules[] = {
    {4, {"5356004", V::Date, 4, S::Date}},
    {6, {"5356024", V::Derived, 37, S::Always}},
};
// Here position 6 carries no ZIV code and clears column 37, so a line that ends before position 7
// leaves that cell empty.
constexpr PositionRule kDerivedOlderRules[] = {
    {4, {"5356004", V::Date, 4, S::Date}},
    {6, {nullptr, V::Plain, 37, S::Clear}},
    {7, {"5356024", V::Derived, 37, S::Always}},
};

// RuleAt uses kDerivedNewer only when the protocol generation is exactly 3, and kDerivedOlder for
// any other value.
constexpr RuleTable kDerivedNewer = MakeTable(kDerivedNewerRules);
constexpr RuleTable kDerivedOlder = MakeTable(kDerivedOlderRules);

constexpr FieldRule kNoRule{};

// Indexed by fuel code: 23 names for codes 0 to 22, which FuelName checks against std::size of
// this array.
constexpr const char* kFuelNames[] = {
    "Freier Brennstoff",
    "Heiz\xF6l EL",
    "Erdgas",
    "Stadtgas",
    "Kokereigas",
    "Fl\xFCssiggas Propan",
    "Fl\xFCssiggas Butan",
    "Heiz\xF6l S",
    "Braunkohle",
    "Steinkohle",
    "Anthrazit",
    "Biogas",
    "Holz",
    "Pellets",
    "Steinkohle Briketts",
    "Steinkohlekoks",
    "Heiz\xF6l EL Italien",
    "Erdgas Italien",
    "Fl\xFCssiggas Propan Italien",
    "Heiz\xF6l S Italien",
    "Holz Italien",
    "Schwechat 2000",
    "Holz lufttrocken",
};

} // namespace

// The cast to unsigned char keeps bytes 0x80 to 0xFF, which are negative as a signed char, from
// counting as below 0x20.
bool IsControlByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte < 0x20 && byte != '\t') || byte == 0x7F;
}

// Searches first, so a clean line costs no copy. The replacement starts at the first control byte
// because everything before it is known clean. The returned view points into either `line` or
// `scratch` and is valid only while that storage is unchanged.
std::string_view BlankControlBytes(std::string_view line, std::string& scratch)
{
    const auto first = std::find_if(line.begin(), line.end(), IsControlByte);
    if (first == line.end())
        return line;
    scratch.assign(line);
    std::replace_if(scratch.begin() + (first - line.begin()), scratch.end(), IsControlByte, ' ');
    return scratch;
}

// NextField leaves pos just past the type field's ';', so for "2;2401011230;..." fieldsStart is 2.
// An empty line gives fieldsStart 1, beyond its end, so FieldWalk yields no field.
RecordType ReadRecordType(std::string_view line)
{
    RecordType type;
    std::size_t pos = 0;
    type.number = TextToInt(NextField(line, pos));
    type.fieldsStart = pos;
    switch (type.number) {
    case 1:
        type.kind = RecordKind::Customer;
        break;
    case 2:
        type.kind = RecordKind::Full;
        break;
    case 3:
        type.kind = RecordKind::Reduced;
        break;
    case 4:
        type.kind = RecordKind::Derived;
        break;
    case 24:
        type.kind = RecordKind::Extended;
        break;
    default:
        // Numbers 5 to 23 and 25 up are Unknown; 0 and negatives are NoRecord.
        type.kind = type.number >= 5 ? RecordKind::Unknown : RecordKind::NoRecord;
    }
    return type;
}

// Past the end, pos becomes size + 1, so repeated calls keep giving empty fields. For "a;b" from
// 0: "a" with pos 2, then "b" with pos 4, then empty with pos 4.
std::string_view NextField(std::string_view line, std::size_t& pos)
{
    if (pos >= line.size()) {
        pos = line.size() + 1;
        return {};
    }
    const std::size_t end = line.find(';', pos);
    const std::size_t stop = end == std::string_view::npos ? line.size() : end;
    const std::string_view field = line.substr(pos, stop - pos);
    pos = stop + 1;
    return field;
}

bool FieldWalk::Next(std::string_view& value, int& position)
{
    // A last field of one character without its ';' still counts; a lone
    // final ';' only ends the field before it.
    if (pos_ >= line_.size() || (pos_ + 1 == line_.size() && line_[pos_] == ';'))
        return false;
    value = NextField(line_, pos_);
    position = nextPosition_;
    // A non-empty date field spans positions 4 and 5, so in "2;2401011230;7" the field "7" is
    // position 6; with an empty date field it would be 5. Only the first field can be at 4, since
    // positions only grow.
    nextPosition_ += (position == 4 && !value.empty()) ? 2 : 1;
    return true;
}

// Returns a reference into a static table. Out-of-range positions get kNoRule before any table is
// indexed.
const FieldRule& RuleAt(RecordKind kind, int position, int protocolGeneration)
{
    if (position < 0 || position >= kPositions)
        return kNoRule;
    const auto index = static_cast<std::size_t>(position);
    switch (kind) {
    case RecordKind::Full:
        return kFull[index];
    case RecordKind::Extended:
        return kExtended[index];
    case RecordKind::Reduced:
        return kReduced[index];
    case RecordKind::Derived:
        return protocolGeneration == 3 ? kDerivedNewer[index] : kDerivedOlder[index];
    case RecordKind::NoRecord:
    case RecordKind::Customer:
    case RecordKind::Unknown:
        break;
    }
    return kNoRule;
}

int ZivCounter(RecordKind kind, int position)
{
    // The reduced line lacks two fields of the full line before position 8.
    if (kind == RecordKind::Reduced && position >= 8)
        return position + 2;
    return position;
}

// On full and extended lines, 1..11 stay as they are, 12 becomes 13 and each later position gains
// 2 (13 -> 15, 14 -> 16), so counters 12 and 14 never appear.
int CsvCounter(RecordKind kind, int position)
{
    if (kind != RecordKind::Full && kind != RecordKind::Extended)
        return position;
    if (position <= 11)
        return position;
    return position == 12 ? 13 : position + 2;
}

// For an out-of-range number the returned view is the caller's own text, so that text must outlive
// the result; otherwise the view points to a static name.
std::string_view FuelName(std::string_view code)
{
    const int n = TextToInt(code);
    if (n < 0 || n >= static_cast<int>(std::size(kFuelNames)))
        return code;
    return kFuelNames[n];
}

std::string_view YesNo(std::string_view value)
{
    return TextToInt(value) == 1 ? "Ja" : "Nein";
}

// A value of blanks only gives an empty text, which ZivWriter's AddBlockLine drops, so no line is
// written.
std::string DerivedValue(std::string_view value)
{
    if (!HasNonBlank(value))
        return {};
    return FloatToText1(0, 1, 21.0 - TextToFloat(value));
}

// Sixteen bytes hold any int in decimal with its sign, so to_chars cannot run out of room and its
// error code is ignored.
void AppendComment(std::string& comment, std::string_view value, int counter)
{
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, counter);
    (void)ec;
    comment += value;
    comment += ' ';
    comment.append(digits, end);
    comment += "\r\n";
}
