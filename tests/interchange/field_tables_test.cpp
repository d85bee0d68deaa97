// Every field position of every measurement type, one at a time: a line whose
// only value after the date stands at that position must give exactly the
// ZIV line and fill exactly the CSV cell that the field tables name. The
// expectations are written out here position by position, not taken from the
// rule tables of the code.
#include "interchange/csv_writer.h"
#include "interchange/ziv_writer.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>

namespace {

// "1.5" shows the value form: the fuel table reads it as 1, the yes/no field
// as 1, a decimal value gets the comma, the derived value is 21 - 1.5.
constexpr const char* kValue = "1.5";

struct TypeCase {
    const char* name;
    const char* type;
    int generation;
    std::map<int, std::string> ziv;      // position -> whole ZIV line
    std::map<int, int> csv;              // position -> CSV column
    std::map<int, std::string> csvValue; // positions whose cell is not kValue
};

void PrintTo(const TypeCase& c, std::ostream* os)
{
    *os << c.name;
}

// Positions 6 .. 40 of a line with a date at position 4 (which also counts
// as position 5).
std::string LineWithValueAt(const char* type, int position)
{
    std::string line = std::string(type) + ";2603071430;";
    for (int p = 6; p < position; ++p)
        line += ';';
    return line + kValue + ";";
}

const TypeCase kCases[] = {
    {"Type2",
     "2",
     2,
     {{6, "5351130Heiz\xF6l EL"},
      {7, "53560111,5"},
      {8, "53560121,5"},
      {9, "53560131.5"},
      {10, "53560201,5"},
      {11, "53560221.5"},
      {12, "53560261.5"},
      {13, "53560501,5"},
      {15, "53560211,5"},
      {16, "80000531.5"},
      {17, "53560601,5"},
      {18, "53560311.5"},
      {19, "53560321.5"},
      {20, "53560331.5"},
      {21, "5356034Ja"}},
     {{6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 12}, {12, 14}, {13, 15},
      {14, 26}, {15, 21}, {16, 24}, {17, 20}, {18, 16}, {19, 17}, {20, 18}, {21, 19},
      {22, 24}, {23, 25}, {25, 27}, {26, 28}, {27, 29}, {28, 30}, {29, 31}, {30, 32},
      {31, 33}, {32, 34}, {33, 35}, {34, 36}, {35, 37}, {36, 38}},
     {}},
    {"Type24",
     "24",
     2,
     {{6, "5351130Heiz\xF6l EL"},
      {7, "53560111,5"},
      {8, "53560121,5"},
      {9, "53560131.5"},
      {10, "53560201,5"},
      {11, "53560221.5"},
      {12, "53560261.5"},
      {13, "53560501,5"},
      {15, "53560211,5"},
      {16, "80000531.5"},
      {17, "53560601,5"},
      {18, "53560311.5"},
      {19, "53560321.5"},
      {20, "53560331.5"},
      {21, "5356034Ja"}},
     {{6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 12}, {12, 14}, {13, 15},
      {14, 26}, {15, 21}, {16, 24}, {17, 20}, {18, 16}, {19, 17}, {20, 18}, {21, 19},
      {22, 27}, {23, 25}, {25, 27}, {26, 28}, {27, 29}, {28, 30}, {29, 31}, {30, 32},
      {31, 33}, {32, 34}, {33, 35}, {34, 36}, {35, 37}, {36, 38}},
     {}},
    {"Type3",
     "3",
     2,
     {{8, "53560201,5"},
      {9, "53560221.5"},
      {13, "53560211,5"},
      {14, "80000531.5"},
      {15, "53560601,5"},
      {16, "53560311.5"},
      {17, "53560321.5"},
      {18, "53560331.5"},
      {19, "5356034Ja"}},
     {{6, 6},   {7, 9},   {8, 11},  {9, 13},  {10, 14}, {11, 15}, {12, 26}, {13, 21}, {14, 24},
      {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19}, {20, 20}, {21, 21}, {22, 22}, {23, 23},
      {24, 24}, {25, 25}, {26, 26}, {27, 27}, {28, 28}, {29, 29}, {30, 30}, {31, 31}, {32, 32},
      {33, 33}, {34, 34}, {35, 35}, {36, 36}, {37, 37}, {38, 38}},
     {}},
    {"Type4Older", "4", 2, {{7, "535602419,5"}}, {{7, 37}}, {{7, "19,5"}}},
    {"Type4Newer", "4", 3, {{6, "535602419,5"}}, {{6, 37}}, {{6, "19,5"}}},
    {"Type5", "5", 2, {}, {}, {}},
};

class FieldTablesTest : public ::testing::TestWithParam<TypeCase> {};

TEST_P(FieldTablesTest, ZivLineForEachPosition)
{
    const TypeCase& c = GetParam();
    for (int position = 6; position <= 40; ++position) {
        ZivWriter writer(',', c.generation, "ID");
        writer.WriteZivRecord(LineWithValueAt(c.type, position));
        std::string expected = "53000001\r\n53560001\r\n";
        if (std::string(c.type) != "5")
            expected += "53560042026-03-07\r\n";
        if (const auto it = c.ziv.find(position); it != c.ziv.end())
            expected += it->second + "\r\n";
        expected += "5356070ID\r\n";
        EXPECT_EQ(writer.ZivLines(), expected) << "position " << position;
    }
}

TEST_P(FieldTablesTest, CsvCellForEachPosition)
{
    const TypeCase& c = GetParam();
    const bool known = std::string(c.type) != "5";
    for (int position = 6; position <= 40; ++position) {
        FormatSettings settings;
        CsvWriter writer(settings, false, c.generation);
        writer.ParseCsvRecord(LineWithValueAt(c.type, position));
        std::map<int, std::string> expected;
        if (known) {
            expected[4] = "20260307";
            expected[5] = "1430";
        }
        if (const auto it = c.csv.find(position); it != c.csv.end()) {
            const auto special = c.csvValue.find(position);
            expected[it->second] = special == c.csvValue.end() ? kValue : special->second;
        }
        for (int column = 1; column <= CsvWriter::kColumnCount; ++column) {
            const auto it = expected.find(column);
            EXPECT_EQ(writer.Cell(column), it == expected.end() ? "" : it->second)
                << "position " << position << ", column " << column;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Types, FieldTablesTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
