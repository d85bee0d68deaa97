// Field rules of the record lines and the single-line behaviour of the two
// writers; whole stores are compared with reference files in conversion_test.
#include "interchange/csv_writer.h"
#include "interchange/format_settings.h"
#include "interchange/record_model.h"
#include "interchange/ziv_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(RecordModel, LineTypesByTheWholeTypeField)
{
    // Only the whole number before the first ';' picks the kind: "12;" is Unknown although it
    // starts with 1. Zero, an empty line, non-digits and a minus sign give NoRecord.
    const std::vector<std::pair<std::string, RecordKind>> cases = {
        {"1;4711;Name;05;", RecordKind::Customer},
        {"2;2603071430;", RecordKind::Full},
        {"3;", RecordKind::Reduced},
        {"4;", RecordKind::Derived},
        {"24;", RecordKind::Extended},
        {"5;", RecordKind::Unknown},
        {"12;x;", RecordKind::Unknown}, // begins with '1' but is no customer line
        {"99;", RecordKind::Unknown},
        {"0;", RecordKind::NoRecord},
        {"", RecordKind::NoRecord},
        {"X", RecordKind::NoRecord},
        {"-2;", RecordKind::NoRecord},
    };
    for (const auto& [line, kind] : cases)
        EXPECT_EQ(ReadRecordType(line).kind, kind) << '"' << line << '"';
    // fieldsStart is the index just past the type field's ';', 3 for "24;a" and 2 for "2;a", so a
    // field walk begins at the first value.
    EXPECT_EQ(ReadRecordType("24;a").fieldsStart, 3u);
    EXPECT_EQ(ReadRecordType("2;a").fieldsStart, 2u);
}

TEST(RecordModel, ControlBytesAreBlankedAndEverythingElseKept)
{
    // Every byte value: the controls below 0x20 but TAB and DEL become
    // blanks; TAB, printable ASCII and the CP1252 range 0x80-0xFF stay.
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        // The byte sits inside the customer number, so a blanked byte shows as "1;4 7;" and the
        // line keeps its length.
        const std::string line = std::string("1;4") + c + "7;";
        // The blanked set is 0x00-0x1F except TAB (0x09), plus DEL (0x7F). For example 0x0D is
        // blanked while 0x09 and 0x80 stay.
        const bool blanked = (b < 0x20 && b != 0x09) || b == 0x7F;
        std::string scratch;
        EXPECT_EQ(BlankControlBytes(line, scratch), blanked ? "1;4 7;" : line) << "byte " << b;
        EXPECT_EQ(IsControlByte(c), blanked) << "byte " << b;
    }
    struct Case {
        std::string line;
        std::string expected;
    } cases[] = {
        {std::string("1;\0\r\n;\x7F", 7), "1;   ; "}, {"\r\n", "  "}, {"\n1;4711;", " 1;4711;"},
        {"1;4711;M\xFCller\r", "1;4711;M\xFCller "},  {"", ""},
    };
    // Each control byte is replaced one for one, so "\r\n" becomes two blanks and a line never
    // shrinks.
    for (const Case& c : cases) {
        std::string scratch;
        EXPECT_EQ(BlankControlBytes(c.line, scratch), c.expected);
    }
}

TEST(RecordModel, LineWithoutControlBytesIsNotCopied)
{
    const std::string line = "2;2603071430;2;t\tab;\x80\xFF;";
    std::string scratch = "untouched";
    // When nothing needs blanking, the result views the caller's own buffer and the scratch string
    // is not touched.
    const std::string_view got = BlankControlBytes(line, scratch);
    EXPECT_EQ(got.data(), line.data());
    EXPECT_EQ(got.size(), line.size());
    EXPECT_EQ(scratch, "untouched");
}

// Holds one line and the (value, position) pairs a walk over it must yield, in order.
struct WalkCase {
    std::string line;
    std::vector<std::pair<std::string, int>> fields;
};

TEST(RecordModel, FieldWalkNumbersPositions)
{
    // The date is position 4, and a present date takes two positions, so in "2;2603071430;2;x;"
    // the next value is 6. An empty date advances by one, so "2" is then 5.
    const std::vector<WalkCase> cases = {
        {"2;2603071430;2;x;", {{"2603071430", 4}, {"2", 6}, {"x", 7}}},
        // An empty date counts as position 4 alone.
        {"2;;2;x;", {{"", 4}, {"2", 5}, {"x", 6}}},
        // A last field without ';' counts, even of one character.
        {"2;2603071430;7", {{"2603071430", 4}, {"7", 6}}},
        {"2;2603071430;77", {{"2603071430", 4}, {"77", 6}}},
        // A final ';' after an empty field gives no more field.
        {"2;d;;", {{"d", 4}}},
        {"2;", {}},
        {"2", {}},
    };
    for (const auto& c : cases) {
        const RecordType type = ReadRecordType(c.line);
        FieldWalk walk(c.line, type.fieldsStart);
        std::vector<std::pair<std::string, int>> got;
        std::string_view value;
        int position = 0;
        // Next fills value and position and returns false once no field is left, so got collects
        // every field in order.
        while (walk.Next(value, position))
            got.emplace_back(std::string(value), position);
        EXPECT_EQ(got, c.fields) << '"' << c.line << '"';
    }
}

TEST(RecordModel, FuelNames)
{
    // Codes are read as numbers, so "007" names code 7, and unreadable or out-of-range text reads
    // as 0. Codes outside the table, such as 23 and -1, come back as given.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"0", "Freier Brennstoff"},
        {"1", "Heiz\xF6l EL"},
        {"5", "Fl\xFCssiggas Propan"},
        {"18", "Fl\xFCssiggas Propan Italien"},
        {"21", "Schwechat 2000"},
        {"22", "Holz lufttrocken"},
        {"007", "Heiz\xF6l S"},
        {"abc", "Freier Brennstoff"}, // reads as 0
        {"23", "23"},
        {"-1", "-1"},
        {"99999999999", "Freier Brennstoff"}, // out of range for a number: reads as 0
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(FuelName(code), name) << code;
}

TEST(RecordModel, YesNoAndDerivedValue)
{
    // Only a value reading as 1 gives "Ja", "01" included; every other value, readable or not,
    // gives "Nein".
    EXPECT_EQ(YesNo("1"), "Ja");
    EXPECT_EQ(YesNo("01"), "Ja");
    EXPECT_EQ(YesNo("0"), "Nein");
    EXPECT_EQ(YesNo("2"), "Nein");
    EXPECT_EQ(YesNo("x"), "Nein");
    // The result is 21 minus the value, written with one decimal and a comma: 21 - 3.1 = 17.9
    // gives "17,9". Either '.' or ',' is accepted, unreadable text reads as 0 and gives "21,0",
    // and a blank value gives an empty result.
    EXPECT_EQ(DerivedValue("3.1"), "17,9");
    EXPECT_EQ(DerivedValue("3,1"), "17,9");
    EXPECT_EQ(DerivedValue("21"), "0,0");
    EXPECT_EQ(DerivedValue("abc"), "21,0");
    EXPECT_EQ(DerivedValue("1.234,5"), "21,0");
    EXPECT_EQ(DerivedValue(""), "");
    EXPECT_EQ(DerivedValue("  "), "");
}

TEST(RecordModel, CommentCounters)
{
    // Full lines: the CSV writer skips 12 and 14.
    const int positions[] = {4, 6, 11, 12, 13, 14, 22};
    // Positions up to 11 keep their number. Position 12 lands on 13, and every later position adds
    // two: 13 to 15, 14 to 16, 22 to 24.
    const int csvFull[] = {4, 6, 11, 13, 15, 16, 24};
    for (std::size_t i = 0; i < std::size(positions); ++i) {
        EXPECT_EQ(CsvCounter(RecordKind::Full, positions[i]), csvFull[i]);
        EXPECT_EQ(CsvCounter(RecordKind::Extended, positions[i]), csvFull[i]);
        // Extended lines share the full-line numbering in CSV, the ZIV writer keeps full-line
        // positions as they are, and CSV keeps reduced-line positions.
        EXPECT_EQ(ZivCounter(RecordKind::Full, positions[i]), positions[i]);
        EXPECT_EQ(CsvCounter(RecordKind::Reduced, positions[i]), positions[i]);
    }
    // Reduced lines: the ZIV writer numbers them as full lines from 8 on.
    EXPECT_EQ(ZivCounter(RecordKind::Reduced, 7), 7);
    // From 8 on, reduced positions gain two: 8 gives 10, 13 gives 15.
    EXPECT_EQ(ZivCounter(RecordKind::Reduced, 8), 10);
    EXPECT_EQ(ZivCounter(RecordKind::Reduced, 13), 15);
}

// One ZIV block for a customer line and one measurement line.
std::string ZivBlock(const std::string& measurement, int generation = 2,
                     const std::string& customer = "1;4711;X;;")
{
    // The customer line goes first so the measurement is written inside that customer's block;
    // ZivLines returns everything written so far.
    ZivWriter writer('.', generation, "ID");
    writer.WriteZivRecord(customer);
    writer.WriteZivRecord(measurement);
    return writer.ZivLines();
}

TEST(ZivWriter, EmptyValuesGiveNoLine)
{
    // Customer number 4711 appears on the second and third head lines, which the customer-less
    // case below lacks.
    const std::string head = "53000001\r\n53000014711\r\n53000024711\r\n53560001\r\n";
    // Empty fuel, yes/no and derived fields write nothing; running numbers
    // and the identification line are always there.
    EXPECT_EQ(ZivBlock("2;;;;;;;;;;;;;;;;;;;;;;;"), head + "5356070ID\r\n");
    // A line with a date but empty values writes just the ISO date, 2026-03-10 from the compact
    // 2603101100.
    EXPECT_EQ(ZivBlock("4;2603101100;;;"), head + "53560042026-03-10\r\n5356070ID\r\n");
    // Type 5 is Unknown, so none of its values writes a line.
    EXPECT_EQ(ZivBlock("5;2603101100;1;2;"), head + "5356070ID\r\n");
    EXPECT_EQ(ZivBlock("2;2603101100;;;", 2, "1;;X;;"),
              "53000001\r\n53560001\r\n53560042026-03-10\r\n5356070ID\r\n");
}

TEST(ZivWriter, ReducedLineWithEmptyDate)
{
    // With the date empty, only p8, p9 and p13 produce lines, in that order; the other values of
    // this reduced line write nothing.
    EXPECT_EQ(ZivBlock("3;;p5;p6;p7;p8;p9;p10;p11;p12;p13;"),
              "53000001\r\n53000014711\r\n53000024711\r\n53560001\r\n"
              "5356020p8\r\n5356022p9\r\n5356021p13\r\n5356070ID\r\n");
}

TEST(ZivWriter, DerivedValueByGeneration)
{
    const std::string head = "53000001\r\n53000014711\r\n53000024711\r\n53560001\r\n"
                             "53560042026-03-10\r\n";
    // Generation 3 gives 21 - 3.1 = 17,9. Generations 2 and 0 write 21 - 5 = 16,0 from the same
    // line, taking the following field instead.
    EXPECT_EQ(ZivBlock("4;2603101100;3.1;5;", 3), head + "535602417,9\r\n5356070ID\r\n");
    EXPECT_EQ(ZivBlock("4;2603101100;3.1;5;", 2), head + "535602416,0\r\n5356070ID\r\n");
    EXPECT_EQ(ZivBlock("4;2603101100;3.1;5;", 0), head + "535602416,0\r\n5356070ID\r\n");
}

TEST(ZivWriter, CustomerWithoutMeasurementIsDropped)
{
    ZivWriter writer('.', 2, "ID");
    // Customer 1 is followed by another customer before any measurement, and customer 3 has none
    // when the run ends. So only customer 2's block, with number 2 on the head lines, is written.
    writer.WriteZivRecord("1;1;A;;");
    writer.WriteZivRecord("1;2;B;;");
    writer.WriteZivRecord("2;2603101100;");
    writer.WriteZivRecord("1;3;C;;");
    writer.FinishRun();
    EXPECT_EQ(writer.ZivLines(), "53000001\r\n53000012\r\n53000022\r\n53560001\r\n"
                                 "53560042026-03-10\r\n5356070ID\r\n");
    EXPECT_EQ(writer.BlockNumber(), 2);
    EXPECT_EQ(writer.MeasurementNumber(), 0);
}

// The CSV row after a customer line and the given measurement lines.
CsvWriter Row(FormatSettings& settings, const std::vector<std::string>& lines, int generation = 2)
{
    // Every row starts from the same customer line, 4711 with number 05, so the cells under test
    // differ only by the measurement lines.
    CsvWriter writer(settings, false, generation);
    writer.ParseCsvRecord("1;4711;Name;05;");
    for (const auto& line : lines)
        writer.ParseCsvRecord(line);
    return writer;
}

TEST(CsvWriter, SecondMeasurementOverwritesOnlyWhatItHolds)
{
    FormatSettings settings;
    // The second line has an empty position 6 and s22 at position 22 after 14 empty fields. The
    // row keeps "2" and 2.5 from the first line, takes the new date, time and 9.5, and outputs
    // nothing while it stays open.
    const CsvWriter writer = Row(settings, {"2;2603071430;2;1.5;2.5;",
                                            "2;2603081500;;9.5;" + std::string(14, ';') + "s22;"});
    EXPECT_EQ(writer.Cell(1), "4711");
    EXPECT_EQ(writer.Cell(3), "05");
    EXPECT_EQ(writer.Cell(4), "20260308");
    EXPECT_EQ(writer.Cell(5), "1500");
    EXPECT_EQ(writer.Cell(6), "2");
    EXPECT_EQ(writer.Cell(7), "9.5");
    EXPECT_EQ(writer.Cell(8), "2.5");
    EXPECT_EQ(writer.Cell(24), "s22");
    EXPECT_TRUE(writer.Output().empty());
}

TEST(CsvWriter, ReducedLineStoresEmptyValues)
{
    FormatSettings settings;
    const CsvWriter writer =
        Row(settings, {"3;2603071430;a6;a7;a8;a9;a10;a11;", "3;2603071430;;a7;a8;a9;a10;a11;a12;"
                                                            "a13;a14;;e16;"});
    // Unlike a full line, a reduced line writes its empty values: the empty position 6 clears cell
    // 6 that a6 had filled.
    EXPECT_EQ(writer.Cell(6), "");
    EXPECT_EQ(writer.Cell(15), ""); // position 15 empties what position 11 stored
    // a12 at position 12 lands in cell 26, so reduced lines use their own column map.
    EXPECT_EQ(writer.Cell(26), "a12");
}

TEST(CsvWriter, DerivedColumnByGeneration)
{
    FormatSettings settings;
    // Column 37 takes 21 - 3.1 = 17,9 in generation 3 but 21 - 5 = 16,0 in generation 2.
    EXPECT_EQ(Row(settings, {"4;2603071430;3.1;5;"}, 3).Cell(37), "17,9");
    EXPECT_EQ(Row(settings, {"4;2603071430;3.1;5;"}, 2).Cell(37), "16,0");
    // The older layout empties the column at position 6 before position 7.
    EXPECT_EQ(Row(settings, {"4;2603071430;3.1;5;", "4;2603071430;3.1;"}, 2).Cell(37), "");
    // The newer layout keeps it at position 7.
    EXPECT_EQ(Row(settings, {"4;2603071430;3.1;", "4;2603071430;;5;"}, 3).Cell(37), "");
}

TEST(CsvWriter, DatelessMeasurementDoesNotLeakIntoTheNextCustomer)
{
    FormatSettings settings;
    CsvWriter writer = Row(settings, {"2;;9;abc;"});
    writer.ParseCsvRecord("1;4712;Other;;");
    // With the date empty, 9 and abc take cells 5 and 6. The next customer line writes the pending
    // row of 38 separators ending in CR LF, then clears those cells.
    EXPECT_EQ(writer.Output(), "4711;;05;;9;abc;" + std::string(32, ';') + "\r\n");
    EXPECT_EQ(writer.Cell(5), "");
    EXPECT_EQ(writer.Cell(6), "");
    EXPECT_FALSE(writer.RowPending());
}

TEST(CsvWriter, LineOfNoRecordWritesWhateverTheRowHolds)
{
    FormatSettings settings;
    CsvWriter writer(settings, false, 2);
    // An empty line is NoRecord yet still writes the row, here 38 empty fields.
    writer.ParseCsvRecord("");
    EXPECT_EQ(writer.Output(), std::string(38, ';') + "\r\n");
}

TEST(CsvWriter, BlankValuesAreWrittenEmptyAndTabsKept)
{
    FormatSettings settings = ApplyFormatSettings({1, 0, 1, ""});
    CsvWriter writer = Row(settings, {"2;2603071430;  ;a\tb;"});
    writer.WriteCsvLine();
    // Comma separator with '"' as delimiter: the first two cells are quoted and the rest not, the
    // blank value is written empty, and the TAB inside a value stays.
    EXPECT_EQ(writer.Output(),
              "\"4711\",\"\",05,20260307,1430,,a\tb," + std::string(31, ',') + "\r\n");
}

struct ControlsCase {
    FormatControls controls;
    SeparatorKind separator;
    char decimalChar;
    std::string delimiter;
    std::string diagnoseName;
};

TEST(FormatSettings, ControlsSelectTheSettings)
{
    // The first control picks the separator, 0 None up to 4 FixedWidth, the second the decimal
    // character and the third the quote. An empty or blank diagnose name becomes "Diagf".
    const std::vector<ControlsCase> cases = {
        {{0, 0, 0, "Diag1"}, SeparatorKind::None, '.', "", "Diag1"},
        {{1, 1, 1, ""}, SeparatorKind::Comma, ',', "\"", "Diagf"},
        {{2, 0, 2, "  "}, SeparatorKind::Semicolon, '.', "'", "Diagf"},
        {{3, 1, 0, "x"}, SeparatorKind::Tab, ',', "", "x"},
        {{4, 0, 0, "x"}, SeparatorKind::FixedWidth, '.', "", "x"},
    };
    for (const auto& c : cases) {
        const FormatSettings s = ApplyFormatSettings(c.controls);
        EXPECT_EQ(s.separator, c.separator);
        EXPECT_EQ(s.decimalChar, c.decimalChar);
        EXPECT_EQ(s.stringDelimiter, c.delimiter);
        EXPECT_EQ(s.diagnoseName, c.diagnoseName);
    }
    // A list without a selection keeps what was set before.
    const FormatSettings before = ApplyFormatSettings({3, 1, 2, ""});
    // -1 keeps the earlier separator and quote, and the out-of-range 7 keeps the earlier ','.
    const FormatSettings after = ApplyFormatSettings({-1, 7, -1, ""}, before);
    EXPECT_EQ(after.separator, SeparatorKind::Tab);
    EXPECT_EQ(after.decimalChar, ',');
    EXPECT_EQ(after.stringDelimiter, "'");
    // Before any run: ';', '.', no quote.
    const FormatSettings initial;
    EXPECT_EQ(initial.separator, SeparatorKind::Semicolon);
    EXPECT_EQ(initial.decimalChar, '.');
    EXPECT_EQ(initial.stringDelimiter, "");
    // Only the first '.' is replaced: "1.2.3" gives "1,2.3".
    EXPECT_EQ(ApplyDecimalChar("1.2.3", ','), "1,2.3");
}

} // namespace
