#include "bench/soak/counting_clock.h"

CountingClock::CountingClock(EventLoopClock& inner) : inner_(inner) {}

void CountingClock::StartTicks(std::function<void()> onTick)
{
    ticking_ = true;
    sinceLastTick_.start();
    inner_.StartTicks([this, onTick = std::move(onTick)] {
        ++ticks;
        const long long gap = sinceLastTick_.restart();
        if (ticking_ && gap >= 250)
            lostTicks += gap / 100 - 1;
        longestGapMs = std::max(longestGapMs, gap);
        onTick();
    });
}

void CountingClock::SetTicking(bool on)
{
    // A rest is no lost tick: the count starts again when the timer does.
    if (on && !ticking_)
        sinceLastTick_.restart();
    ticking_ = on;
    inner_.SetTicking(on);
}
