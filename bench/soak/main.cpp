// Soak: send and receive runs in turn against tranzor-sim in one process.
// Prints the figures every 20 runs and a summary; the exit status is 1 when a
// run failed, a run's files differed from the first run's, open files grew,
// resident memory grew by more than 2 MiB after the first ten runs, or a
// protocol tick was lost.
#include "app/messages/default_messages.h"
#include "bench/soak/counting_clock.h"
#include "bench/soak/process_figures.h"
#include "bench/soak/soak_view.h"
#include "device/ttda.h"
#include "platform/file_io.h"
#include "serial/tserial.h"
#include "workflows/receive_workflow.h"
#include "workflows/send_workflow.h"
#include "workflows/session.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The limit on resident growth between run kWarmUpRuns and the end, in KB (2 MiB).
constexpr long kAllowedGrowthKb = 2048;
// Runs before the baseline is taken, so start-up allocations do not count as growth.
constexpr int kWarmUpRuns = 10;

// Twenty customers, numbered 10 to 29, each as three CR LF lines in ZIV 2000 form.
std::string Customers()
{
    std::string file;
    for (int i = 10; i < 30; ++i) {
        const std::string n = std::to_string(i);
        file += "53000" + n + "\r\n5300001KD" + n + "\r\n5300002Kunde " + n + "\r\n";
    }
    return file;
}

// A file that cannot be read yields a marker text in place of its bytes.
std::string Read(const std::string& path)
{
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : std::string("<unreadable>");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The run count comes from the first argument and is at least 2, so both a send and a receive
    // happen; it is 200 without one. An argument atoi cannot read gives 0 and so 2.
    const int runs = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;

    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString() + "/";
    // One analyser to receive from, one to send to: the customers a send
    // stores would otherwise come back with every receive after it.
    QProcess receiveSim;
    QProcess sendSim;
    // Starts a simulator with its log in the temporary folder and returns the first line it
    // prints, trimmed, as its port name; empty when it does not start or print within 10 s for
    // each wait.
    const auto start = [&](QProcess& sim, QStringList args, const char* log) -> std::string {
        sim.setProgram(TRANZOR_BINARY_DIR "/tools/sim/tranzor-sim");
        sim.setArguments(args << "--log" << dir.filePath(log));
        sim.start();
        if (!sim.waitForStarted(10000) || !sim.waitForReadyRead(10000) || !sim.canReadLine())
            return {};
        return sim.readLine().trimmed().toStdString();
    };
    const std::string receivePort = start(
        receiveSim, {"--store", TRANZOR_SOURCE_DIR "/tools/sim/stores/demo.store"}, "receive.log");
    const std::string sendPort =
        start(sendSim, {"--upload-file", dir.filePath("uploaded.txt")}, "send.log");
    if (receivePort.empty() || sendPort.empty()) {
        std::fprintf(stderr, "tranzor-sim did not start\n");
        return 1;
    }

    Session session(DefaultMessageCatalog());
    SoakView view(session);
    session.AttachView(&view);
    session.programDir = folder;
    session.portNumber = 1;
    // Port 1 maps to the receive simulator and port 2 to the send one; the loop switches between
    // them.
    session.portMap = PortMap({{1, receivePort}, {2, sendPort}}, {});
    session.ziv2000Mode = true;
    session.options.destFile = folder + "VOM.DAT";
    session.options.sourceFile = folder + "ZUM.DAT";
    session.options.sourceFileShown = session.options.sourceFile;
    if (!WriteFileAtomically(session.options.sourceFile, Customers())) {
        std::fprintf(stderr, "cannot write the customer file\n");
        return 1;
    }

    EventLoopClock loopClock;
    // The counting clock wraps the event-loop clock and goes to Ttda; a reference is kept to read
    // its counts after ownership has moved.
    auto clock = std::make_unique<CountingClock>(loopClock);
    CountingClock& ticks = *clock;
    auto serial = std::make_unique<TSerial>();
    serial->SetPortMap(session.portMap);
    // The PortNumber of the Ttda is set alongside the session's, here and before each run.
    Ttda tda(std::move(serial), std::move(clock), session);
    tda.PortNumber = 1;
    view.tda = &tda;
    ReceiveWorkflow receive(session, tda);
    SendWorkflow send(session, tda);

    std::string firstOutput;
    std::string firstUpload;
    ProcessFigures warm;
    int failures = 0;
    for (int run = 1; run <= runs; ++run) {
        // A send first: the customers it stores come back with every
        // receive after it.
        const bool receiving = run % 2 == 0;
        // Cleared before each run, so a run that ends early cannot keep the previous Done.
        session.lastOutcome = RunOutcome::None;
        session.portNumber = receiving ? 1 : 2;
        tda.PortNumber = session.portNumber;
        if (receiving)
            receive.BtnVomClick();
        else
            send.BtnZumClick();
        const std::string files = receiving ? Read(session.options.destFile)
                                            : Read(dir.filePath("uploaded.txt").toStdString());
        std::string& first = receiving ? firstOutput : firstUpload;
        // The first run of each kind sets the reference that every later run of that kind must
        // match.
        if (first.empty())
            first = files;
        // A run fails on any outcome other than Done, on files unlike the first run's, or on any
        // box left in the view.
        if (session.lastOutcome != RunOutcome::Done || files != first || !view.boxes.empty()) {
            ++failures;
            std::fprintf(stderr, "run %d (%s) failed: outcome %d, %s, %zu boxes\n", run,
                         receiving ? "receive" : "send", static_cast<int>(session.lastOutcome),
                         files == first ? "same files" : "files differ", view.boxes.size());
            view.boxes.clear();
            if (files != first) {
                // Finds the first differing byte and prints the reference's line around it, from
                // just after the last LF before it up to the next CR.
                size_t at = 0;
                while (at < files.size() && at < first.size() && files[at] == first[at])
                    ++at;
                const size_t from =
                    first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
                std::fprintf(stderr, "  first differs at byte %zu: \"%s\"\n", at,
                             first.substr(from, first.find('\r', at) - from).c_str());
            }
        }
        // The baseline for the growth check, taken after the warm-up runs.
        if (run == kWarmUpRuns)
            warm = CurrentProcessFigures();
        if (run % 20 == 0 || run == runs) {
            const ProcessFigures now = CurrentProcessFigures();
            std::printf("run %3d: resident %6ld KB, open files %3d, ticks %7lld, lost %lld, "
                        "longest gap %lld ms\n",
                        run, now.residentKb, now.openFiles, ticks.ticks, ticks.lostTicks,
                        ticks.longestGapMs);
            std::fflush(stdout);
        }
    }
    const ProcessFigures end = CurrentProcessFigures();
    const long growthKb = end.residentKb - warm.residentKb;
    const int fileGrowth = end.openFiles - warm.openFiles;
    // With odd runs sending, there are (runs + 1) / 2 sends and runs / 2 receives; 5 runs give 3
    // sends and 2 receives.
    std::printf("%d runs (%d receive, %d send): %d failed; after run %d resident memory grew by "
                "%ld KB, open files by %d; %lld ticks, %lld lost\n",
                runs, runs / 2, (runs + 1) / 2, failures, kWarmUpRuns, growthKb, fileGrowth,
                ticks.ticks, ticks.lostTicks);
    // Each simulator is asked to stop and given 5 s to finish.
    for (QProcess* sim : {&receiveSim, &sendSim}) {
        sim->terminate();
        sim->waitForFinished(5000);
    }
    const bool ok =
        failures == 0 && fileGrowth <= 0 && growthKb <= kAllowedGrowthKb && ticks.lostTicks == 0;
    return ok ? 0 : 1;
}
