// A protocol object wired to an analyser model through a fake port, all on
// virtual time: waits cost nothing and time-outs are exact.
#pragma once

#include "app/messages/default_messages.h"
#include "device/ttda.h"
#include "device/virtual_clock.h"
#include "tools/analyser/analyser_model.h"
#include "tools/analyser/fake_analyser_port.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

struct ProtocolHarness {
    AnalyserModel model;
    BasicTransferHost host{DefaultMessageCatalog()};
    VirtualClock* clock = nullptr;
    FakeAnalyserPort* port = nullptr;
    std::unique_ptr<Ttda> tda;

    ProtocolHarness()
    {
        auto c = std::make_unique<VirtualClock>();
        clock = c.get();
        auto p = std::make_unique<FakeAnalyserPort>(model, [c = clock] { return c->NowMs(); });
        port = p.get();
        clock->AddWakeSource([p = port] { return p->NextDueMs(); });
        tda = std::make_unique<Ttda>(std::move(p), std::move(c), host);
        tda->PortNumber = 3;
    }

    const std::vector<std::string>& Commands() const { return model.CommandLog(); }
    int CountOf(const std::string& command) const
    {
        return static_cast<int>(std::count(Commands().begin(), Commands().end(), command));
    }
    bool Sent(const std::string& command) const { return CountOf(command) > 0; }
    // Commands from the first occurrence of `from` on.
    std::vector<std::string> CommandsFrom(const std::string& from) const
    {
        auto it = std::find(Commands().begin(), Commands().end(), from);
        return {it, Commands().end()};
    }
};

// Two customers with three and four measurement lines.
inline AnalyserStore TwoCustomerStore()
{
    AnalyserStore store;
    store.customers.push_back(
        {"1;KD0001;M\xFC"
         "ller;01;",
         {"2;2105031030;1;19.8;", "3;2105031045;;7.1;", "4;2105031100;3.1;"}});
    store.customers.push_back(
        {"1;KD0002;;02;", {"24;2106011200;2;", "2;;1;", "2;2106011300;1;", "24;2106011400;5;"}});
    return store;
}
