// The protocol's floor for a recorded run: every command goes out at the
// first 100 ms tick after the previous step ended (the drain), command and
// reply take their bytes' time on the wire (10 bits a byte), sleeps take
// their length; the fast-mode texts are written without a drain.
#pragma once

#include "bench/transfer/recording.h"

#include <vector>

struct FloorReport {
    double floorMs = 0;    // from `from` to the end of the last event
    int commands = 0;      // drained writes
    int directWrites = 0;  // writes without a drain (fast-mode switches)
    int lateCommands = 0;  // sent after the second tick or later (a tick lost)
    int earlyCommands = 0; // sent without a tick in between (a tick doubled)
    int tickGaps = 0;      // intervals between ticks outside 50..150 ms
    double worstTickInterval = 0;
};

bool IsDirectWrite(const RunEvent& e);
double WireMs(int bytes, int baud);
FloorReport ComputeFloor(const std::vector<RunEvent>& events, double ticksStartedAt, double from,
                         double to);
