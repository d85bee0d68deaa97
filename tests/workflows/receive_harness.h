// A receive run on virtual time: a window made of plain fields, the real
// protocol object and writers, and the analyser model behind a fake port.
#pragma once

#include "device/ttda.h"
#include "device/virtual_clock.h"
#include "tools/analyser/analyser_model.h"
#include "tools/analyser/fake_analyser_port.h"
#include "workflows/receive_view.h"
#include "workflows/receive_workflow.h"
#include "workflows/time_stamp.h"
#include "tests/support/temp_folder.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The window's designed message lists, as the user sees them.
inline std::vector<std::string> MainTexts()
{
    // Entries are looked up by position: MessageText hands them out by index and
    // MemoryOverflowText takes entry 17. A literal is split where an escape is followed by a
    // letter such as f or b, because a hex escape would otherwise take that letter in as a further
    // digit. The trailing blanks belong to the texts, and the tests compare them exactly.
    return {"Schnittstelle \xF6"
            "ffnen    ",
            "Datei                   ",
            "nicht vorhanden         ",
            "Me\xDF"
            "ger\xE4t vorbereiten    ",
            "Daten \xFC"
            "bertragen        ",
            "Fertig                  ",
            "Abbruch                 ",
            "\xDC"
            "bertragungsfehler      ",
            "Dateierstellungsfehler",
            "Warte auf Daten       ",
            "Datenempfang l\xE4uft                   ",
            "\xDC"
            "bertragungsfehler    ",
            "Keine Messdaten vorhanden!?",
            "Datenkonvertierung",
            "Empfangen",
            "Senden",
            "Fehler",
            "Speicher\xFC"
            "berlauf bei Datensatz",
            "Pr\xFC"
            "fe Velmor Quorix Ger\xE4te-Version"};
}

// Entry 1 is the text a send run shows in its box when the port cannot be opened.
inline std::vector<std::string> MsgdlgTexts()
{
    return {" nach ZIV 2000",
            "Fehler beim \xD6"
            "ffnen der Schnittstelle COM",
            "Fehler beim Initialisieren der Schnittstelle COM"};
}

// Read by position through MessageText. The tests see entry 0 logged after a good send, entry 2 in
// timeout logs and entry 5 in abort logs.
inline std::vector<std::string> TdaErrorTexts()
{
    return {"Keine Fehler",
            "Fehler: RS 232",
            "Fehler: Timeout",
            "Fehler: Komando",
            "Fehler: Pr\xFC"
            "fsumme",
            "Fehler: Abbruch"};
}

// 2024-03-15 14:03:20 local time.
inline long long BaseLocalMs()
{
    using namespace std::chrono;
    // sys_days counts whole days since 1970-01-01, so day is the date's day number. No time zone
    // is applied, and the result is used as local time as it stands.
    const long long day = sys_days{year{2024} / 3 / 15}.time_since_epoch().count();
    // Adds 14*3600 + 3*60 + 20 = 50600 seconds to that midnight and scales to milliseconds, so
    // LocalTimeMs reads 14:03:20 while the virtual clock is at 0.
    return (day * 86400 + 14 * 3600 + 3 * 60 + 20) * 1000;
}

class FakeReceiveView : public ReceiveView {
public:
    // PauseTicks and LocalTimeMs both dereference this pointer, so it has to be set before either
    // runs; the harness constructor sets it.
    VirtualClock* clock = nullptr;

    // TransferHost
    bool abortFlag = false;
    bool ziv2000Mode = true;
    // Stays -1 until SetProgressMax is called, so a test can tell "never set" apart from a maximum
    // of 0.
    int progressMax = -1;
    int progress = 0;
    std::vector<std::string> infos;
    std::vector<std::string> errors;

    // status display
    std::string status;
    std::vector<std::string> statusCalls; // every text written, changed or not
    std::string counter;
    std::vector<std::string> memoInfo;
    std::vector<std::string> memoDaten;
    bool abortTdaVisible = false;
    // Starts true, and elapsed starts as "unset", so a test can see whether a run hid the button
    // or wrote an elapsed time.
    bool okTdaVisible = true;
    std::string elapsed = "unset";
    bool progressAtMax = false;
    bool dataPageShown = false;
    int enableCalls = 0;
    int pauseCalls = 0;
    int processEventsCalls = 0;

    // shared state and settings
    int transferState = 0;
    int autoTarget = 0;
    bool otherTransfer = false;
    bool autoEnd = false;
    int port = 3;
    std::string destFile;
    bool maxBaudRate = false;
    bool semicolonBox = false;
    bool winChim = false;
    bool diagnoseOn = false;
    FormatControls controls;
    FormatSettings formats;

    // Every ProbePort call returns this value. The default reports success with no fault; failure
    // tests replace it before the click.
    PortProbe probe{true, PortFault::None, {}};
    std::vector<int> probedPorts;

    // hooks standing in for clicks and faults
    std::function<void()> onProcessEvents;
    // Runs after the text has been recorded, and also for unchanged text. A hook that throws
    // therefore leaves the text in statusCalls and memoInfo.
    std::function<void(const std::string&)> onStatus;
    std::function<void()> onAppendData;

    bool AbortFlag() const override { return abortFlag; }
    void SetAbortFlag(bool on) override { abortFlag = on; }
    bool Ziv2000Mode() const override { return ziv2000Mode; }
    void SetProgressMax(int n) override { progressMax = n; }
    // Mirrors the value into the counter text in decimal: SetProgress(5) leaves counter "5". A
    // later SetCounterText overwrites it.
    void SetProgress(int i) override
    {
        progress = i;
        counter = std::to_string(i);
    }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::string MemoryOverflowText() const override { return MainTexts()[17]; }

    // Like the window's status line: MemoInfo gets every change of the text.
    void SetStatus(const std::string& text) override
    {
        statusCalls.push_back(text);
        // Only a change is shown. Two writes of "Fertig" give two statusCalls entries but just one
        // memoInfo line.
        if (text != status) {
            status = text;
            memoInfo.push_back(text);
        }
        if (onStatus)
            onStatus(text);
    }
    std::string CounterText() const override { return counter; }
    void SetCounterText(const std::string& text) override { counter = text; }
    void ClearStatus() override
    {
        // Goes through SetStatus, so the empty text is recorded in statusCalls and reaches
        // onStatus as "".
        SetStatus("");
        counter.clear();
        progress = 0;
    }
    void ClearInfo() override { memoInfo.clear(); }
    void AddInfoLine(const std::string& line) override { memoInfo.push_back(line); }
    std::vector<std::string> InfoLines() const override { return memoInfo; }
    void ClearData() override { memoDaten.clear(); }
    void AppendData(const std::vector<std::string>& lines) override
    {
        if (onAppendData)
            onAppendData();
        memoDaten.insert(memoDaten.end(), lines.begin(), lines.end());
    }
    void SetAbortTdaVisible(bool visible) override { abortTdaVisible = visible; }
    void SetOkTdaVisible(bool visible) override { okTdaVisible = visible; }
    void SetElapsedText(const std::string& text) override { elapsed = text; }
    void SetProgressToMax() override { progressAtMax = true; }
    void ShowDataPage() override { dataPageShown = true; }
    void EnableMainWindow() override { ++enableCalls; }

    // TimerAuto ticks on whole seconds; the pause lets virtual time run to
    // the next one, handing on clicks scheduled meanwhile.
    void PauseTicks(int) override
    {
        ++pauseCalls;
        const bool before = abortFlag;
        // The next whole second strictly after now. At 6250 ms it is 7000, and at exactly 7000 it
        // is 8000, so every pause moves time forward.
        const long long next = (clock->NowMs() / 1000 + 1) * 1000;
        while (clock->NowMs() < next) {
            // Steps of at most 100 ms let actions scheduled on the clock run inside the pause:
            // 6250, 6350, ..., 6950, 7000.
            clock->AdvanceTo(std::min(clock->NowMs() + 100, next));
            // If a scheduled action flipped the abort flag, the pause ends at once and sets state
            // 5 instead of running on to the full second.
            if (abortFlag != before) {
                transferState = 5;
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

    int TransferState() const override { return transferState; }
    void SetTransferState(int state) override { transferState = state; }
    int AutoTarget() const override { return autoTarget; }
    void SetAutoTarget(int target) override { autoTarget = target; }
    bool OtherTransferRunning() const override { return otherTransfer; }

    bool AutoEnd() const override { return autoEnd; }
    int PortNumber() const override { return port; }
    std::string DestFile() const override { return destFile; }
    bool MaxBaudRate() const override { return maxBaudRate; }
    bool SemicolonBox() const override { return semicolonBox; }
    bool WinChim() const override { return winChim; }
    bool DiagnoseOn() const override { return diagnoseOn; }
    void SetDiagnoseOn(bool on) override { diagnoseOn = on; }
    FormatControls FormatControlsShown() const override { return controls; }
    FormatSettings CurrentFormatSettings() const override { return formats; }
    void SetFormatSettings(const FormatSettings& settings) override { formats = settings; }

    std::string MessageText(MessageList list, int index) const override
    {
        // Any list other than Main and Msgdlg selects the error texts. The chosen list is rebuilt
        // on each call.
        const std::vector<std::string> texts = list == MessageList::Main     ? MainTexts()
                                               : list == MessageList::Msgdlg ? MsgdlgTexts()
                                                                             : TdaErrorTexts();
        return index >= 0 && index < static_cast<int>(texts.size()) ? texts[index] : "";
    }

    // The fixed base plus the virtual time elapsed, so the stamps advance with the simulated run.
    long long LocalTimeMs() const override { return BaseLocalMs() + clock->NowMs(); }
    PortProbe ProbePort(int portNumber) override
    {
        // Recorded in call order before the result is returned, so a test sees every probe,
        // including failed ones.
        probedPorts.push_back(portNumber);
        return probe;
    }
};

// Members are destroyed in reverse order. flow goes before tda, which it uses. tda owns the port
// and the clock and goes before view and model, which they were built with. Reordering these
// members can leave references dangling.
struct ReceiveHarness {
    AnalyserModel model;
    FakeReceiveView view;
    // Non-owning. Both point into objects moved into tda and stay valid while tda lives.
    VirtualClock* clock = nullptr;
    FakeAnalyserPort* port = nullptr;
    std::unique_ptr<Ttda> tda;
    std::unique_ptr<ReceiveWorkflow> flow;
    TempFolder folder{"tranzor-flow"};

    ReceiveHarness()
    {
        // The raw pointer is taken before ownership moves into Ttda, since the unique_ptr is empty
        // after the move.
        auto c = std::make_unique<VirtualClock>();
        clock = c.get();
        view.clock = clock;
        // The port reads virtual time through the raw clock pointer, captured by value.
        auto p = std::make_unique<FakeAnalyserPort>(model, [c = clock] { return c->NowMs(); });
        port = p.get();
        // Captures the raw port pointer, which still reaches the port after p has been moved into
        // Ttda.
        clock->AddWakeSource([p = port] { return p->NextDueMs(); });
        tda = std::make_unique<Ttda>(std::move(p), std::move(c), view);
        flow = std::make_unique<ReceiveWorkflow>(view, *tda);
        // The output file lies in the temporary folder, so the log and diagnosis files looked up
        // next to it are found there too.
        view.destFile = folder.File("VOM.DAT");
    }

    std::string LogPath() const { return folder.File("TDAQUORIX.LOG"); }
    int CountOf(const std::string& command) const
    {
        const auto& log = model.CommandLog();
        // Counts exact matches only, so CountOf("W905") does not count "W90505".
        return static_cast<int>(std::count(log.begin(), log.end(), command));
    }
};
