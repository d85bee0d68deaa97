// tranzor-sim: a Velmor Quorix analyser on a pseudo-terminal. Prints the
// terminal's device path as its first line, then answers the program's
// commands from a store file until SIGTERM/SIGINT (see README.md).
#include "tools/analyser/analyser_model.h"
#include "tools/sim/sim_options.h"
#include "tools/sim/sim_session.h"
#include "tools/sim/upload_file.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/signalfd.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Milliseconds since `start` on the steady clock, kept as a double so fractions survive;
// SimSession's due times are measured on this clock.
double NowMs(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Maps a termios speed constant back to bits per second. Any speed not listed, B0 included, gives
// 0, which SimSession::Receive treats as unknown and replaces with the analyser's own speed.
int SpeedToBaud(speed_t s)
{
    switch (s) {
    case B1200:
        return 1200;
    case B2400:
        return 2400;
    case B4800:
        return 4800;
    case B9600:
        return 9600;
    case B19200:
        return 19200;
    case B38400:
        return 38400;
    case B57600:
        return 57600;
    case B115200:
        return 115200;
    case B230400:
        return 230400;
    default:
        return 0;
    }
}

// The speed the host last set on its end of the line.
int LineBaud(int slave)
{
    termios t{};
    if (::tcgetattr(slave, &t) != 0)
        return 0;
    // The output speed stands for the line's speed. A failed tcgetattr also yields 0, meaning
    // unknown.
    return SpeedToBaud(::cfgetospeed(&t));
}

// Renders bytes for the log: bytes from 0x20 upward, except DEL, pass through unchanged (0x80 and
// above included), and every other byte becomes "<XX>" in hex, so a CR shows as "<0D>".
std::string Printable(std::string_view s)
{
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c != 0x7F) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "<%02X>", c);
            out += hex;
        }
    }
    return out;
}

// Appends time-stamped lines to the --log file. It falls back to standard error when no path is
// given or the file cannot be opened, and the destructor never closes standard error.
class Log {
public:
    explicit Log(const std::string& path)
    {
        if (!path.empty())
            file_ = std::fopen(path.c_str(), "a");
        if (!file_)
            file_ = stderr;
    }
    ~Log()
    {
        if (file_ != stderr)
            std::fclose(file_);
    }
    bool ok() const { return file_ != nullptr; }
    void Line(const std::string& text)
    {
        const auto now = std::chrono::system_clock::now();
        const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
        // Only the milliseconds within the current second are kept, for the ".mmm" after the
        // wall-clock time, as in 12:00:05.042.
        const long millis = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
            1000);
        tm local{};
        ::localtime_r(&seconds, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
        std::fprintf(file_, "%s.%03ld %s\n", stamp, millis, text.c_str());
        // Each line is flushed at once, so a reader following the file sees every entry as it
        // happens.
        std::fflush(file_);
    }

private:
    std::FILE* file_ = nullptr;
};

// Puts one terminal end into raw mode at `speed` in both directions: no echo, no line editing and
// no CR/LF translation. CLOCAL ignores the modem lines and CREAD enables the receiver. Returns
// false if either termios call fails.
bool SetRaw(int fd, speed_t speed)
{
    termios t{};
    if (::tcgetattr(fd, &t) != 0)
        return false;
    ::cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    ::cfsetispeed(&t, speed);
    ::cfsetospeed(&t, speed);
    return ::tcsetattr(fd, TCSANOW, &t) == 0;
}

} // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    std::string error;
    if (!ParseSimOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "tranzor-sim: %s\n%s", error.c_str(), SimUsage().c_str());
        // A usage error exits with 2, the same code as a bad store file or upload file below.
        return 2;
    }
    if (options.help) {
        std::fputs(SimUsage().c_str(), stdout);
        return 0;
    }

    AnalyserModel model;
    // With no --store, the model's store is left empty.
    if (!options.storeFile.empty() && !LoadStoreFile(options.storeFile, model.store, error)) {
        std::fprintf(stderr, "tranzor-sim: %s\n", error.c_str());
        return 2;
    }
    // No upload has begun yet: a file of an earlier run would say otherwise.
    if (!options.uploadFile.empty() && !RemoveUploadFile(options.uploadFile, error)) {
        std::fprintf(stderr, "tranzor-sim: cannot remove the old upload file %s\n", error.c_str());
        return 2;
    }
    ConfigureModel(model, options);
    // The session keeps references to `model` and `options`; both are locals of main and outlive
    // it. ConfigureModel runs first, so the model's settings are in place before any command
    // arrives.
    SimSession session(model, options);
    Log log(options.logFile);

    // Termination signals arrive as readable data, so the loop below never
    // has to be interrupted.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGHUP);
    // The signals must be blocked before signalfd; otherwise they would still be delivered with
    // their default action and end the process at once.
    sigprocmask(SIG_BLOCK, &signals, nullptr);
    const int signalFd = ::signalfd(-1, &signals, SFD_CLOEXEC);

    int master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // A failed signalfd is checked here too, so every setup failure of the terminal or the signal
    // descriptor exits with 1.
    if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0 || signalFd < 0) {
        std::fprintf(stderr, "tranzor-sim: no pseudo-terminal: %s\n", std::strerror(errno));
        return 1;
    }
    const char* name = ::ptsname(master);
    const std::string slavePath = name ? name : "";
    // The simulator holds the terminal's far end open itself: the program
    // closes and reopens it for every baud change and idle pause, and the
    // master would read as hung up while nobody holds it.
    int slave = ::open(slavePath.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    // Both ends start raw at 9600 baud.
    if (slave < 0 || !SetRaw(slave, B9600) || !SetRaw(master, B9600)) {
        std::fprintf(stderr, "tranzor-sim: cannot set up %s: %s\n", slavePath.c_str(),
                     std::strerror(errno));
        return 1;
    }
    ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
    bool linked = false;
    if (!options.linkPath.empty()) {
        // Only a stale link of an earlier run is replaced, never a file.
        struct stat st {};
        if (::lstat(options.linkPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode))
            ::unlink(options.linkPath.c_str());
        // A failed link is reported but is not fatal.
        linked = ::symlink(slavePath.c_str(), options.linkPath.c_str()) == 0;
        if (!linked)
            std::fprintf(stderr, "tranzor-sim: cannot link %s: %s\n", options.linkPath.c_str(),
                         std::strerror(errno));
    }
    // The device path is the first line of standard output and is flushed at once, so a program
    // that started the simulator can read it without waiting.
    std::printf("%s\n", slavePath.c_str());
    std::fflush(stdout);
    log.Line("listening on " + slavePath);

    const Clock::time_point start = Clock::now();
    // lastTraffic starts at 0, so the idle countdown runs from start-up until the first bytes
    // arrive, and only incoming bytes reset it.
    double lastTraffic = 0;
    std::string outgoing;
    int exitCode = 0;
    for (;;) {
        const double now = NowMs(start);
        // Replies whose time has come are appended to `outgoing`. Because writes may be partial,
        // whatever is left carries over to the next turn.
        std::string due = session.TakeDue(now);
        if (!due.empty()) {
            log.Line("-> " + Printable(due));
            outgoing += due;
        }
        if (!outgoing.empty()) {
            // A failed or would-block write leaves `outgoing` as it was; POLLOUT below wakes the
            // loop when the terminal can take more.
            ssize_t n = ::write(master, outgoing.data(), outgoing.size());
            if (n > 0)
                outgoing.erase(0, static_cast<std::size_t>(n));
        }

        int timeout = -1;
        if (auto next = session.NextDue())
            timeout = static_cast<int>(std::max(0.0, *next - now) + 0.999);
        if (options.exitWhenIdle > 0) {
            // For example, --exit-when-idle 5 with last traffic at 2000 ms and now at 6500 ms
            // leaves 500 ms, and the smaller of this and the reply timeout is used.
            const double idleLeft = lastTraffic + options.exitWhenIdle * 1000 - now;
            if (idleLeft <= 0) {
                log.Line("idle, exiting");
                break;
            }
            const int idleTimeout = static_cast<int>(idleLeft + 0.999);
            timeout = timeout < 0 ? idleTimeout : std::min(timeout, idleTimeout);
        }
        pollfd fds[2] = {{master, static_cast<short>(POLLIN | (outgoing.empty() ? 0 : POLLOUT)), 0},
                         {signalFd, POLLIN, 0}};
        // An interrupted poll is not an error; the loop simply goes round again.
        if (::poll(fds, 2, timeout) < 0 && errno != EINTR) {
            std::fprintf(stderr, "tranzor-sim: poll: %s\n", std::strerror(errno));
            exitCode = 1;
            break;
        }
        // A signal ends the loop before any further read. One signal record is read and its number
        // logged.
        if (fds[1].revents & POLLIN) {
            signalfd_siginfo info{};
            (void)!::read(signalFd, &info, sizeof info);
            log.Line("signal " + std::to_string(info.ssi_signo) + ", exiting");
            break;
        }
        if (fds[0].revents & POLLIN) {
            char buffer[4096];
            // Up to 4096 bytes are read per turn. SimSession holds an unfinished command until its
            // CR arrives.
            ssize_t n = ::read(master, buffer, sizeof buffer);
            if (n > 0) {
                const double at = NowMs(start);
                lastTraffic = at;
                // The line speed is read when the bytes arrive, so a baud change by the host
                // applies to commands read after it.
                session.Receive(std::string_view(buffer, static_cast<std::size_t>(n)), at,
                                LineBaud(slave));
                for (const auto& c : session.TakeLog())
                    log.Line("<- " + Printable(c.text) + " (" + std::to_string(c.baud) + " baud" +
                             (c.dropped ? ", not answered" : "") +
                             (c.note.empty() ? "" : ", " + c.note) + ")");
                if (session.HangupDue()) {
                    // Cable pulled: the program's end of the line hangs up.
                    log.Line("hanging up");
                    ::close(master);
                    ::close(slave);
                    // Both descriptors are set to -1 after closing so the cleanup below does not
                    // close them again. The exit code stays 0.
                    master = slave = -1;
                    break;
                }
            }
        } else if (fds[0].revents & (POLLHUP | POLLERR)) {
            // Cannot happen while the simulator holds the far end; do not spin.
            log.Line("line hung up, exiting");
            exitCode = 1;
            break;
        }
    }
    // The link is removed only if this run created it.
    if (linked)
        ::unlink(options.linkPath.c_str());
    if (master >= 0)
        ::close(master);
    if (slave >= 0)
        ::close(slave);
    return exitCode;
}
