// The protocol engine's sense of time: a 100 ms tick (Timer1), sleeps, and the
// wait for "whatever happens next". The program runs it on Qt's event loop
// (EventLoopClock); tests run it on virtual time (VirtualClock), so a 2 s
// reply time-out costs no real time.
#pragma once

#include <functional>

class ProtocolClock {
public:
    virtual ~ProtocolClock() = default;

    // Calls `onTick` every 100 ms from now on (replacing an earlier callback).
    virtual void StartTicks(std::function<void()> onTick) = 0;
    // Lets the ticks rest while nothing counts on them (no wait, no idle
    // close pending), so an idle program costs no wake-ups; a clock whose
    // ticks cost nothing may ignore this.
    virtual void SetTicking(bool /*on*/) {}
    // Blocks for `ms` milliseconds; ticks that fall due meanwhile are delivered.
    virtual void SleepMs(int ms) = 0;
    // Returns once `done` holds. It is asked first, then each time something
    // has happened (a tick, bytes arriving at the port, a click).
    virtual void WaitUntil(const std::function<bool()>& done) = 0;
};
