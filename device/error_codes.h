// Protocol error codes of an analyser operation. Their texts are entries of
// the message catalog's protocol error list, indexed by the code.
#pragma once

enum ProtocolError : int {
    ErrorNone = 0,     // "error_no"
    ErrorRs232 = 1,    // "error_rs232": the port cannot be opened or configured
    ErrorTimeout = 2,  // "error_timeout": the analyser stopped answering mid-download
    ErrorCommand = 3,  // "error_command": command letter neither R nor W
    ErrorChecksum = 4, // "error_checksum": a download brought far more lines than announced
    ErrorCanceled = 5, // "error_canceled": the user asked to abort
};
