/*
 * Simulates a serial line to an AnalyserModel for tests. Open and ApplySettings bring the port up
 * in two steps, and either step can be made to fail through failOpen or failApply. Each write is
 * recorded, and it reaches the model only while the cable is in and the baud rate matches. The
 * model's replies are then queued byte by byte, each with a due time on the injected clock.
 * QueuedInput and ReadBuffer hand out only bytes whose time has come, NextDueMs tells a test how
 * far to advance the clock, and Close drops the queue.
 */
#include "tools/analyser/fake_analyser_port.h"

#include <algorithm>
#include <cmath>
#include <utility>

FakeAnalyserPort::FakeAnalyserPort(AnalyserModel& model, std::function<long long()> nowMs)
    : model_(model), now_(std::move(nowMs))
{
}

void FakeAnalyserPort::Open()
{
    failed_ = false;
    // Opening a port that is already active fails, as does a forced failure. failed_ is reset
    // first so that each call reports only its own outcome.
    if (active_ || failOpen) {
        failed_ = true;
        return;
    }
    open_ = true;
}

void FakeAnalyserPort::ApplySettings()
{
    // Settings can be applied only after a successful Open. Each success records the baud rate, so
    // OpenCount counts configured opens, and each starts with DTR and RTS low.
    failed_ = !open_ || failApply;
    if (failed_)
        return;
    active_ = true;
    dtr_ = rts_ = false;
    openedBaudRates_.push_back(BaudRate);
}

void FakeAnalyserPort::SetDTR(bool on)
{
    if (active_)
        dtr_ = on;
}

void FakeAnalyserPort::SetRTS(bool on)
{
    if (active_)
        rts_ = on;
}

void FakeAnalyserPort::WriteText(std::string_view bytes)
{
    if (!active_)
        return;
    written_.append(bytes);
    // Bytes sent at the wrong speed are noise to the analyser.
    if (pulled || BaudRate != model_.BaudRate())
        return;
    for (const AnalyserExchange& e : model_.ReceiveCommands(bytes)) {
        long long extra = 0;
        for (const ReplyDelay& d : replyDelays_)
            if (d.command.Matches(e.command, e.occurrence))
                extra += d.ms;
        // Example: now is 1000, replyDelayMs is 20, a matching DelayReply adds 50, byteTimeMs is
        // 0.5 and the reply is "AB". The bytes are due at 1070 and 1071, since 1070.5 rounds half
        // away from zero.
        double due = static_cast<double>(now_() + replyDelayMs + extra);
        // A reply queues behind the bytes already on their way, so incoming_ stays sorted by due
        // time; QueuedInput depends on that order.
        if (!incoming_.empty())
            due = std::max(due, static_cast<double>(incoming_.back().dueMs) + byteTimeMs);
        for (char c : e.reply) {
            incoming_.push_back({static_cast<long long>(std::llround(due)), c});
            due += byteTimeMs;
        }
    }
}

void FakeAnalyserPort::DelayReply(CommandSelector command, int ms)
{
    replyDelays_.push_back({std::move(command), ms});
}

int FakeAnalyserPort::QueuedInput()
{
    if (!active_ || pulled)
        return 0;
    const long long now = now_();
    int n = 0;
    for (const Pending& p : incoming_) {
        // Stops at the first byte that is not yet due; because the queue is in due order, the
        // bytes after it are not due either.
        if (p.dueMs > now)
            break;
        ++n;
    }
    return n;
}

int FakeAnalyserPort::ReadBuffer(char* buffer, int count)
{
    // Reads at most the bytes that are due, so a pulled cable or an inactive port yields 0.
    const int n = std::min(count, QueuedInput());
    for (int i = 0; i < n; ++i) {
        buffer[i] = incoming_.front().byte;
        incoming_.pop_front();
    }
    return n;
}

void FakeAnalyserPort::Close()
{
    if (!active_)
        return;
    active_ = false;
    open_ = false;
    dtr_ = rts_ = false;
    incoming_.clear(); // what the driver had queued is gone with the handle
    ++closeCount_;
}

std::optional<long long> FakeAnalyserPort::NextDueMs() const
{
    if (!active_ || pulled || incoming_.empty())
        return std::nullopt;
    // The front byte is the earliest due, because the queue is kept in due order.
    return incoming_.front().dueMs;
}
