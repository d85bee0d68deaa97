/*
 * Forwards port and clock calls to the wrapped TSerial and EventLoopClock and adds timestamped
 * events to the shared Recorder for each write, each reply up to a CR, each tick and each finished
 * sleep.
 */
#include "bench/transfer/recording.h"

void RecordingPort::Open()
{
    // Settings made on the wrapper reach the inner port only here, when it opens.
    port_->PortNumber = PortNumber;
    port_->BaudRate = BaudRate;
    port_->KeepErrorBytes = KeepErrorBytes;
    port_->Open();
}

void RecordingPort::WriteText(std::string_view bytes)
{
    RunEvent e{RunEvent::Write, rec_.Now()};
    e.bytes = static_cast<int>(bytes.size());
    e.baud = BaudRate;
    e.text = std::string(bytes);
    rec_.Add(std::move(e));
    // A write starts a new reply count, so bytes of an unfinished reply are dropped.
    replyBytes_ = 0;
    port_->WriteText(bytes);
}

int RecordingPort::ReadBuffer(char* buffer, int count)
{
    const int n = port_->ReadBuffer(buffer, count);
    for (int i = 0; i < n; ++i) {
        ++replyBytes_;
        // One read may end several replies: "OK\rAB" records a 3-byte reply end and carries 2
        // bytes into the next.
        if (buffer[i] == '\r') {
            RunEvent e{RunEvent::ReplyEnd, rec_.Now()};
            e.bytes = replyBytes_;
            e.baud = BaudRate;
            rec_.Add(std::move(e));
            replyBytes_ = 0;
        }
    }
    return n;
}

void RecordingClock::StartTicks(std::function<void()> onTick)
{
    // The grid is anchored when ticks are started, not at the first tick.
    rec_.ticksStartedAt = rec_.Now();
    inner_.StartTicks([this, onTick = std::move(onTick)] {
        rec_.Add(RunEvent{RunEvent::Tick, rec_.Now()});
        onTick();
    });
}

void RecordingClock::SleepMs(int ms)
{
    inner_.SleepMs(ms);
    // Recorded after the inner sleep, so the event's time is the sleep's end.
    RunEvent e{RunEvent::Sleep, rec_.Now()};
    e.ms = ms;
    rec_.Add(std::move(e));
}
