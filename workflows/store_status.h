// The store status query of the service page: the analyser's four store
// counters and how the query ended, as report lines in the log view.
#pragma once

#include "device/store_counters.h"
#include "device/ttda.h"
#include "text/message_catalog.h"
#include "workflows/session.h"

#include <string>
#include <vector>

// The report: the four counter lines when the counters were read, then the
// time stamp of `localMs` + " OK", or + " Fehler " + the error code.
std::vector<std::string> StoreStatusLines(const MessageCatalog& messages,
                                          const StoreCounters* counters, int errorCode,
                                          long long localMs);

class StoreStatusQuery {
public:
    // Both must outlive the query; the session must have a view while it runs.
    StoreStatusQuery(Session& session, Ttda& tda);

    // Reads the counters (always at 9600 baud) and puts the report into the
    // cleared log view. The port stays open for the link's idle close.
    void BtnStatusClick();
    bool Running() const { return running_; }

private:
    Session& session_;
    Ttda& tda_;
    bool running_ = false;
};
