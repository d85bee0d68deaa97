// Arbitrary bytes as a downloaded store: every line goes through the ZIV
// writer and the CSV writer in each form, and through the lenient helpers.
// Checks the invariants that must hold whatever the analyser sends.
#include "interchange/csv_writer.h"
#include "text/text_helpers.h"
#include "interchange/ziv_writer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void Helpers(std::string_view line)
{
    (void)TextToInt(line);
    (void)TextToFloat(line);
    (void)FloatToText1(0, 1, 21.0 - TextToFloat(line));
    (void)CompactDateToIso(line);
    (void)UpperAscii(line);
    Check(PadRight(line, 7).size() == 7);
    int pos = 1;
    for (int i = 0; i < 300 && pos <= 256; ++i) {
        const int before = pos;
        const std::string token = NextToken(line, pos, ";,");
        Check(token.size() <= 255);
        if (pos == before)
            break;
    }
    TokenScanner scanner;
    scanner.BeginScan(line, ".=");
    (void)scanner.ScanToken();
    (void)scanner.ScanRest();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> lines;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = input.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? input.size() : end;
        lines.push_back(input.substr(start, stop - start));
        start = stop + 1;
    }
    const int generation = size > 0 ? data[0] % 4 : 2;

    ZivWriter ziv(',', generation, "KRWC-1234");
    for (std::string_view line : lines) {
        Helpers(line);
        ziv.WriteZivRecord(line);
    }
    ziv.FinishRun();

    for (int item = 0; item <= 4; ++item) {
        FormatSettings settings = ApplyFormatSettings({item, item % 2, item % 3, ""});
        CsvWriter csv(settings, false, generation);
        for (std::string_view line : lines)
            csv.ParseCsvRecord(line);
        if (csv.RowPending())
            csv.WriteCsvLine();
        // A customer line at the end stays unwritten; no measurement may.
        for (int column = 4; column <= CsvWriter::kColumnCount; ++column)
            Check(csv.Cell(column).empty());
        if (item == 4 && !csv.Output().empty()) {
            // Every fixed-width line is 433 characters, two pairs of quotes
            // and CR LF.
            Check(csv.Output().size() % 439 == 0);
        }
    }
    return 0;
}
