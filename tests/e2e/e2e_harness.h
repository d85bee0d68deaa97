// What the end-to-end tests need to run the real program the way the office
// software runs it: a program folder of its own (TRANZOR_HOME) with its
// TRANZOR.INI, the analyser simulator on a pseudo-terminal, and the program
// itself on the offscreen platform. Every process started here is stopped when
// its object goes, also when a test fails half-way, and dies with the test
// executable should that be killed.
#pragma once

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Generous: the program starts its run about three seconds after start-up and
// closes about one second after the transfer; the rest is the download at 9600
// baud on a machine that may be busy building.
inline constexpr int kRunLimitMs = 60000;

using IniKeys = std::vector<std::pair<std::string, std::string>>;

// A fresh temporary folder per test: "home" is the program folder, "run" the
// session folder that holds the single-instance lock, files of the test
// itself (store files) go to the top.
class ProgramFolder {
public:
    ProgramFolder();

    bool Valid() const { return root_.isValid(); }
    std::string Home() const;
    std::string RuntimeDir() const;
    // A file in the program folder.
    std::string HomeFile(const std::string& name) const;
    // A file of the test, outside the program folder.
    std::string TestFile(const std::string& name) const;

    // Writes TRANZOR.INI: [Main] with the terms of use accepted, Comport=1 and
    // `mainKeys`, then [Ports] COM1=`com1`. CR LF line ends, as on Windows.
    void WriteIni(const IniKeys& mainKeys, const std::string& com1) const;

    // Names in the program folder, sorted.
    std::vector<std::string> HomeEntries() const;

private:
    QTemporaryDir root_;
};

// tranzor-sim on a pseudo-terminal; its command log (standard error) is kept
// for the test to look at. SIGTERM when the object goes.
class Simulator {
public:
    explicit Simulator(QStringList args);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    bool Started() const { return !path_.empty(); }
    // The terminal's device path (the first line of its output).
    const std::string& Path() const { return path_; }
    // Everything logged so far: one line per command received and reply sent.
    std::string Log();
    // Waits until `done` holds for the log; false when `limitMs` passed first.
    bool WaitForLog(const std::function<bool(const std::string&)>& done, int limitMs);
    // Waits until the simulator has ended by itself (after a hang-up).
    bool WaitForExit(int limitMs);
    // Stops the simulator (SIGTERM): from then on the log holds every command
    // it heard, also those it logged just before the program ended.
    void Stop();
    // Commands received, as logged ("R301", "R3020", ...), in order.
    std::vector<std::string> Commands();

private:
    QProcess process_;
    std::string path_;
    std::string log_;
};

// The program, started with `args` in `folder` on the offscreen platform.
// SIGTERM (then SIGKILL) when the object goes while it still runs.
class ProgramRun {
public:
    // `wrapper`, when given, is a command the program is started through: the
    // program's path and `args` follow it, and it must end in an exec of them
    // (e.g. {"/bin/sh", "-c", "ulimit -f 1; exec \"$0\" \"$@\""}), so that the
    // process watched and signalled is the program itself.
    ProgramRun(const ProgramFolder& folder, QStringList args, QStringList wrapper = {});
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return started_; }
    // Waits until the program has ended BY ITSELF; false when it still runs
    // after `limitMs`.
    bool WaitForExit(int limitMs);
    bool Running() const { return process_.state() != QProcess::NotRunning; }
    // Ends the program with SIGTERM, as a user closing it would; true when it
    // has gone.
    bool Terminate();
    // Sends SIGTERM (a logout, the office software giving up) and returns at
    // once: how the program ends is the test's to wait for.
    void SendTerminate();
    // Waits until a line of standard error equals `line`.
    bool WaitForStderrLine(const std::string& line, int limitMs);
    // Everything written to standard error so far.
    std::string Stderr();
    // The message boxes the program showed (offscreen: one line each on
    // standard error, "Info: ...", "Error: ...", ...).
    std::vector<std::string> MessageBoxes();
    QProcess::ExitStatus ExitStatus() const { return process_.exitStatus(); }
    int ExitCode() const { return process_.exitCode(); }

private:
    void Collect();

    QProcess process_;
    bool started_ = false;
    std::string stderr_;
};

// --- files -----------------------------------------------------------------------------

bool FileThere(const std::string& path);
// The whole file, or "<missing>".
std::string ReadBytes(const std::string& path);
void WriteBytes(const std::string& path, const std::string& bytes);

// The lines of a CR LF file (CP1252 bytes); `wellFormed` is false when a line
// lacks its CR LF.
std::vector<std::string> CrLfLines(const std::string& bytes, bool* wellFormed = nullptr);
// A log line with its leading time stamp ("14:03:27") replaced by "hh:mm:ss",
// so that runs compare whatever time they ran at.
std::string MaskTime(const std::string& line);
std::vector<std::string> MaskTimes(const std::vector<std::string>& lines);
// The "Status: " lines of standard error (an unattended run's last status),
// time stamps masked.
std::vector<std::string> StatusLines(const std::string& standardError);

// The record lines of a downloaded store as the writers' tests keep them
// (line 0 the status reply, then each customer line followed by its
// measurement lines, LF ends).
std::vector<std::string> ReadRecordLines(const std::string& path);
// A simulator store file holding those customers and measurements; a line
// starting with "1;" is a customer line. The status reply is left to the
// simulator, which derives it from the lines.
std::string StoreFileText(const std::vector<std::string>& recordLines);

// `output` with its ZIV 2000 date line ("0040000" + the day it was written)
// replaced by the one of `reference`, so that the rest compares byte for byte;
// `date` gets the date the program wrote ("none" without a date line).
std::string WithDateLineOf(std::string output, const std::string& reference, std::string& date);

// Today's local date as YYYY-MM-DD.
std::string TodayIso();
