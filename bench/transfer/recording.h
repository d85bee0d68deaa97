// Port and clock wrappers that note what the engine does and when, so a run
// can be held against the protocol's floor afterwards.
#pragma once

#include "device/event_loop_clock.h"
#include "device/protocol_clock.h"
#include "serial/serial_port.h"
#include "serial/tserial.h"

#include <QElapsedTimer>

#include <memory>
#include <string>
#include <vector>

struct RunEvent {
    enum Kind { Tick, Sleep, Write, ReplyEnd };
    RunEvent(Kind k, double t) : kind(k), at(t) {}
    Kind kind;
    double at;        // ms since the recorder started (end of a sleep)
    double ms = 0;    // Sleep: length asked for
    int bytes = 0;    // Write: bytes written; ReplyEnd: bytes of the reply, CR included
    int baud = 0;     // line speed at the time
    std::string text; // Write: the text
};

class Recorder {
public:
    Recorder() { clock_.start(); }
    double Now() const { return clock_.nsecsElapsed() / 1e6; }
    void Add(RunEvent e) { events.push_back(std::move(e)); }
    std::vector<RunEvent> events;
    double ticksStartedAt = 0; // the tick grid: ticks fall at this + k * 100 ms

private:
    QElapsedTimer clock_;
};

class RecordingPort : public SerialPort {
public:
    RecordingPort(std::unique_ptr<TSerial> port, Recorder& recorder)
        : port_(std::move(port)), rec_(recorder)
    {
    }
    TSerial& Inner() { return *port_; }

    void Open() override;
    void ApplySettings() override { port_->ApplySettings(); }
    bool Active() const override { return port_->Active(); }
    bool Failed() const override { return port_->Failed(); }
    void SetDTR(bool on) override { port_->SetDTR(on); }
    void SetRTS(bool on) override { port_->SetRTS(on); }
    void WriteText(std::string_view bytes) override;
    int QueuedInput() override { return port_->QueuedInput(); }
    int ReadBuffer(char* buffer, int count) override;
    void Close() override { port_->Close(); }

private:
    std::unique_ptr<TSerial> port_;
    Recorder& rec_;
    int replyBytes_ = 0;
};

class RecordingClock : public ProtocolClock {
public:
    explicit RecordingClock(Recorder& recorder) : rec_(recorder) {}
    void StartTicks(std::function<void()> onTick) override;
    void SleepMs(int ms) override;
    void WaitUntil(const std::function<bool()>& done) override { inner_.WaitUntil(done); }

private:
    EventLoopClock inner_;
    Recorder& rec_;
};
