// Single-instance guard: one running copy per program file name and user
// session. Runs before any window is created.
#pragma once

#include <string>
#include <string_view>

// The message shown to a second copy for a Windows-style locale value
// ("00000407" -> the German text, ...). CP1252 bytes.
std::string SecondInstanceMessage(const std::string& localeValue);

// The Windows-style locale value ("00000407") derived from the POSIX locale
// (LC_ALL, LC_MESSAGES, LANG); empty when unknown.
std::string LocaleValueFromEnvironment();
// The same for one POSIX locale name ("de_DE.UTF-8", "en_GB", "C").
std::string LocaleValueFromLocaleName(std::string_view posixLocale);

// Takes the instance lock named after the program file; when another live
// copy holds it, shows the locale's message as a plain box and returns false
// (the caller then ends with exit code 0). Keeps the lock for the life of the
// process. Call after the QApplication exists, before any window.
bool EnforceSingleInstance();
