// Transfers between the protocol engine (Ttda + TSerial) and tranzor-sim over
// a pseudo-terminal, at 9600 baud and in fast mode (115200), each held
// against the protocol's floor:
//   download  a 20-customer store (5 measurements each)
//   upload    500 customer lines through SendCustomers
//
//   transfer_bench [--store FILE] [--customers N] [--runs N] [--only download|upload]
#include "bench/transfer/bench_run.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

void PrintHeader()
{
    std::printf("%-8s %-7s %4s %6s %5s %9s %9s %7s %8s %7s %7s %8s %5s %5s %5s\n", "transfer",
                "baud", "run", "lines", "cmds", "wall ms", "floor ms", "wall/fl", "cpu ms", "cpu %",
                "sim %", "cmd/s", "late", "early", "gaps");
}

void PrintRow(const char* transfer, bool fast, int run, const RunResult& r)
{
    const FloorReport& f = r.floor;
    // A zero wall time is taken as 1 ms so that the percentages and the command rate never divide
    // by zero.
    const double wall = r.wallMs > 0 ? r.wallMs : 1;
    std::printf("%-8s %-7d %4d %6d %5d %9.1f %9.1f %7.3f %8.1f %6.2f%% %6.2f%% %8.2f %5d %5d "
                "%5d%s%s\n",
                transfer, fast ? 115200 : 9600, run, r.lines, f.commands + f.directWrites, r.wallMs,
                f.floorMs, f.floorMs > 0 ? r.wallMs / f.floorMs : 0, r.cpuMs,
                100.0 * r.cpuMs / wall, 100.0 * r.simCpuMs / wall,
                1000.0 * (f.commands + f.directWrites) / wall, f.lateCommands, f.earlyCommands,
                f.tickGaps, r.ok ? "" : "  FAILED: ", r.failure.c_str());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The default store is found through a path fixed at build time.
    QString store = TRANZOR_SOURCE_DIR "/tools/sim/stores/bench20.store";
    int runs = 1;
    int customers = 500;
    std::string only;
    // Arguments are read as name and value pairs: an unknown name skips its value, and a last name
    // with no value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--store")
            store = argv[i + 1];
        else if (name == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--customers")
            customers = std::max(1, std::atoi(argv[i + 1]));
        else if (name == "--only")
            only = argv[i + 1];
    }

    PrintHeader();
    bool allOk = true;
    const std::vector<std::string> lines = BenchCustomerLines(customers);
    for (const char* transfer : {"download", "upload"}) {
        // An --only word other than download or upload skips both, leaving only the header and the
        // notes.
        if (!only.empty() && only != transfer)
            continue;
        // Every 9600-baud run of a transfer comes before its fast-mode runs, and all download rows
        // come before the upload rows.
        for (bool fast : {false, true}) {
            for (int run = 1; run <= runs; ++run) {
                const RunResult r = std::string(transfer) == "download" ? RunDownload(store, fast)
                                                                        : RunUpload(lines, fast);
                allOk = allOk && r.ok;
                PrintRow(transfer, fast, run, r);
            }
        }
    }
    std::printf("\ncpu %%: the engine's CPU time over the wall time of the transfer; sim %%: the\n"
                "simulator's over its whole life. late: commands sent after the 2nd tick or\n"
                "later; early: without a tick; gaps: tick intervals outside 50..150 ms.\n"
                "floor: first tick after each step, then command and reply on the wire (10 bits\n"
                "a byte), sleeps as asked.\n");
    // Any failed run makes the exit status 1.
    return allOk ? 0 : 1;
}
