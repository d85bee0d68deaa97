// A request to end the program from outside (SIGTERM at a desktop logout,
// SIGINT from Ctrl+C) turned into something an event loop can watch: a file
// descriptor that becomes readable. The handlers only write a byte to a pipe,
// so the program ends a transfer cleanly instead of dying in the middle.
#pragma once

// Installs the handlers once; the descriptor to watch, or -1 when the system
// refused.
int TerminationSignalDescriptor();
// Takes the pending requests off the descriptor; the last signal number, or 0.
int TakeTerminationSignals(int descriptor);

// A write beyond a file-size limit (a quota, ulimit -f) fails with an error
// the program reports, instead of the signal that would kill it unreported.
void IgnoreFileSizeSignal();
