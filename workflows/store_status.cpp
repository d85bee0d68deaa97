/*
 * Builds the store status report and runs the query that fills it. The query reads the analyser's
 * counters through the link, turns a thrown error into an RS232 error code with the port closed,
 * and shows the report only in the view's log display, not in the session's log. A running flag
 * ignores clicks that arrive while the query's own waits handle events.
 */
#include "workflows/store_status.h"

#include "workflows/time_stamp.h"

#include <QScopeGuard>

#include <exception>
#include <optional>

std::vector<std::string> StoreStatusLines(const MessageCatalog& messages,
                                          const StoreCounters* counters, int errorCode,
                                          long long localMs)
{
    std::vector<std::string> lines;
    if (counters != nullptr) {
        lines.push_back(messages.Text(Msg::StatusRecords) + std::to_string(counters->recordCount));
        lines.push_back(messages.Text(Msg::StatusAnnounced) +
                        std::to_string(counters->announcedCount));
        lines.push_back(messages.Text(Msg::StatusCustomers) +
                        std::to_string(counters->customerCount));
        lines.push_back(messages.Text(Msg::StatusMeasurements) +
                        std::to_string(counters->measurementCount));
    }
    // With error code 3 the last line reads, for example, "14:03:27 " + the error word + " 3";
    // with no error it ends in "OK".
    lines.push_back(Stamped(localMs, errorCode != ErrorNone ? messages.Text(Msg::ErrorWord) + " " +
                                                                  std::to_string(errorCode)
                                                            : std::string("OK")));
    return lines;
}

StoreStatusQuery::StoreStatusQuery(Session& session, Ttda& tda) : session_(session), tda_(tda) {}

void StoreStatusQuery::BtnStatusClick()
{
    if (running_)
        return; // a click inside the query's own waits
    running_ = true;
    // Resets the running flag on every return from the click.
    const auto done = qScopeGuard([this] { running_ = false; });
    // The session must have a view here; a null view is dereferenced.
    SessionView& view = *session_.View();
    tda_.FastMode = session_.options.maxBaudRate;
    // Only the displayed log is cleared; the session's log lines stay as they were.
    view.ClearLogView();
    int errorCode = ErrorNone;
    std::optional<StoreCounters> counters;
    // Reports the exception text, sets the RS232 error code and closes the port.
    const auto failed = [&](const std::string& what) {
        view.ShowLogLine(session_.Messages().Text(Msg::RunFailed, {what}));
        errorCode = ErrorRs232;
        tda_.ClosePort();
    };
    try {
        const LinkResult result = tda_.ReadStatus();
        errorCode = result.code;
        // Counters are kept only for a successful read, so a failed read reports just the stamped
        // error line.
        if (result.ok())
            counters = StoreCounters{tda_.RecordCount, tda_.AnnouncedCount, tda_.CustomerCount,
                                     tda_.MeasurementCount};
    } catch (const std::exception& e) {
        failed(e.what());
    } catch (...) {
        failed("?");
    }
    for (const std::string& line : StoreStatusLines(
             session_.Messages(), counters ? &*counters : nullptr, errorCode, view.LocalTimeMs()))
        view.ShowLogLine(line);
    // The window is enabled again only after an error.
    if (errorCode != ErrorNone)
        view.EnableWindow();
}
