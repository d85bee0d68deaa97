// An analyser on the end of an in-process cable: a SerialPort whose bytes go
// to an AnalyserModel and whose replies arrive after a delay on the caller's
// clock (virtual time in the tests). Transport faults live here: a port that
// cannot be opened or configured, slow replies, a pulled cable, and a line
// whose baud rate does not match the analyser's (the bytes are then lost).
#pragma once

#include "serial/serial_port.h"
#include "tools/analyser/analyser_model.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class FakeAnalyserPort : public SerialPort {
public:
    FakeAnalyserPort(AnalyserModel& model, std::function<long long()> nowMs);

    // Transport behaviour.
    int replyDelayMs = 20;   // from the write to the first reply byte
    double byteTimeMs = 0.0; // spacing of the reply bytes; 0: all at once
    // The reply to one command comes `ms` later than replyDelayMs would have
    // it; the replies after it queue behind it, as on a real line.
    void DelayReply(CommandSelector command, int ms);
    bool failOpen = false;
    bool failApply = false;
    bool pulled = false; // cable out: nothing is delivered, writes are lost

    void Open() override;
    void ApplySettings() override;
    bool Active() const override { return active_; }
    bool Failed() const override { return failed_; }
    void SetDTR(bool on) override;
    void SetRTS(bool on) override;
    void WriteText(std::string_view bytes) override;
    int QueuedInput() override;
    int ReadBuffer(char* buffer, int count) override;
    void Close() override;
    bool LinkLost() const override { return active_ && pulled; }

    // Time at which the next byte becomes readable; empty when none is on its way.
    std::optional<long long> NextDueMs() const;

    // What went over the line, for the tests.
    const std::string& Written() const { return written_; }
    const std::vector<int>& OpenedBaudRates() const { return openedBaudRates_; }
    int OpenCount() const { return static_cast<int>(openedBaudRates_.size()); }
    int CloseCount() const { return closeCount_; }
    bool Dtr() const { return dtr_; }
    bool Rts() const { return rts_; }

private:
    struct Pending {
        long long dueMs;
        char byte;
    };
    struct ReplyDelay {
        CommandSelector command;
        int ms;
    };

    AnalyserModel& model_;
    std::function<long long()> now_;
    std::deque<Pending> incoming_;
    std::vector<ReplyDelay> replyDelays_;
    std::string written_;
    std::vector<int> openedBaudRates_;
    int closeCount_ = 0;
    bool open_ = false;
    bool active_ = false;
    bool failed_ = false;
    bool dtr_ = false;
    bool rts_ = false;
};
