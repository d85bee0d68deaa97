#include "workflows/run_frame.h"

#include "workflows/session_log.h"
#include "workflows/time_stamp.h"

#include <exception>

std::string StampedText(const Session& session, const std::string& text)
{
    return Stamped(session.View()->LocalTimeMs(), text);
}

namespace {

void ReportRunFailure(Session& session, Ttda& tda, const std::string& what, bool logBegun)
{
    session.lastOutcome = RunOutcome::TransferError;
    try {
        tda.ClosePort();
        session.SetStatus(StampedText(session, session.Messages().Text(Msg::RunFailed, {what})));
        // Before the run began its log there is nothing of it to save; the
        // last transfer's log stays.
        if (logBegun)
            SaveSessionLog(session);
    } catch (...) {
    }
}

} // namespace

void RunGuarded(Session& session, Ttda& tda, const std::function<void()>& steps,
                const bool& logBegun)
{
    try {
        steps();
    } catch (const std::exception& e) {
        ReportRunFailure(session, tda, e.what(), logBegun);
    } catch (...) {
        ReportRunFailure(session, tda, "?", logBegun);
    }
    // Whatever happened, the port is let go and the program stays usable.
    try {
        tda.TraceSink = nullptr;
        tda.ClosePort();
        session.View()->EnableWindow();
    } catch (...) {
    }
}
