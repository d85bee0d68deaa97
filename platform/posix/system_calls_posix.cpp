#include "platform/system_calls.h"

#include "text/cp1252.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <limits>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

long ProcessId()
{
    return static_cast<long>(::getpid());
}

unsigned long UserId()
{
    return static_cast<unsigned long>(::getuid());
}

bool ProcessMayBeRunning(long processId)
{
    if (processId <= 0 || processId > std::numeric_limits<pid_t>::max())
        return false; // no process has such an id (and 0 or -1 would name groups)
    // Signal 0 only asks whether the process exists; EPERM: it does, as
    // another user's.
    if (::kill(static_cast<pid_t>(processId), 0) == 0)
        return true;
    return errno != ESRCH;
}

std::string ExecutableFile()
{
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        if (static_cast<std::size_t>(n) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        if (buffer.size() >= 65536)
            return {};
        buffer.resize(buffer.size() * 2); // the name may have been cut short
    }
}

bool IsNothingOrOwnSocket(const std::string& nativePath)
{
    struct stat info {};
    if (::lstat(nativePath.c_str(), &info) != 0)
        return errno == ENOENT;
    return S_ISSOCK(info.st_mode) && info.st_uid == ::geteuid();
}

bool MayWriteFolder(const std::string& nativeFolder)
{
    return !nativeFolder.empty() && ::access(nativeFolder.c_str(), W_OK | X_OK) == 0;
}

NewFileResult WriteNewFileDurably(const std::string& nativePath, std::string_view bytes,
                                  std::string& error)
{
    const int fd = ::open(nativePath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666); // the umask takes off what the user does not want
    if (fd < 0) {
        const int why = errno;
        error = "cannot create: " + SystemErrorText(why);
        return why == EEXIST ? NewFileResult::NameTaken : NewFileResult::Failed;
    }
    auto fail = [&](int why) {
        error = "cannot write: " + SystemErrorText(why);
        ::unlink(nativePath.c_str());
        return NewFileResult::Failed;
    };
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int why = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return fail(why);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int why = errno;
        ::close(fd);
        return fail(why);
    }
    // A delayed write error (network file systems) shows only here.
    if (::close(fd) != 0)
        return fail(errno);
    return NewFileResult::Written;
}

std::string SystemErrorText(int errorNumber)
{
    // The text is in the language of the user's locale, spelt in UTF-8.
    return Utf8ToCp1252(std::strerror(errorNumber));
}

std::string LocaleCodeset()
{
    const char* codeset = ::nl_langinfo(CODESET);
    return codeset != nullptr ? std::string(codeset) : std::string();
}
