// The program's protocol clock with a count of its ticks: a tick that comes
// much later than its 100 ms (the event loop was held up) counts as lost.
#pragma once

#include "device/event_loop_clock.h"

#include <QElapsedTimer>

class CountingClock : public ProtocolClock {
public:
    explicit CountingClock(EventLoopClock& inner);

    void StartTicks(std::function<void()> onTick) override;
    void SetTicking(bool on) override;
    void SleepMs(int ms) override { inner_.SleepMs(ms); }
    void WaitUntil(const std::function<bool()>& done) override { inner_.WaitUntil(done); }

    long long ticks = 0;
    // Ticks that were due but did not come: a gap of 250 ms or more between
    // two ticks of a running timer counts the ticks it swallowed.
    long long lostTicks = 0;
    long long longestGapMs = 0;

private:
    EventLoopClock& inner_;
    QElapsedTimer sinceLastTick_;
    bool ticking_ = false;
};
