// Protocol error codes of the last analyser operation (Ttda::ErrorCode) and
// their German texts and identifiers. The texts are the defaults of the main
// window's translatable error list, which is indexed by the code.
#pragma once

#include <string>

enum ProtocolError : int {
    ErrorNone = 0,     // "error_no"
    ErrorRs232 = 1,    // "error_rs232": the port cannot be opened or configured
    ErrorTimeout = 2,  // "error_timeout": the analyser stopped answering mid-download
    ErrorCommand = 3,  // "error_command": command letter neither R nor W
    ErrorChecksum = 4, // "error_checksum": a download brought far more lines than announced
    ErrorCanceled = 5, // "error_canceled": AbortFlag was set
};

// "Keine Fehler", "Fehler: RS 232", ...; empty for an unknown code.
std::string ProtocolErrorText(int code);
// "error_no", "error_rs232", ...; empty for an unknown code.
std::string ProtocolErrorIdentifier(int code);
