/*
 * Runs one timed transfer against tranzor-sim. The simulator is started as a child process and
 * prints its pseudo-terminal's path as its first line. The engine is then built on recording
 * wrappers around the port and the clock, and only the operation is timed, with this process's CPU
 * time sampled around it. Message boxes that the host collected fail the run afterwards.
 * RunDownload and RunUpload supply the operation, and BenchCustomerLines makes the upload's input.
 */
#include "bench/transfer/bench_run.h"

#include "bench/transfer/recording.h"
#include "device/transfer_host.h"
#include "device/ttda.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sys/resource.h>

namespace {

double CpuMs(int who)
{
    rusage u{};
    getrusage(who, &u);
    // Sums user and system time: 1 s of user time and 250000 µs of system time give 1000 + 250 =
    // 1250 ms.
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000.0 +
           (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000.0;
}

// Starts tranzor-sim with `simArgs`, runs `operation` on an engine pointed at
// it, and times the operation alone; `operation` says whether it succeeded.
RunResult Run(QStringList simArgs, bool fastMode,
              const std::function<bool(Ttda&, RunResult&)>& operation)
{
    RunResult result;
    QTemporaryDir dir;
    QProcess sim;
    sim.setProgram(TRANZOR_BINARY_DIR "/tools/sim/tranzor-sim");
    sim.setArguments(simArgs << "--log" << dir.filePath("sim.log"));
    // Children's time counts only once they have been waited for, so the difference taken after
    // waitForFinished covers the simulator's whole life.
    const double simCpu0 = CpuMs(RUSAGE_CHILDREN);
    sim.start();
    // No first line within the time limits fails the run before any engine is built.
    if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000) || !sim.canReadLine()) {
        result.failure = "tranzor-sim did not start";
        return result;
    }
    const std::string path = sim.readLine().trimmed().toStdString();

    Recorder recorder;
    auto serial = std::make_unique<TSerial>();
    // Port number 1 maps to the simulator's pseudo-terminal, so the engine opens it by number, as
    // it would a real port.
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
        result.ok = operation(tda, result);
        const double t1 = recorder.Now();
        result.cpuMs = CpuMs(RUSAGE_SELF) - cpu0;
        result.wallMs = t1 - t0;
        // The floor takes only the events recorded between t0 and t1.
        result.floor = ComputeFloor(recorder.events, recorder.ticksStartedAt, t0, t1);
        tda.ClosePort();
    }
    // A box fails the run even when the operation succeeded; the first info box is reported if
    // there is one, otherwise the first error.
    if (!host.infos.empty() || !host.errors.empty()) {
        result.ok = false;
        result.failure = "a message box: " + (host.infos.empty() ? host.errors : host.infos)[0];
    }
    sim.terminate();
    sim.waitForFinished(10000);
    result.simCpuMs = CpuMs(RUSAGE_CHILDREN) - simCpu0;
    return result;
}

std::string ReadAll(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

RunResult RunDownload(const QString& storeFile, bool fastMode)
{
    return Run({"--store", storeFile}, fastMode, [](Ttda& tda, RunResult& r) {
        // The line count is filled in whether or not the download completed.
        const bool complete = tda.ReceiveStore().Complete();
        r.lines = static_cast<int>(tda.RecordLines.size());
        if (!complete)
            r.failure = "download failed";
        return complete;
    });
}

RunResult RunUpload(const std::vector<std::string>& customerLines, bool fastMode)
{
    // The directory lives until RunUpload returns, which is after Run, so the simulator's file is
    // still there when the operation reads it.
    QTemporaryDir dir;
    const QString uploadFile = dir.filePath("uploaded.txt");
    std::string expected;
    // Each line is expected back ended by CR LF: lines "a" and "b" expect "a\r\nb\r\n".
    for (const std::string& line : customerLines)
        expected += line + "\r\n";
    return Run({"--upload-file", uploadFile}, fastMode, [&](Ttda& tda, RunResult& r) {
        tda.RecordLines = customerLines;
        const bool sent = tda.SendCustomers().ok();
        // What the analyser took, as the simulator wrote it down.
        const std::string uploaded = ReadAll(uploadFile);
        // Lines are counted by their LF, so a last line without one is not counted.
        r.lines = static_cast<int>(std::count(uploaded.begin(), uploaded.end(), '\n'));
        if (!sent)
            r.failure = "upload failed";
        else if (uploaded != expected)
            r.failure = "the analyser took other lines than were sent";
        return r.failure.empty();
    });
}

std::vector<std::string> BenchCustomerLines(int count)
{
    // The literal is split because a hex escape takes every hex digit that follows it, and the
    // next letter would join the escape.
    static const char* const names[] = {"M\xFCller Hans",
                                        "B\xE4"
                                        "ckerei Sch\xF6n",
                                        "Wei\xDFgerber GmbH & Co. KG", "Gro\xDF Anna-Lena",
                                        "Heizungsbau \xD6zt\xFCrk"};
    std::vector<std::string> lines;
    for (int i = 0; i < count; ++i)
        lines.push_back(std::to_string(100000 + i) + ";" + names[i % 5] + " " + std::to_string(i) +
                        ";" + (i % 2 ? "01" : "02") + ";");
    return lines;
}
