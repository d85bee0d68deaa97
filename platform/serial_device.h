// What the serial port wrapper has to ask the system about a terminal device
// directly, beyond what the serial port library reports.
#pragma once

#include <string_view>

// True when the system refuses the user read and write access to the device
// (as opposed to the device merely being held by another program). `path` is
// the program's CP1252 text.
bool DeviceDeniesAccess(std::string_view path);

// True when the open terminal device `handle` has hung up (USB cable pulled,
// far end of a pseudo-terminal closed): such a device refuses even to report
// its settings.
bool TerminalHungUp(int handle);

// The number of bytes waiting in the driver for the open device `handle`;
// 0 when there are none or the system cannot tell.
int PendingInputBytes(int handle);

// Waits until every byte written to the open device `handle` has left it.
void DrainOutput(int handle);
