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

bool Ttda::ReceiveStore()
{
    RecordLines.clear();
    ErrorCode = ErrorNone;
    Identify();
    const auto download = [this] {
        if (FastMode)
            FastModeOn(true);
        Command('R', 0, {});
        FlushInput();
        if (ErrorCode != ErrorNone)
            return;
        if (!host_.Ziv2000Mode())
            SendW910();
        if (ErrorCode != ErrorNone)
            return;
        const std::string status = Command('R', 301, {});
        ReadCounters(status);
        host_.SetProgressMax(CustomerCount);
        RecordLines.push_back(status);
        if (ErrorCode != ErrorNone)
            return;
        if (MeasurementCount <= 0) {
            host_.SetAbortFlag(true); // the workflow reports "no data"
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
            if (host_.AbortFlag())
                return;
            const std::string customer = Command('R', 302, std::to_string(i));
            if (ErrorCode != ErrorNone)
                host_.SetAbortFlag(true);
            RecordLines.push_back(customer);
            host_.SetProgress(i);
            // Measurement lines until "X". An analyser that falls silent
            // never sends the "X", so a run of time-outs ends the download.
            int silentReplies = 0;
            for (;;) {
                const std::string line = Command('R', 303, {});
                if (ErrorCode != ErrorNone)
                    return;
                if (!line.empty() && line.front() == 'X')
                    break;
                if (AnalyserFellSilent(silentReplies))
                    return;
                if (++measurementLines > lineLimit) {
                    ErrorCode = ErrorChecksum;
                    return;
                }
                RecordLines.push_back(line);
                if (host_.AbortFlag())
                    return;
            }
        }
        Command('W', 307, {});
    };
    if (ErrorCode == ErrorNone)
        download();
    if (FastMode)
        FastModeOff();
    // An abort is reported as such unless a port error came first: a cable
    // pulled at a customer line also raises the abort flag, and "Fehler:
    // Abbruch" would blame the user for it.
    if (host_.AbortFlag() && ErrorCode == ErrorNone)
        ErrorCode = ErrorCanceled;
    return ErrorCode == ErrorNone;
}

bool Ttda::SendCustomers()
{
    ErrorCode = ErrorNone;
    Identify();
    const auto upload = [this] {
        if (FastMode)
            FastModeOn(false);
        Command('R', 0, {});
        FlushInput();
        if (!host_.Ziv2000Mode())
            SendW910();
        if (ErrorCode != ErrorNone)
            return;
        const int count = static_cast<int>(RecordLines.size());
        host_.SetProgressMax(count);
        Command('W', 304, {});
        if (ErrorCode != ErrorNone)
            return;
        int silentReplies = 0;
        for (int i = 0; i < count; ++i) {
            host_.SetProgress(i);
            if (host_.AbortFlag())
                break;
            const std::string reply = Command('W', 305, RecordLines[i]);
            if (ErrorCode != ErrorNone)
                return; // no W306
            if (reply == "X") {
                // Memory full: the lines from here on stay unsent.
                host_.ShowInfo(host_.MemoryOverflowText() + " " + std::to_string(i));
                break;
            }
            // A single lost reply is let pass; an analyser that has stopped
            // answering has not stored the lines, so the upload fails.
            if (AnalyserFellSilent(silentReplies))
                return;
        }
        Command('W', 306, {});
    };
    if (ErrorCode == ErrorNone)
        upload();
    if (FastMode)
        FastModeOff();
    if (host_.AbortFlag() && ErrorCode == ErrorNone)
        ErrorCode = ErrorCanceled;
    return ErrorCode == ErrorNone;
}

bool Ttda::AnalyserFellSilent(int& silentReplies)
{
    silentReplies = LastReplyTimedOut ? silentReplies + 1 : 0;
    if (silentReplies < kMaxSilentReplies)
        return false;
    ErrorCode = ErrorTimeout;
    return true;
}

bool Ttda::ReadStatus()
{
    ErrorCode = ErrorNone;
    Identify();
    if (ErrorCode != ErrorNone)
        return false;
    Command('R', 0, {});
    FlushInput();
    if (ErrorCode != ErrorNone)
        return false;
    if (!host_.Ziv2000Mode())
        SendW910();
    if (ErrorCode != ErrorNone)
        return false;
    ReadCounters(Command('R', 301, {}));
    return ErrorCode == ErrorNone;
}
