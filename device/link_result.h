// What an operation of the analyser link reports: the protocol's error code
// and its text from the message catalog. Each operation starts from "no
// error"; nothing is carried over from the one before.
#pragma once

#include "device/error_codes.h"

#include <string>

struct LinkResult {
    int code = ErrorNone;
    std::string text; // the catalog's text for `code`

    bool ok() const { return code == ErrorNone; }
};

// A download: besides the error, whether there was nothing to fetch (error 5
// then, as after an abort), or a customer line failed (the customer was
// stored, the download then ended).
struct DownloadResult : LinkResult {
    bool storeEmpty = false;
    bool customerLineFailed = false;

    // Every customer and measurement arrived.
    bool Complete() const { return ok() && !storeEmpty; }
};

// An upload: besides the error, where the analyser's memory filled up (the
// lines from that index on were not sent; the upload itself ended normally),
// and the first line whose reply never came (the analyser may or may not
// have stored it).
struct UploadResult : LinkResult {
    int memoryFullAt = -1;     // index of the first line the analyser refused; -1: none
    int firstUnconfirmed = -1; // index of the first line left unanswered; -1: none

    bool MemoryFull() const { return memoryFullAt >= 0; }
    bool AllConfirmed() const { return firstUnconfirmed < 0; }
};
