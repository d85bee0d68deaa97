// Runs on virtual time: a window made of plain fields, the real protocol
// object, workflows and writers, and the analyser model behind a fake port.
#pragma once

#include "app/messages/default_messages.h"
#include "device/ttda.h"
#include "device/virtual_clock.h"
#include "platform/file_io.h"
#include "tests/support/temp_folder.h"
#include "tools/analyser/analyser_model.h"
#include "tools/analyser/fake_analyser_port.h"
#include "workflows/receive_workflow.h"
#include "workflows/send_workflow.h"
#include "workflows/session.h"
#include "workflows/time_stamp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// 2024-03-15 14:03:20 local time.
inline long long BaseLocalMs()
{
    using namespace std::chrono;
    // sys_days counts whole days since 1970-01-01; the count is scaled to seconds, 14:03:20 is
    // added and the result is turned into milliseconds, with no time zone applied.
    const long long day = sys_days{year{2024} / 3 / 15}.time_since_epoch().count();
    return (day * 86400 + 14 * 3600 + 3 * 60 + 20) * 1000;
}

// A window made of plain fields: what the session showed, and the boxes.
class FakeView : public SessionView {
public:
    // Both pointers must be set before PauseTicks or LocalTimeMs is called; LinkHarness sets them
    // in its constructor.
    VirtualClock* clock = nullptr;
    Session* session = nullptr;

    std::vector<std::string> infos;
    std::vector<std::string> errors;
    std::vector<std::string> statusCalls; // every status text shown
    std::vector<std::string> memoDaten;
    std::vector<std::string> logView; // MemoInfo
    bool abortTdaVisible = false;
    // The starting values, abort button hidden and OK shown, match an idle window.
    bool okTdaVisible = true;
    // "unset" lets a test tell whether ShowElapsed was ever called.
    std::string elapsed = "unset";
    int progressValue = 0;
    // A maximum of -1 means ShowProgress was never called, and ProgressAtMax then stays false
    // because it needs a maximum above zero.
    int progressMax = -1;
    bool dataPageShown = false;
    int enableCalls = 0;
    int frontCalls = 0;
    int pauseCalls = 0;
    int processEventsCalls = 0;

    // By default the probe succeeds; tests replace it to simulate port faults.
    PortProbe probe{true, PortFault::None, {}};
    std::vector<int> probedPorts;

    // hooks standing in for clicks and faults
    std::function<void()> onProcessEvents;
    std::function<void(const std::string&)> onStatus;
    std::function<void()> onAppendData;
    std::function<void(int value, int max)> onProgress;

    bool ProgressAtMax() const { return progressMax > 0 && progressValue == progressMax; }

    void ShowStatus(const std::string& text) override
    {
        // The text is recorded before the hook runs, so a hook that throws still leaves the text
        // in statusCalls.
        statusCalls.push_back(text);
        if (onStatus)
            onStatus(text);
    }
    // The counter is not stored here; tests read it from the session.
    void ShowCounter(const std::string&) override {}
    void ShowProgress(int value, int max) override
    {
        progressValue = value;
        progressMax = max;
        if (onProgress)
            onProgress(value, max);
    }
    void ShowLogLine(const std::string& line) override { logView.push_back(line); }
    void ClearLogView() override { logView.clear(); }
    void ClearData() override { memoDaten.clear(); }
    void AppendData(const std::vector<std::string>& lines) override
    {
        // The hook runs before the lines are appended, so a hook that throws leaves memoDaten
        // unchanged.
        if (onAppendData)
            onAppendData();
        memoDaten.insert(memoDaten.end(), lines.begin(), lines.end());
    }
    void ShowTransferButtons(bool abortVisible, bool okVisible) override
    {
        abortTdaVisible = abortVisible;
        okTdaVisible = okVisible;
    }
    void ShowElapsed(const std::string& text) override { elapsed = text; }
    void ShowDataPage() override { dataPageShown = true; }
    void EnableWindow() override { ++enableCalls; }
    void BringToFront() override { ++frontCalls; }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }

    // TimerAuto ticks on whole seconds; the pause lets virtual time run to
    // the next one, handing on clicks scheduled meanwhile.
    void PauseTicks(int) override
    {
        ++pauseCalls;
        // The flag is captured at the start, so only a change during the pause counts as an abort;
        // a flag that was already set does not end the pause.
        const bool before = session->abortFlag;
        // The pause ends at the next whole second: from 5250 ms it runs to 6000 ms, and from
        // exactly 6000 ms it runs to 7000 ms.
        const long long next = (clock->NowMs() / 1000 + 1) * 1000;
        while (clock->NowMs() < next) {
            // Steps of at most 100 ms, for example 5350, 5450 and so on up to 5950 and then 6000,
            // mean a flag set by a scheduled action is noticed within one step.
            clock->AdvanceTo(std::min(clock->NowMs() + 100, next));
            if (session->abortFlag != before) {
                // The run is marked Aborted and the pause ends at the step where the flag changed.
                session->transferState = TransferState::Aborted;
                return;
            }
        }
    }
    void ProcessEvents() override
    {
        ++processEventsCalls;
        if (onProcessEvents)
            onProcessEvents();
    }

    // Virtual time since the clock started is added to the fixed base, so the window clock reads
    // 2024-03-15 14:03:20 plus the elapsed virtual time.
    long long LocalTimeMs() const override { return BaseLocalMs() + clock->NowMs(); }
    PortProbe ProbePort(int portNumber) override
    {
        // Every probed port number is recorded, so tests can check whether a run probed at all,
        // and how often.
        probedPorts.push_back(portNumber);
        return probe;
    }
};

// The session, its view on virtual time, the protocol object and the
// analyser model behind a fake port: what every run of the tests stands on.
struct LinkHarness {
    AnalyserModel model;
    // Members are built in declaration order, so the model exists before the constructor body
    // builds the port on it, and the folder is ready before destFile is set.
    Session session{DefaultMessageCatalog()};
    FakeView view;
    // The clock and port pointers do not own anything; ownership passes to tda, so the pointers
    // stay valid as long as tda lives.
    VirtualClock* clock = nullptr;
    FakeAnalyserPort* port = nullptr;
    std::unique_ptr<Ttda> tda;
    TempFolder folder{"tranzor-flow"};

    LinkHarness()
    {
        // c owns the clock only until it is moved into Ttda.
        auto c = std::make_unique<VirtualClock>();
        clock = c.get();
        view.clock = clock;
        view.session = &session;
        session.AttachView(&view);
        session.portNumber = 3;
        session.ziv2000Mode = true;
        // The port reads the time through a lambda holding the raw clock pointer, not the
        // unique_ptr that is moved away later.
        auto p = std::make_unique<FakeAnalyserPort>(model, [c = clock] { return c->NowMs(); });
        port = p.get();
        // The clock is given the port's next due time as a wake source.
        clock->AddWakeSource([p = port] { return p->NextDueMs(); });
        // After this move, p and c are empty and only the raw pointers remain.
        tda = std::make_unique<Ttda>(std::move(p), std::move(c), session);
        session.options.destFile = folder.File("VOM.DAT");
    }

    std::string LogPath() const { return folder.File("TDAQUORIX.LOG"); }
    // Counts exact matches of the command in the model's command log.
    int CountOf(const std::string& command) const
    {
        const auto& log = model.CommandLog();
        return static_cast<int>(std::count(log.begin(), log.end(), command));
    }
};

struct ReceiveHarness : LinkHarness {
    // This default member initializer runs after the LinkHarness constructor, so session and tda
    // already exist.
    std::unique_ptr<ReceiveWorkflow> flow = std::make_unique<ReceiveWorkflow>(session, *tda);
};

struct SendHarness : LinkHarness {
    std::unique_ptr<SendWorkflow> flow = std::make_unique<SendWorkflow>(session, *tda);

    SendHarness()
    {
        session.options.sourceFile = folder.File("ZUM.DAT");
        // The shown source path is set equal to the real one.
        session.options.sourceFileShown = session.options.sourceFile;
    }

    void WriteCustomerFile(const std::string& bytes)
    {
        // Throwing makes a failed setup stop the test at once.
        if (!WriteFileAtomically(session.options.sourceFile, bytes))
            throw std::runtime_error("cannot write the customer file");
    }
};
