// What the transfers need of a window: showing what the session keeps
// (status line, counter, progress, log, data lines), a few page and button
// changes, the message boxes, and the waits. The main window implements it;
// the workflow tests implement it on virtual time. Texts are CP1252 bytes.
#pragma once

#include "serial/tserial.h"

#include <string>
#include <vector>

// Outcome of opening the analyser's port once and closing it again.
struct PortProbe {
    bool ok = false;
    PortFault fault = PortFault::None;
    std::string errorText; // the system's reason, for the log
};

class SessionView {
public:
    virtual ~SessionView() = default;

    // --- showing the session's status display -----------------------------
    virtual void ShowStatus(const std::string& text) = 0;  // EditMsg
    virtual void ShowCounter(const std::string& text) = 0; // EditNr
    virtual void ShowProgress(int value, int max) = 0;     // Progress
    virtual void ShowLogLine(const std::string& line) = 0; // appended to MemoInfo
    virtual void ClearLogView() = 0;

    // --- the transfer page ---------------------------------------------------
    // MemoDaten, the raw record lines.
    virtual void ClearData() = 0;
    virtual void AppendData(const std::vector<std::string>& lines) = 0;
    // BtnAbbruchTDA and BtnOKTDA of the analyser page.
    virtual void ShowTransferButtons(bool abortVisible, bool okVisible) = 0;
    // StatusBarZeit, the elapsed time.
    virtual void ShowElapsed(const std::string& text) = 0;
    virtual void ShowDataPage() = 0;
    // Enables the main window again if something disabled it.
    virtual void EnableWindow() = 0;
    // Raises the window above the others (a send run started by the office
    // software would otherwise run behind it).
    virtual void BringToFront() = 0;

    // --- boxes ---------------------------------------------------------------------
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;

    // --- waiting and the world outside ---------------------------------------------
    // Waits for the next TimerAuto tick while handling events; ends early when
    // the abort flag changes, and then the transfer state is Aborted.
    virtual void PauseTicks(int n) = 0;
    // Handles pending events (clicks, repaints) without waiting.
    virtual void ProcessEvents() = 0;
    // Local wall-clock time in milliseconds since 1970-01-01 00:00 local time.
    virtual long long LocalTimeMs() const = 0;
    // Opens and closes the analyser's port once.
    virtual PortProbe ProbePort(int portNumber) = 0;
};
