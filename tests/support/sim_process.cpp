/*
 * Runs tranzor-sim as a child process for one test and takes the device path it prints on its
 * first output line; Started reports success only when that line arrived. The destructor stops the
 * process, first with SIGTERM, then by killing it. WaitUntil runs a nested event loop until a
 * condition holds or the limit passes; given a QSerialPort, it wakes on its data and errors.
 * WaitForReply builds on WaitUntil, reading the port byte by byte up to a CR.
 */
#include "tests/support/sim_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSerialPort>
#include <QTimer>

#include <csignal>

SimProcess::SimProcess(QStringList args)
{
    // The log goes into the temporary folder, where Log reads it back.
    args << "--log" << dir_.filePath("sim.log");
    process_.setProgram(TRANZOR_BINARY_DIR "/tools/sim/tranzor-sim");
    process_.setArguments(args);
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start();
    // On failure path_ stays empty, so Started returns false.
    if (!process_.waitForStarted(10000))
        return;
    QElapsedTimer clock;
    clock.start();
    // Ends early if the simulator exits, for example after refusing its options, rather than
    // waiting out the 10 s.
    while (!process_.canReadLine() && clock.elapsed() < 10000 &&
           process_.state() == QProcess::Running)
        process_.waitForReadyRead(1000);
    if (process_.canReadLine())
        path_ = process_.readLine().trimmed().toStdString();
}

SimProcess::~SimProcess()
{
    if (process_.state() != QProcess::NotRunning) {
        process_.terminate(); // SIGTERM: the simulator exits cleanly
        if (!process_.waitForFinished(10000)) {
            process_.kill();
            process_.waitForFinished(10000);
        }
    }
}

std::string SimProcess::Log() const
{
    QFile f(dir_.filePath("sim.log"));
    // Before the simulator has written anything, the log reads as empty.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll().toStdString();
}

bool SimProcess::WaitForExit(int limitMs)
{
    // A process that has already ended returns at once.
    return process_.state() == QProcess::NotRunning || process_.waitForFinished(limitMs);
}

void PointAt(TSerial& port, const std::string& devicePath, int comNumber)
{
    // The map holds only this one number, so any other PortNumber finds no device.
    port.SetPortMap(PortMap({{comNumber, devicePath}}, {}));
    port.PortNumber = comNumber;
}

bool WaitUntil(const std::function<bool()>& done, int limitMs, QObject* wakeSource)
{
    QElapsedTimer clock;
    clock.start();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Only a QSerialPort is wired up: new bytes or an error end the loop early so done is checked
    // again.
    if (auto* port = qobject_cast<QSerialPort*>(wakeSource)) {
        QObject::connect(port, &QSerialPort::readyRead, &loop, &QEventLoop::quit);
        QObject::connect(port, &QSerialPort::errorOccurred, &loop, &QEventLoop::quit);
    }
    for (;;) {
        if (done())
            return true;
        const qint64 left = limitMs - clock.elapsed();
        if (left <= 0)
            return false;
        // Without a wake source, look again every 20 ms of the limit.
        timer.start(wakeSource ? int(left) : int(std::min<qint64>(left, 20)));
        loop.exec();
    }
}

std::optional<std::string> WaitForReply(TSerial& port, int limitMs, std::string* received)
{
    std::string reply;
    bool complete = false;
    WaitUntil(
        [&] {
            // Stops at the first CR, so bytes after it stay queued for the next call; a lost link
            // also ends the wait.
            while (!complete && port.DataAvailable()) {
                const unsigned char c = port.ReadChar();
                if (c == '\r')
                    complete = true;
                else
                    reply += static_cast<char>(c);
            }
            return complete || port.LinkLost();
        },
        limitMs, port.Device());
    // Filled even on a timeout, with the bytes that came before it.
    if (received)
        *received = reply;
    if (!complete)
        return std::nullopt;
    return reply;
}
