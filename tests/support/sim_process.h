// Runs the built tranzor-sim for one test and waits on the serial port in the
// event loop (never by sleeping).
#pragma once

#include "serial/tserial.h"

#include <QEventLoop>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>
#include <string>

class SimProcess {
public:
    // Starts the simulator with `args` (plus --log into a temporary folder)
    // and reads the device path from its first line.
    explicit SimProcess(QStringList args);
    ~SimProcess();

    bool Started() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // The command log written so far.
    std::string Log() const;
    // Waits until the process has ended by itself.
    bool WaitForExit(int limitMs);

private:
    QTemporaryDir dir_;
    QProcess process_;
    std::string path_;
};

// A port object pointed at `devicePath` as COM1.
void PointAt(TSerial& port, const std::string& devicePath, int comNumber = 1);

// Collects bytes up to the first CR; none when the CR has not come within
// `limitMs`. `received` gets every byte taken, CR excluded.
std::optional<std::string> WaitForReply(TSerial& port, int limitMs,
                                        std::string* received = nullptr);

// Waits in the event loop for up to `limitMs` until `done` holds.
bool WaitUntil(const std::function<bool()>& done, int limitMs, QObject* wakeSource = nullptr);
