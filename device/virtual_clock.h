// A protocol clock on virtual time for tests and measurements: nothing ever
// sleeps; a wait jumps straight to the next due event (the next tick, or the
// next byte that a fake port announces through a wake source).
#pragma once

#include "device/protocol_clock.h"

#include <optional>
#include <vector>

class VirtualClock : public ProtocolClock {
public:
    // Tells when something outside the clock next happens (empty: nothing due).
    using WakeSource = std::function<std::optional<long long>()>;

    void StartTicks(std::function<void()> onTick) override;
    void SleepMs(int ms) override;
    void WaitUntil(const std::function<bool()>& done) override;
    // Jumps to the next due event and handles it; false when nothing could
    // ever happen.
    bool WaitForEvent();

    void AddWakeSource(WakeSource source);
    // Runs `fn` once when virtual time reaches `atMs` (a click in the middle
    // of a transfer, say); it counts as an event for WaitUntil.
    void At(long long atMs, std::function<void()> fn);

    long long NowMs() const { return now_; }
    int TickCount() const { return ticks_; }

    // Moves time forward to `t`, delivering ticks and scheduled actions on the way.
    void AdvanceTo(long long t);

private:
    struct Action {
        long long atMs;
        std::function<void()> fn;
    };

    std::function<void()> onTick_;
    std::vector<WakeSource> sources_;
    std::vector<Action> actions_;
    long long now_ = 0;
    long long nextTick_ = 100;
    int ticks_ = 0;
    bool inTick_ = false;
};
