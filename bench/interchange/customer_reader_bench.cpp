// Reading a customer file of 100 000 customers in each form; items are lines.
//
//   build/bench/interchange/interchange_bench --benchmark_filter=CustomerReader
#include "interchange/customer_file_reader.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

namespace {

constexpr int kCustomers = 100000;

// Pads with blanks to the width; a longer text is cut to the width.
std::string Padded(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Writes kCustomers customers, each line ended by CR LF, in the layout the settings name: four
// lines with the prefixes 5300000 to 5300003 per customer for ZIV 2000, one line of 40 + 16 + 2
// fixed-width columns, or one comma line with name and number quoted.
std::string MakeFile(const CustomerReadSettings& settings)
{
    std::string file;
    file.reserve(static_cast<std::size_t>(kCustomers) * 80);
    for (int i = 0; i < kCustomers; ++i) {
        const std::string number = std::to_string(100000 + i);
        std::string two(1, '0');
        two += std::to_string(i % 10);
        if (settings.ziv2000) {
            file += "5300000";
            file += two;
            file += "\r\n5300001";
            file += number;
            // The literal is split after the hex escape, so the letter that follows is not read as
            // another hex digit of it.
            file += "\r\n5300003Hauptstra\xDF"
                    "e ";
            file += std::to_string(i % 200);
            file += "\r\n5300002Kunde M\xFCller ";
            file += std::to_string(i);
            file += "\r\n";
        } else if (settings.separator == SeparatorKind::FixedWidth) {
            std::string name = "Kunde M\x81ller Stra\xE1"
                               "e ";
            name += std::to_string(i);
            file += Padded(name, 40);
            file += Padded(number, 16);
            file += two;
            file += "\r\n";
        } else {
            file += "\"Kunde M\xFCller, ";
            file += std::to_string(i);
            file += "\",\"";
            file += number;
            file += "\",";
            file += two;
            file += "\r\n";
        }
    }
    return file;
}

void BM_CustomerReader(benchmark::State& state, CustomerReadSettings settings)
{
    // The file is built outside the timed loop.
    const std::string file = MakeFile(settings);
    int lines = 0;
    for (auto _ : state) {
        const CustomerFileContent content = ReadCustomerRecords(file, settings);
        // Stops on the first pass whose read fails or yields other than one record line per
        // customer, so a wrong read is never timed.
        if (!content.ok() || content.recordLines.size() != kCustomers) {
            state.SkipWithError("the file was not read whole");
            break;
        }
        lines = content.linesRead;
        benchmark::DoNotOptimize(content.recordLines.data());
    }
    // Items come from the last pass's linesRead; bytes count the whole file once per pass.
    state.SetItemsProcessed(state.iterations() * lines);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

// Only these three fields differ from a default CustomerReadSettings.
CustomerReadSettings Settings(bool ziv, SeparatorKind separator, const char* quote)
{
    CustomerReadSettings settings;
    settings.ziv2000 = ziv;
    settings.separator = separator;
    settings.stringDelimiter = quote;
    return settings;
}

BENCHMARK_CAPTURE(BM_CustomerReader, Ziv2000, Settings(true, SeparatorKind::Semicolon, ""))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerReader, FixedWidth, Settings(false, SeparatorKind::FixedWidth, ""))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CustomerReader, CommaQuoted, Settings(false, SeparatorKind::Comma, "\""))
    ->Unit(benchmark::kMillisecond);

} // namespace
