// Download and upload of the analyser's store, the store counters, and the
// fast-mode switch around them.
#include "device/ttda.h"

#include "device/store_counters.h"

#include <algorithm>

namespace {

constexpr int kFastBaudRate = 115200;
constexpr int kNormalBaudRate = 9600;

} // namespace

void Ttda::FastModeOn(bool settle)
{
    serial_->WriteText("W90505\r");
    BaudRate = kFastBaudRate;
    if (settle)
        clock_->SleepMs(PortDelay);
    Connect();
}

void Ttda::FastModeOff()
{
    // A port that never opened at the normal speed has nothing to switch
    // back, and reopening it would only repeat the port's error box.
    if (!serial_->Active() && BaudRate == kNormalBaudRate)
        return;
    serial_->WriteText("W90502\r");
    BaudRate = kNormalBaudRate;
    Connect();
}

void Ttda::ReadCounters(const std::string& reply)
{
    const StoreCounters c = ParseStoreCounters(reply);
    RecordCount = c.recordCount;
    AnnouncedCount = c.announcedCount;
    CustomerCount = c.customerCount;
    MeasurementCount = c.measurementCount;
}

DownloadResult Ttda::ReceiveStore()
{
    RecordLines.clear();
    BeginOperation();
    HandshakeOnLink();
    bool storeEmpty = false;
    bool customerLineFailed = false;
    const auto download = [&] {
        if (FastMode)
            FastModeOn(true);
        Command('R', 0, {});
        FlushInput();
        if (error_ != ErrorNone)
            return;
        if (!host_.Ziv2000Mode())
            SendW910();
        if (error_ != ErrorNone)
            return;
        const std::string status = Command('R', 301, {});
        // A silent analyser is not an empty store (nor is one the user
        // stopped waiting for).
        const bool statusMissing = error_ == ErrorNone && LastReplyTimedOut;
        if (statusMissing && !host_.AbortRequested())
            error_ = ErrorTimeout;
        ReadCounters(status);
        host_.SetProgressMax(CustomerCount);
        RecordLines.push_back(status);
        if (error_ != ErrorNone || statusMissing)
            return;
        if (MeasurementCount == 0) {
            storeEmpty = true; // nothing to fetch: the workflow reports "no data"
            return;
        }
        // Counters that no analyser store can hold, or measurements without a
        // customer to file them under, are a corrupt reply: asking for them
        // would take years or write measurements under nobody.
        if (MeasurementCount < 0 || AnnouncedCount < 0 || RecordCount < 0 || CustomerCount <= 0 ||
            CustomerCount > kMaxStoreCustomers || MeasurementCount > kMaxStoreMeasurements ||
            AnnouncedCount > kMaxStoreLines || RecordCount > kMaxStoreLines) {
            error_ = ErrorChecksum;
            return;
        }
        // An analyser whose "X" never comes through (noise in front of it)
        // would keep the loop below going for ever: far more lines than its
        // counters announced end the download as corrupt.
        const long long lineLimit =
            2LL * (std::max(0, MeasurementCount) + std::max(0, AnnouncedCount)) + 100;
        long long measurementLines = 0;
        for (int i = 0; i < CustomerCount; ++i) {
            host_.SetProgress(i);
            if (host_.AbortRequested())
                return;
            const std::string customer = FetchCustomerLine(i);
            // Without its customer line the measurements that follow would be
            // filed under the customer before: the download ends.
            if (error_ == ErrorTimeout || (error_ == ErrorNone && LastReplyTimedOut))
                return; // missing for good, or the user aborted while it was awaited
            // A port failure: the customer line is still stored and one
            // "R303" still sent; the failed command's error then ends the
            // download.
            if (error_ != ErrorNone)
                customerLineFailed = true;
            else if (!customer.empty() && customer.front() == 'X') {
                // The analyser has no such customer although it counted it.
                error_ = ErrorChecksum;
                return;
            }
            RecordLines.push_back(customer);
            host_.SetProgress(i);
            // Measurement lines until "X". A lost or late reply would drop a
            // measurement or hand it to the next request, so one time-out
            // ends the download.
            for (;;) {
                const std::string line = Command('R', 303, {});
                if (error_ != ErrorNone)
                    return;
                if (LastReplyTimedOut) {
                    if (!host_.AbortRequested())
                        error_ = ErrorTimeout;
                    return;
                }
                if (!line.empty() && line.front() == 'X')
                    break;
                if (++measurementLines > lineLimit) {
                    error_ = ErrorChecksum;
                    return;
                }
                RecordLines.push_back(line);
                if (host_.AbortRequested())
                    return;
            }
        }
        Command('W', 307, {});
    };
    if (error_ == ErrorNone)
        download();
    if (FastMode)
        FastModeOff();
    // An abort is reported as such unless a port error came first; a store
    // with nothing in it ends the same way, though nobody raised the flag.
    if ((host_.AbortRequested() || storeEmpty) && error_ == ErrorNone)
        error_ = ErrorCanceled;
    DownloadResult result;
    static_cast<LinkResult&>(result) = Result();
    result.storeEmpty = storeEmpty;
    result.customerLineFailed = customerLineFailed;
    return result;
}

UploadResult Ttda::SendCustomers()
{
    BeginOperation();
    int memoryFullAt = -1;
    int firstUnconfirmed = -1;
    HandshakeOnLink();
    const auto upload = [this, &memoryFullAt, &firstUnconfirmed] {
        if (FastMode)
            FastModeOn(false);
        Command('R', 0, {});
        FlushInput();
        if (!host_.Ziv2000Mode())
            SendW910();
        if (error_ != ErrorNone)
            return;
        const int count = static_cast<int>(RecordLines.size());
        host_.SetProgressMax(count);
        Command('W', 304, {});
        if (error_ != ErrorNone)
            return;
        int silentReplies = 0;
        for (int i = 0; i < count; ++i) {
            host_.SetProgress(i);
            if (host_.AbortRequested())
                break;
            const std::string reply = Command('W', 305, RecordLines[i]);
            if (error_ != ErrorNone)
                return; // no W306
            if (reply == "X") {
                // Memory full: the lines from here on stay unsent.
                host_.ShowInfo(host_.Messages().Text(Msg::MemoryOverflow) + " " +
                               std::to_string(i));
                memoryFullAt = i;
                break;
            }
            // A single lost reply is let pass (the line is not sent twice:
            // the analyser may have stored it), but the result names it; an
            // analyser that has stopped answering has not stored the lines,
            // so the upload fails.
            if (LastReplyTimedOut && firstUnconfirmed < 0)
                firstUnconfirmed = i;
            if (AnalyserFellSilent(silentReplies))
                return;
        }
        Command('W', 306, {});
    };
    if (error_ == ErrorNone)
        upload();
    if (FastMode)
        FastModeOff();
    if (host_.AbortRequested() && error_ == ErrorNone)
        error_ = ErrorCanceled;
    UploadResult result;
    static_cast<LinkResult&>(result) = Result();
    result.memoryFullAt = memoryFullAt;
    result.firstUnconfirmed = firstUnconfirmed;
    return result;
}

std::string Ttda::FetchCustomerLine(int index)
{
    for (int attempt = 0;; ++attempt) {
        const std::string line = Command('R', 302, std::to_string(index));
        if (error_ != ErrorNone || host_.AbortRequested())
            return line;
        if (!LastReplyTimedOut) {
            // Each request that timed out may still be answered, late, with
            // the same line; those copies must not be read as measurements.
            DiscardLateReplies(attempt);
            return line;
        }
        if (attempt == kCustomerLineRetries) {
            error_ = ErrorTimeout;
            return line;
        }
        // A late reply to the first request must not be taken for the
        // answer to the next one: ask again only once the line is quiet.
        WaitForQuietLine();
    }
}

bool Ttda::AnalyserFellSilent(int& silentReplies)
{
    silentReplies = LastReplyTimedOut ? silentReplies + 1 : 0;
    if (silentReplies < kMaxSilentReplies)
        return false;
    error_ = ErrorTimeout;
    return true;
}

LinkResult Ttda::ReadStatus()
{
    BeginOperation();
    HandshakeOnLink();
    if (error_ != ErrorNone)
        return Result();
    Command('R', 0, {});
    FlushInput();
    if (error_ != ErrorNone)
        return Result();
    if (!host_.Ziv2000Mode())
        SendW910();
    if (error_ != ErrorNone)
        return Result();
    const std::string status = Command('R', 301, {});
    // Zeros from an analyser that never answered would read as an empty store.
    if (error_ == ErrorNone && LastReplyTimedOut && !host_.AbortRequested())
        error_ = ErrorTimeout;
    ReadCounters(status);
    return Result();
}
