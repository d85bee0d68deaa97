/*
 * Turns SIGTERM and SIGINT into single bytes on a non-blocking pipe, so the main loop can watch
 * the read end alongside its other descriptors. The first call to TerminationSignalDescriptor
 * installs the handlers. TakeTerminationSignals empties the pipe and returns the last signal
 * number seen, or 0 when none arrived.
 */
#include "platform/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

int writeEnd = -1;

void OnTerminationSignal(int signalNumber)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // A full pipe already holds a request; nothing else may be done here.
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
    errno = saved;
}

int InstallOnce()
{
    int fds[2];
    if (::pipe(fds) != 0)
        return -1;
    for (int fd : fds) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    writeEnd = fds[1];
    struct sigaction action {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes interrupted system calls in the rest of the program resume instead of
    // failing with EINTR.
    action.sa_flags = SA_RESTART;
    if (::sigaction(SIGTERM, &action, nullptr) != 0 || ::sigaction(SIGINT, &action, nullptr) != 0)
        return -1;
    return fds[0];
}

} // namespace

int TerminationSignalDescriptor()
{
    // A static local is initialised only once, so repeated calls share one pipe; the value is -1
    // when pipe or sigaction failed.
    static const int readEnd = InstallOnce();
    return readEnd;
}

int TakeTerminationSignals(int descriptor)
{
    int last = 0;
    unsigned char byte = 0;
    // Because the read end is non-blocking, the loop stops once the pipe is empty; a descriptor of
    // -1 reads nothing and gives 0.
    while (descriptor >= 0 && ::read(descriptor, &byte, 1) == 1)
        last = byte;
    return last;
}

// With SIGXFSZ ignored, a write beyond the file-size limit fails with an error instead of ending
// the process.
void IgnoreFileSizeSignal()
{
    ::signal(SIGXFSZ, SIG_IGN);
}
