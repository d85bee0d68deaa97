// The user's Windows-style "Locale" value, derived from the POSIX locale, and
// the one text chosen by it before any language file is loaded.
#pragma once

#include <string>
#include <string_view>

// The Windows-style locale value ("00000407") derived from the POSIX locale
// (LC_ALL, LC_MESSAGES, LANG); empty when unknown.
std::string LocaleValueFromEnvironment();
// The same for one POSIX locale name ("de_DE.UTF-8", "en_GB", "C").
std::string LocaleValueFromLocaleName(std::string_view posixLocale);

// The message shown to a second copy for a Windows-style locale value
// ("00000407" -> the German text, ...). CP1252 bytes.
std::string SecondInstanceMessage(const std::string& localeValue);
