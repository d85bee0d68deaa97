// Arbitrary bytes as a downloaded store: every line goes through the lenient
// helpers, and with its control bytes blanked (as the conversion hands it on)
// through the ZIV writer and the CSV writer in each form. Checks the
// invariants that must hold whatever the analyser sends.
#include "interchange/csv_writer.h"
#include "interchange/record_model.h"
#include "interchange/ziv_writer.h"
#include "text/text_helpers.h"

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

// Every line ends with CR LF, CR and LF occur nowhere else, and no control
// byte but TAB is left.
void CheckWellFormed(std::string_view bytes)
{
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b == '\r')
            Check(i + 1 < bytes.size() && bytes[i + 1] == '\n');
        else if (b == '\n')
            Check(i > 0 && bytes[i - 1] == '\r');
        else
            Check(!IsControlByte(bytes[i]));
    }
    Check(bytes.empty() || bytes.back() == '\n');
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string_view> rawLines;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = input.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? input.size() : end;
        rawLines.push_back(input.substr(start, stop - start));
        start = stop + 1;
    }
    std::vector<std::string> lines;
    for (std::string_view line : rawLines) {
        Helpers(line);
        std::string scratch;
        lines.emplace_back(BlankControlBytes(line, scratch));
    }
    const int generation = size > 0 ? data[0] % 4 : 2;

    ZivWriter ziv(',', generation, "KRWC-1234");
    for (const std::string& line : lines)
        ziv.WriteZivRecord(line);
    ziv.FinishRun();
    CheckWellFormed(ziv.ZivLines());

    for (int item = 0; item <= 4; ++item) {
        FormatSettings settings = ApplyFormatSettings({item, item % 2, item % 3, ""});
        CsvWriter csv(settings, false, generation);
        for (const std::string& line : lines)
            csv.ParseCsvRecord(line);
        if (csv.RowPending())
            csv.WriteCsvLine();
        CheckWellFormed(csv.Output());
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
