/*
 * Runs the real program and the analyser simulator as child processes inside a temporary program
 * folder, and offers helpers for comparing the files they write. With no event loop, each QProcess
 * delivers output only inside its waits, so every reader first drains what has arrived and appends
 * it to a member string (log_, stderr_); that string then always holds the whole history. The
 * constructors start their process and wait for it, and the destructors stop it with SIGTERM, then
 * SIGKILL. The file helpers split CR LF text, mask time stamps and swap date lines so that outputs
 * compare across runs.
 */
#include "tests/e2e/e2e_harness.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <sys/prctl.h>

namespace fs = std::filesystem;

namespace {

// Each limit covers one phase, so StopProcess can take up to twice kStopLimitMs when SIGTERM is
// ignored.
constexpr int kStartLimitMs = 10000;
constexpr int kStopLimitMs = 10000;

// A child that outlives a crashed or killed test executable would hold its
// terminal or lock for ever: it gets SIGTERM when its parent dies.
void DieWithParent(QProcess& process)
{
    // The modifier runs in the child before the program is executed, so the setting applies to the
    // program itself.
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
}

void StopProcess(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    // SIGTERM first lets the process clean up; SIGKILL follows only when it has not ended within
    // the limit.
    if (!process.waitForFinished(kStopLimitMs)) {
        process.kill();
        process.waitForFinished(kStopLimitMs);
    }
}

// Without an event loop a child's pipes are read only inside the waits: take
// what has arrived.
void Drain(QProcess& process)
{
    // A zero timeout only polls: the loop ends as soon as nothing more is ready, or once the
    // process has stopped running.
    while (process.state() == QProcess::Running && process.waitForReadyRead(0)) {
    }
}

int MsLeft(const QDeadlineTimer& deadline)
{
    // A deadline without end reports -1, which Qt's waits would treat as waiting for ever;
    // clamping to 0 turns that, and an expired deadline, into a plain poll.
    return static_cast<int>(std::max<qint64>(0, deadline.remainingTime()));
}

} // namespace

// --- ProgramFolder ---------------------------------------------------------------------

ProgramFolder::ProgramFolder() : root_(QDir::tempPath() + "/tranzor-e2e-XXXXXX")
{
    // Without a valid temporary folder nothing is created, and Valid() reports false.
    if (!root_.isValid())
        return;
    fs::create_directories(Home());
    fs::create_directories(RuntimeDir());
    // Qt insists on a private session folder.
    fs::permissions(RuntimeDir(), fs::perms::owner_all, fs::perm_options::replace);
}

std::string ProgramFolder::Home() const
{
    return root_.filePath("home").toStdString();
}

std::string ProgramFolder::RuntimeDir() const
{
    return root_.filePath("run").toStdString();
}

std::string ProgramFolder::HomeFile(const std::string& name) const
{
    return Home() + "/" + name;
}

std::string ProgramFolder::TestFile(const std::string& name) const
{
    return root_.filePath(QString::fromStdString(name)).toStdString();
}

void ProgramFolder::WriteIni(const IniKeys& mainKeys, const std::string& com1) const
{
    // The fixed keys come first, then mainKeys in the given order. For example,
    // ({{"Protokoll","0"}}, "/dev/pts/5") gives
    // "[Main]\r\nComport=1\r\nDisclaim=1\r\nProtokoll=0\r\n[Ports]\r\nCOM1=/dev/pts/5\r\n".
    std::string text = "[Main]\r\nComport=1\r\nDisclaim=1\r\n";
    for (const auto& [key, value] : mainKeys)
        text += key + "=" + value + "\r\n";
    text += "[Ports]\r\nCOM1=" + com1 + "\r\n";
    WriteBytes(HomeFile("TRANZOR.INI"), text);
}

std::vector<std::string> ProgramFolder::HomeEntries() const
{
    std::vector<std::string> names;
    // The directory order is unspecified, hence the sort.
    for (const auto& entry : fs::directory_iterator(Home()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// --- Simulator -------------------------------------------------------------------------

Simulator::Simulator(QStringList args)
{
    process_.setProgram(TRANZOR_BINARY_DIR "/tools/sim/tranzor-sim");
    process_.setArguments(args);
    DieWithParent(process_);
    process_.start();
    // If the start fails, path_ stays empty, so Started() reports false.
    if (!process_.waitForStarted(kStartLimitMs))
        return;
    const QDeadlineTimer deadline(kStartLimitMs);
    // Waits for a whole first line, stopping early if the simulator ends or the deadline passes.
    while (!process_.canReadLine() && process_.state() == QProcess::Running &&
           !deadline.hasExpired())
        process_.waitForReadyRead(MsLeft(deadline));
    // trimmed() drops the line end. From here on the read channel is standard error, so later
    // waits wake only for log output.
    if (process_.canReadLine())
        path_ = process_.readLine().trimmed().toStdString();
    // From here on only the command log is waited for.
    process_.setReadChannel(QProcess::StandardError);
}

Simulator::~Simulator()
{
    StopProcess(process_);
}

std::string Simulator::Log()
{
    // readAllStandardError consumes what it returns, so log_ keeps the history and each call
    // returns everything logged so far.
    Drain(process_);
    log_ += process_.readAllStandardError().toStdString();
    return log_;
}

bool Simulator::WaitForLog(const std::function<bool(const std::string&)>& done, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    for (;;) {
        if (done(Log()))
            return true;
        // After the deadline or the simulator's exit, one last check is made against whatever the
        // drain still brings in.
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return done(Log());
        process_.waitForReadyRead(MsLeft(deadline));
    }
}

bool Simulator::WaitForExit(int limitMs)
{
    // State is checked first because waitForFinished returns false for a process that has already
    // finished, which would count a finished run as a hang.
    const bool ended =
        process_.state() == QProcess::NotRunning || process_.waitForFinished(limitMs);
    // Picks up the output written just before the end.
    Log();
    return ended;
}

void Simulator::Stop()
{
    StopProcess(process_);
    Log();
}

std::vector<std::string> Simulator::Commands()
{
    // "16:01:41.010 <- R002 (9600 baud)", with a note after the baud rate for
    // one not answered, whose reply was lost or held back.
    static const std::regex received(R"(^\S+ <- (.*) \(\d+ baud(, [^)]*)?\)$)");
    std::vector<std::string> commands;
    std::istringstream in(Log());
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, received))
            commands.push_back(m[1].str());
    }
    return commands;
}

// --- ProgramRun ------------------------------------------------------------------------

ProgramRun::ProgramRun(const ProgramFolder& folder, QStringList args, QStringList wrapper)
{
    // Starts from the test's own environment and overrides only what isolates the run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRANZOR_HOME", QString::fromStdString(folder.Home()));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.RuntimeDir()));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Message boxes reach standard error in UTF-8.
    env.insert("LC_ALL", "C.UTF-8");
    process_.setProcessEnvironment(env);
    const QString program = TRANZOR_BINARY_DIR "/app/tranzor";
    // With a wrapper, its first word becomes the program, followed by the rest of the wrapper, the
    // program path and args. With the header's shell example, "$0" is then the program path and
    // "$@" is args.
    if (wrapper.isEmpty()) {
        process_.setProgram(program);
        process_.setArguments(args);
    } else {
        process_.setProgram(wrapper.takeFirst());
        process_.setArguments(wrapper << program << args);
    }
    // Standard output is thrown away, so only standard error can fill up and is read.
    process_.setStandardOutputFile(QProcess::nullDevice());
    process_.setReadChannel(QProcess::StandardError);
    DieWithParent(process_);
    process_.start();
    started_ = process_.waitForStarted(kStartLimitMs);
}

ProgramRun::~ProgramRun()
{
    StopProcess(process_);
}

void ProgramRun::Collect()
{
    Drain(process_);
    // Same accumulation as Simulator::Log: stderr_ keeps everything read so far.
    stderr_ += process_.readAllStandardError().toStdString();
}

bool ProgramRun::WaitForExit(int limitMs)
{
    const bool ended =
        process_.state() == QProcess::NotRunning || process_.waitForFinished(limitMs);
    Collect();
    return ended;
}

bool ProgramRun::Terminate()
{
    StopProcess(process_);
    Collect();
    // True only if the process really stopped, even after SIGKILL.
    return process_.state() == QProcess::NotRunning;
}

void ProgramRun::SendTerminate()
{
    // Neither waits nor collects output.
    process_.terminate();
}

bool ProgramRun::WaitForStderrLine(const std::string& line, int limitMs)
{
    const QDeadlineTimer deadline(limitMs);
    // Each check collects fresh output and rescans all of stderr_ for a line equal to the text. A
    // final line without a newline counts as well.
    const auto seen = [&] {
        Collect();
        std::istringstream in(stderr_);
        for (std::string l; std::getline(in, l);)
            if (l == line)
                return true;
        return false;
    };
    while (!seen()) {
        if (deadline.hasExpired() || process_.state() == QProcess::NotRunning)
            return seen();
        process_.waitForReadyRead(MsLeft(deadline));
    }
    return true;
}

std::string ProgramRun::Stderr()
{
    Collect();
    return stderr_;
}

std::vector<std::string> ProgramRun::MessageBoxes()
{
    std::vector<std::string> boxes;
    std::istringstream in(Stderr());
    for (std::string line; std::getline(in, line);) {
        for (const char* kind : {"Info: ", "Error: ", "Question: ", "Message: "}) {
            // A prefix test: rfind anchored at position 0.
            if (line.rfind(kind, 0) == 0) {
                boxes.push_back(line);
                break;
            }
        }
    }
    return boxes;
}

// --- files -----------------------------------------------------------------------------

bool FileThere(const std::string& path)
{
    // False for folders and for missing paths.
    return fs::is_regular_file(path);
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The sentinel makes a missing file show up in comparisons instead of reading as empty text.
    if (!in)
        return "<missing>";
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    // Truncates any earlier content; failures are not reported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> CrLfLines(const std::string& bytes, bool* wellFormed)
{
    std::vector<std::string> lines;
    bool ok = true;
    std::size_t start = 0;
    // For example, "a\r\nb" gives {"a","b"} and wellFormed false, while empty bytes give no lines
    // and wellFormed true.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ok = false;
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (wellFormed)
        *wellFormed = ok;
    return lines;
}

std::string MaskTime(const std::string& line)
{
    // Matches only at the start of the line, before a space or the line end; $1 keeps that space,
    // so "09:15:00 Start" becomes "hh:mm:ss Start".
    static const std::regex stamp(R"(^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]( |$))");
    return std::regex_replace(line, stamp, "hh:mm:ss$1", std::regex_constants::format_first_only);
}

std::vector<std::string> MaskTimes(const std::vector<std::string>& lines)
{
    std::vector<std::string> masked;
    for (const std::string& line : lines)
        masked.push_back(MaskTime(line));
    return masked;
}

std::vector<std::string> StatusLines(const std::string& standardError)
{
    std::vector<std::string> lines;
    std::istringstream in(standardError);
    for (std::string line; std::getline(in, line);) {
        // substr(8) drops the eight characters of "Status: " before masking.
        if (line.rfind("Status: ", 0) == 0)
            lines.push_back(MaskTime(line.substr(8)));
    }
    return lines;
}

std::vector<std::string> ReadRecordLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes(path));
    // Splits at LF only; a CR would stay on the line.
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string StoreFileText(const std::vector<std::string>& recordLines)
{
    std::string text = "# made from a downloaded store by the end-to-end tests\n";
    for (std::size_t i = 1; i < recordLines.size(); ++i) {
        const std::string& line = recordLines[i];
        text += (line.rfind("1;", 0) == 0 ? "C " : "M ") + line + "\n";
    }
    return text;
}

std::string WithDateLineOf(std::string output, const std::string& reference, std::string& date)
{
    date = "none";
    // The tag includes the CR LF before it, so a date line is found only after an earlier line.
    const std::string tag = "\r\n0040000";
    const std::size_t at = output.find(tag);
    const std::size_t refAt = reference.find(tag);
    // When either text lacks a date line, the output is returned unchanged and date stays "none".
    if (at == std::string::npos || refAt == std::string::npos)
        return output;
    const std::size_t start = at + tag.size();
    // A date line with no CR LF after it runs to the end of the text, because substr and replace
    // clamp the count.
    const std::size_t end = output.find("\r\n", start);
    const std::size_t refStart = refAt + tag.size();
    const std::size_t refEnd = reference.find("\r\n", refStart);
    date = output.substr(start, end - start);
    // Only the date text is replaced; the two dates may differ in length.
    output.replace(start, end - start, reference.substr(refStart, refEnd - refStart));
    return output;
}

std::string TodayIso()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's struct in the local time zone.
    localtime_r(&now, &local);
    char text[16];
    // The ten characters of YYYY-MM-DD and the terminating NUL fit the 16 bytes.
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}
