/*
 * Looks up protocol error codes in two parallel six-entry tables, one of display texts and one of
 * identifiers, both indexed by the ProtocolError value.
 */
#include "device/error_codes.h"

#include <array>

namespace {

constexpr std::array<const char*, 6> kTexts = {
    "Keine Fehler",
    "Fehler: RS 232",
    "Fehler: Timeout",
    "Fehler: Komando",
    "Fehler: Pr\xFC"
    "fsumme",
    "Fehler: Abbruch",
};

constexpr std::array<const char*, 6> kIdentifiers = {
    "error_no", "error_rs232", "error_timeout", "error_command", "error_checksum", "error_canceled",
};

} // namespace

std::string ProtocolErrorText(int code)
{
    // A code below 0 or above 5 gives an empty string, here and in ProtocolErrorIdentifier.
    return code >= 0 && code < static_cast<int>(kTexts.size()) ? kTexts[code] : "";
}

std::string ProtocolErrorIdentifier(int code)
{
    return code >= 0 && code < static_cast<int>(kIdentifiers.size()) ? kIdentifiers[code] : "";
}
