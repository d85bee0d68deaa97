/*
 * Replays a recorded run's events to compute the protocol's floor and to check the tick grid. A
 * floor clock advances through sleeps, wire times and waits for the next tick, while the run's own
 * timestamps count how many ticks passed before each drained command.
 */
#include "bench/transfer/floor.h"

#include <cmath>

bool IsDirectWrite(const RunEvent& e)
{
    return e.kind == RunEvent::Write && (e.text == "W90505\r" || e.text == "W90502\r");
}

double WireMs(int bytes, int baud)
{
    // At 10 bits a byte, 12 bytes at 9600 baud take 120000 / 9600 = 12.5 ms; a baud of 0 gives 0.
    return baud > 0 ? bytes * 10.0 * 1000.0 / baud : 0.0;
}

FloorReport ComputeFloor(const std::vector<RunEvent>& events, double ticksStartedAt, double from,
                         double to)
{
    FloorReport r;
    auto nextTick = [&](double t) {
        // The first grid tick strictly after t: with the grid at 0, t = 230 gives 300 and t = 300
        // gives 400.
        return ticksStartedAt + 100.0 * (std::floor((t - ticksStartedAt) / 100.0) + 1);
    };
    double t = from;       // the floor's clock
    double lastEnd = from; // the run's clock: when the previous step ended
    double previousTick = -1;
    std::vector<double> ticks;
    for (const RunEvent& e : events) {
        if (e.at < from || e.at > to)
            continue;
        switch (e.kind) {
        case RunEvent::Tick:
            if (previousTick >= 0) {
                const double gap = e.at - previousTick;
                // The deviation from 100 ms counts both ways: gaps of 80 and 120 ms both count as
                // 20.
                r.worstTickInterval = std::max(r.worstTickInterval, std::abs(gap - 100));
                if (gap < 50 || gap > 150)
                    ++r.tickGaps;
            }
            previousTick = e.at;
            ticks.push_back(e.at);
            break;
        case RunEvent::Sleep:
            t += e.ms;
            lastEnd = e.at;
            break;
        case RunEvent::Write:
            if (IsDirectWrite(e)) {
                ++r.directWrites;
                t += WireMs(e.bytes, e.baud);
            } else {
                ++r.commands;
                t = nextTick(t) + WireMs(e.bytes, e.baud);
                int passed = 0;
                for (double tick : ticks)
                    passed += tick > lastEnd && tick <= e.at;
                if (passed == 0)
                    ++r.earlyCommands;
                if (passed >= 2)
                    ++r.lateCommands;
            }
            lastEnd = e.at;
            break;
        case RunEvent::ReplyEnd:
            t += WireMs(e.bytes, e.baud);
            lastEnd = e.at;
            break;
        }
    }
    r.floorMs = t - from;
    return r;
}
