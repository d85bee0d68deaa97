#include "device/virtual_clock.h"

#include <algorithm>
#include <limits>

void VirtualClock::StartTicks(std::function<void()> onTick)
{
    onTick_ = std::move(onTick);
    nextTick_ = now_ + 100;
}

void VirtualClock::AddWakeSource(WakeSource source)
{
    sources_.push_back(std::move(source));
}

void VirtualClock::At(long long atMs, std::function<void()> fn)
{
    actions_.push_back({atMs, std::move(fn)});
}

void VirtualClock::SleepMs(int ms)
{
    if (ms > 0)
        AdvanceTo(now_ + ms);
}

void VirtualClock::WaitUntil(const std::function<bool()>& done)
{
    while (!done()) {
        if (!WaitForEvent())
            return;
    }
}

bool VirtualClock::WaitForEvent()
{
    long long next = onTick_ ? nextTick_ : std::numeric_limits<long long>::max();
    for (const Action& a : actions_)
        next = std::min(next, a.atMs);
    for (const WakeSource& source : sources_) {
        if (const auto due = source())
            next = std::min(next, *due);
    }
    if (next == std::numeric_limits<long long>::max())
        return false; // nothing could ever happen
    // Something already pending (bytes queued) is handled at once, as a real
    // event loop returns at once when an event waits.
    AdvanceTo(std::max(next, now_));
    return true;
}

void VirtualClock::AdvanceTo(long long t)
{
    for (;;) {
        long long next = t;
        if (onTick_)
            next = std::min(next, nextTick_);
        auto action =
            std::min_element(actions_.begin(), actions_.end(),
                             [](const Action& a, const Action& b) { return a.atMs < b.atMs; });
        if (action != actions_.end())
            next = std::min(next, action->atMs);
        if (next > t)
            break;
        now_ = std::max(now_, next);
        if (action != actions_.end() && action->atMs <= now_ &&
            (!onTick_ || action->atMs < nextTick_)) {
            std::function<void()> fn = std::move(action->fn);
            actions_.erase(action);
            fn();
            continue;
        }
        if (onTick_ && nextTick_ <= now_) {
            nextTick_ += 100;
            // Like a QTimer, Timer1 does not fire again while its own handler
            // runs (a sleep inside it lets the tick pass).
            if (!inTick_) {
                ++ticks_;
                inTick_ = true;
                onTick_();
                inTick_ = false;
            }
            continue;
        }
        break;
    }
    now_ = std::max(now_, t);
}
