/*
 * Small POSIX queries on a serial device: whether its path denies access, whether the line has
 * hung up, how many input bytes are waiting, and waiting for output to drain.
 */
#include "platform/serial_device.h"

#include "platform/native_path.h"

#include <cerrno>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

bool DeviceDeniesAccess(std::string_view path)
{
    const std::string native = NativePath(path);
    // Only EACCES counts as denial, so a missing device or any other failure gives false.
    return ::access(native.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

bool TerminalHungUp(int handle)
{
    termios settings{};
    return ::tcgetattr(handle, &settings) != 0;
}

int PendingInputBytes(int handle)
{
    int pending = 0;
    if (::ioctl(handle, FIONREAD, &pending) != 0 || pending < 0)
        return 0;
    return pending;
}

void DrainOutput(int handle)
{
    // tcdrain is retried only when a signal interrupts it; any other error ends the wait.
    while (::tcdrain(handle) != 0 && errno == EINTR) {
    }
}
