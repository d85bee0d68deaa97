// Single-instance guard: one running copy per program file name and user
// session. Runs before any window is created.
#pragma once

// Takes the instance lock named after the program file; when another live
// copy holds it, shows the locale's message (platform/locale_value.h) as a
// plain box and returns false (the caller then ends with exit code 0). Keeps
// the lock for the life of the process. Call after the QApplication exists,
// before any window.
bool EnforceSingleInstance();
