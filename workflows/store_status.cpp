#include "workflows/store_status.h"

#include "workflows/time_stamp.h"

#include <exception>
#include <optional>

std::vector<std::string> StoreStatusLines(const MessageCatalog& messages,
                                          const StoreCounters* counters, int errorCode,
                                          const std::string& timeStamp)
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
    lines.push_back(errorCode != ErrorNone ? timeStamp + " " + messages.Text(Msg::ErrorWord) + " " +
                                                 std::to_string(errorCode)
                                           : timeStamp + " OK");
    return lines;
}

StoreStatusQuery::StoreStatusQuery(Session& session, Ttda& tda) : session_(session), tda_(tda) {}

void StoreStatusQuery::BtnStatusClick()
{
    if (running_)
        return; // a click inside the query's own waits
    running_ = true;
    SessionView& view = *session_.View();
    tda_.FastMode = session_.options.maxBaudRate;
    view.ClearLogView();
    int errorCode = ErrorNone;
    std::optional<StoreCounters> counters;
    try {
        const LinkResult result = tda_.ReadStatus();
        errorCode = result.code;
        if (result.ok())
            counters = StoreCounters{tda_.RecordCount, tda_.AnnouncedCount, tda_.CustomerCount,
                                     tda_.MeasurementCount};
    } catch (const std::exception& e) {
        view.ShowLogLine(session_.Messages().Text(Msg::RunFailed, {e.what()}));
        errorCode = ErrorRs232;
    }
    const std::string stamp = LongTimeText(view.LocalTimeMs());
    for (const std::string& line :
         StoreStatusLines(session_.Messages(), counters ? &*counters : nullptr, errorCode, stamp))
        view.ShowLogLine(line);
    if (errorCode != ErrorNone)
        view.EnableWindow();
    running_ = false;
}
