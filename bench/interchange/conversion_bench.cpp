// Converting a large store: 100 000 record lines (customers, each with one
// full measurement line) to ZIV 2000 and to each CSV form.
//
//   build/bench/interchange/interchange_bench
#include "interchange/conversion.h"
#include "interchange/csv_writer.h"
#include "interchange/ziv_writer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Record lines after the header line; the store holds one more line than this.
constexpr int kRecordLines = 100000;

// A header line first, then pairs of a type-1 customer line and a type-2 measurement line. The
// loop stops once the size passes kRecordLines: from 1 line, 50 000 pairs give 100 001 lines,
// exactly the reserved count.
std::vector<std::string> MakeStore()
{
    std::vector<std::string> lines;
    lines.reserve(kRecordLines + 1);
    lines.push_back("50000;100000;50000;50000");
    for (int i = 0; lines.size() <= kRecordLines; ++i) {
        lines.push_back("1;" + std::to_string(100000 + i) + ";Kunde M\xFCller " +
                        std::to_string(i) + ";0" + std::to_string(i % 10) + ";");
        // Values cycle with i (modulo 50, 23 and 3), so the fields vary across lines without
        // random input.
        lines.push_back("2;26030714" + std::to_string(10 + i % 50) + ";" + std::to_string(i % 23) +
                        ";12.5;3.25;410;7.1;95;13;0.04;1;1.5;27;19.8;0;0;0;" +
                        std::to_string(i % 3) + ";;;;;;;;;;;;;;;;");
    }
    return lines;
}

// Built once on first use, shared by every benchmark and made outside their timed loops.
const std::vector<std::string>& Store()
{
    static const std::vector<std::string> store = MakeStore();
    return store;
}

// Items are record lines per iteration; the output size comes from the last iteration, in
// megabytes of 1e6 bytes.
void Report(benchmark::State& state, std::size_t outputBytes)
{
    state.SetItemsProcessed(state.iterations() * kRecordLines);
    state.counters["output_MB"] = static_cast<double>(outputBytes) / 1e6;
}

void BM_ZivWriter(benchmark::State& state)
{
    const auto& lines = Store();
    std::size_t bytes = 0;
    for (auto _ : state) {
        ZivWriter writer(',', 2, "KRWC-1234");
        writer.WriteHeader(false, {2026, 3, 7});
        // Index 0 is the header line, so the writers see only record lines.
        for (std::size_t i = 1; i < lines.size(); ++i)
            writer.WriteZivRecord(lines[i]);
        writer.FinishRun();
        bytes = writer.ZivLines().size();
        benchmark::DoNotOptimize(writer.ZivLines().data());
    }
    Report(state, bytes);
}
BENCHMARK(BM_ZivWriter)->Unit(benchmark::kMillisecond);

// Argument: item of the separator list (0 kein, 1 comma, 2 semicolon, 3 TAB,
// 4 fixed width).
void BM_CsvWriter(benchmark::State& state)
{
    const auto& lines = Store();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The benchmark argument picks the separator item; the settings are rebuilt inside the
        // timed loop, so their cost is measured too.
        FormatSettings settings = ApplyFormatSettings({static_cast<int>(state.range(0)), 1, 1, ""});
        CsvWriter writer(settings, false, 2);
        for (std::size_t i = 1; i < lines.size(); ++i)
            writer.ParseCsvRecord(lines[i]);
        // A row still pending after the last record is written out, so the output is complete.
        if (writer.RowPending())
            writer.WriteCsvLine();
        bytes = writer.Output().size();
        benchmark::DoNotOptimize(writer.Output().data());
    }
    Report(state, bytes);
}
BENCHMARK(BM_CsvWriter)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The whole conversion with the file written (and, with argument 1, the
// diagnosis and comment files).
void BM_ConvertToFile(benchmark::State& state, bool ziv)
{
    const auto& lines = Store();
    const auto folder = std::filesystem::temp_directory_path() / "tranzor_bench";
    std::filesystem::create_directories(folder);
    ConversionRequest request;
    request.recordLines = lines;
    request.announcedCount = kRecordLines;
    request.deviceId = "KRWC-1234";
    request.ziv2000Mode = ziv;
    request.diagnoseOn = state.range(0) != 0;
    request.outputPath = (folder / "VOM.DAT").string();
    // A progress callback that returns true on every call.
    request.progress = [](int) { return true; };
    for (auto _ : state) {
        FormatSettings settings = ApplyFormatSettings({2, 1, 0, ""});
        const ConversionResult result = ConvertRecordLines(request, settings);
        // A failed conversion marks the benchmark as errored, with the detail text.
        if (!result.ok())
            state.SkipWithError(result.errorDetail.c_str());
    }
    // The size of the file from the last iteration is reported, then the temporary folder is
    // removed.
    Report(state, std::filesystem::file_size(folder / "VOM.DAT"));
    std::filesystem::remove_all(folder);
}
BENCHMARK_CAPTURE(BM_ConvertToFile, Ziv, true)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ConvertToFile, Csv, false)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
