// Downloads a 20-customer store (5 measurements each) from tranzor-sim over a
// pseudo-terminal through Ttda + TSerial, at 9600 baud and in fast mode
// (115200), and holds each run against the protocol's floor.
//
//   transfer_bench [--store FILE] [--runs N]
#include "bench/transfer/floor.h"
#include "bench/transfer/recording.h"
#include "device/transfer_host.h"
#include "device/ttda.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

namespace {

double CpuMs(int who)
{
    rusage u{};
    getrusage(who, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

struct RunResult {
    bool ok = false;
    int lines = 0;
    double wallMs = 0;
    double cpuMs = 0;
    FloorReport floor;
};

RunResult RunOnce(const QString& store, bool fastMode)
{
    RunResult result;
    QTemporaryDir dir;
    QProcess sim;
    sim.setProgram(TRANZOR_BINARY_DIR "/tools/sim/tranzor-sim");
    sim.setArguments({"--store", store, "--log", dir.filePath("sim.log")});
    sim.start();
    if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000) || !sim.canReadLine()) {
        std::fprintf(stderr, "tranzor-sim did not start\n");
        return result;
    }
    const std::string path = sim.readLine().trimmed().toStdString();

    Recorder recorder;
    auto serial = std::make_unique<TSerial>();
    serial->SetPortMap(PortMap({{1, path}}, {}));
    BasicTransferHost host;
    host.ziv2000Mode = true;
    {
        Ttda tda(std::make_unique<RecordingPort>(std::move(serial), recorder),
                 std::make_unique<RecordingClock>(recorder), host);
        tda.PortNumber = 1;
        tda.FastMode = fastMode;

        const double cpu0 = CpuMs(RUSAGE_SELF);
        const double t0 = recorder.Now();
        result.ok = tda.ReceiveStore().Complete();
        const double t1 = recorder.Now();
        result.cpuMs = CpuMs(RUSAGE_SELF) - cpu0;
        result.wallMs = t1 - t0;
        result.lines = static_cast<int>(tda.RecordLines.size());
        result.floor = ComputeFloor(recorder.events, recorder.ticksStartedAt, t0, t1);
        tda.ClosePort();
    }
    sim.terminate();
    sim.waitForFinished(10000);
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString store = TRANZOR_SOURCE_DIR "/tools/sim/stores/bench20.store";
    int runs = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        if (name == "--store")
            store = argv[i + 1];
        else if (name == "--runs")
            runs = std::max(1, std::atoi(argv[i + 1]));
    }

    std::printf("%-7s %4s %6s %5s %9s %9s %6s %9s %7s %8s %5s %5s %5s\n", "baud", "run", "lines",
                "cmds", "wall ms", "floor ms", "wall/fl", "cpu ms", "cpu %", "cmd/s", "late",
                "early", "gaps");
    bool allOk = true;
    for (bool fast : {false, true}) {
        for (int run = 1; run <= runs; ++run) {
            const RunResult r = RunOnce(store, fast);
            allOk = allOk && r.ok;
            const FloorReport& f = r.floor;
            std::printf("%-7d %4d %6d %5d %9.1f %9.1f %6.3f %9.1f %6.2f%% %8.2f %5d %5d %5d%s\n",
                        fast ? 115200 : 9600, run, r.lines, f.commands + f.directWrites, r.wallMs,
                        f.floorMs, f.floorMs > 0 ? r.wallMs / f.floorMs : 0, r.cpuMs,
                        r.wallMs > 0 ? 100.0 * r.cpuMs / r.wallMs : 0,
                        r.wallMs > 0 ? 1000.0 * (f.commands + f.directWrites) / r.wallMs : 0,
                        f.lateCommands, f.earlyCommands, f.tickGaps,
                        r.ok ? "" : "  (download failed)");
            std::fflush(stdout);
        }
    }
    std::printf("\nlate: commands sent after the 2nd tick or later; early: without a tick;\n"
                "gaps: tick intervals outside 50..150 ms. floor: first tick after each step,\n"
                "then command and reply on the wire (10 bits a byte), sleeps as asked.\n");
    return allOk ? 0 : 1;
}
