// The protocol engine as the program sets it up (real serial port, Timer1 on
// the Qt event loop, the default message texts), pointed at a simulator's
// pseudo-terminal; shared by the tests that drive it over tranzor-sim.
#pragma once

#include "app/messages/default_messages.h"
#include "device/event_loop_clock.h"
#include "device/transfer_host.h"
#include "device/ttda.h"
#include "serial/tserial.h"
#include "tests/support/sim_process.h"
#include "tools/analyser/analyser_model.h"

#include <memory>
#include <string>
#include <vector>

struct SimEngine {
    explicit SimEngine(const std::string& devicePath, int comNumber = 7)
    {
        auto port = std::make_unique<TSerial>();
        PointAt(*port, devicePath, comNumber);
        tda = std::make_unique<Ttda>(std::move(port), std::make_unique<EventLoopClock>(), host);
        tda->PortNumber = comNumber;
    }
    BasicTransferHost host{DefaultMessageCatalog()};
    std::unique_ptr<Ttda> tda;
};

// The lines a download brings after the status line: each customer line,
// then its measurement lines.
inline std::vector<std::string> StoreLines(const AnalyserStore& store)
{
    std::vector<std::string> lines;
    for (const AnalyserCustomer& c : store.customers) {
        lines.push_back(c.line);
        lines.insert(lines.end(), c.measurements.begin(), c.measurements.end());
    }
    return lines;
}
