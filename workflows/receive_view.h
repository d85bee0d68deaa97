// What the receive run reads from and does to the main window. The window
// implements it (and, through TransferHost, serves the analyser operations
// with the abort flag, the progress bar and the message boxes); the tests
// implement it with plain fields on virtual time.
//
// All texts are CP1252 bytes.
#pragma once

#include "device/transfer_host.h"
#include "interchange/format_settings.h"
#include "serial/tserial.h"

#include <string>
#include <vector>

// The main window's translatable message lists.
enum class MessageList {
    Main,    // StrHolderMain: status texts of the transfers
    Msgdlg,  // StrHolderMsgdlg: dialog texts
    TdaError // StrHolderTDaError: protocol error texts, by error code
};

// Outcome of opening the analyser's port once and closing it again.
struct PortProbe {
    bool ok = false;
    PortFault fault = PortFault::None;
    std::string errorText; // the system's reason, for the log
};

class ReceiveView : public TransferHost {
public:
    // --- status display ------------------------------------------------------
    // EditMsg. The window appends every change of its text to MemoInfo.
    virtual void SetStatus(const std::string& text) = 0;
    // EditNr, the counter.
    virtual std::string CounterText() const = 0;
    virtual void SetCounterText(const std::string& text) = 0;
    // Empties EditMsg, EditNr and Progress.
    virtual void ClearStatus() = 0;
    // MemoInfo, the transfer log.
    virtual void ClearInfo() = 0;
    virtual void AddInfoLine(const std::string& line) = 0;
    virtual std::vector<std::string> InfoLines() const = 0;
    // MemoDaten, the raw record lines.
    virtual void ClearData() = 0;
    virtual void AppendData(const std::vector<std::string>& lines) = 0;
    // BtnAbbruchTDA and BtnOKTDA of the analyser page.
    virtual void SetAbortTdaVisible(bool visible) = 0;
    virtual void SetOkTdaVisible(bool visible) = 0;
    // StatusBarZeit, the elapsed time.
    virtual void SetElapsedText(const std::string& text) = 0;
    // Progress := its maximum.
    virtual void SetProgressToMax() = 0;
    // Makes TabDaten the active page.
    virtual void ShowDataPage() = 0;
    // Enables the main window again if something disabled it.
    virtual void EnableMainWindow() = 0;

    // --- waiting ---------------------------------------------------------------
    // Waits for the next TimerAuto tick while handling events; ends early when
    // AbortFlag changes, and then sets TransferState 5.
    virtual void PauseTicks(int n) = 0;
    // Handles pending events (clicks, repaints) without waiting.
    virtual void ProcessEvents() = 0;

    // --- shared state ------------------------------------------------------------
    virtual int TransferState() const = 0;
    virtual void SetTransferState(int state) = 0;
    virtual int AutoTarget() const = 0;
    virtual void SetAutoTarget(int target) = 0;
    // Another transfer (a send run, a store status read) holds the analyser.
    virtual bool OtherTransferRunning() const { return false; }

    // --- settings as the window shows them ----------------------------------------
    virtual bool AutoEnd() const = 0;         // cBAutoende
    virtual int PortNumber() const = 0;       // EditComport
    virtual std::string DestFile() const = 0; // EditDestfile
    virtual bool MaxBaudRate() const = 0;     // CBoxMaxBaut: download at 115200 baud
    virtual bool SemicolonBox() const = 0;    // CBoxSemikol
    virtual bool WinChim() const = 0;         // settings key WinChim
    virtual bool DiagnoseOn() const = 0;      // CBoxDiagnose
    virtual void SetDiagnoseOn(bool on) = 0;  // cleared when the diagnosis file fails
    virtual FormatControls FormatControlsShown() const = 0;
    // The process-wide format settings, kept between runs.
    virtual FormatSettings CurrentFormatSettings() const = 0;
    virtual void SetFormatSettings(const FormatSettings& settings) = 0;

    // --- texts ---------------------------------------------------------------------
    // Entry `index` of a message list; empty when the list has no such entry.
    virtual std::string MessageText(MessageList list, int index) const = 0;

    // --- the world outside -----------------------------------------------------------
    // Local wall-clock time in milliseconds since 1970-01-01 00:00 local time
    // (time stamps, elapsed time, the date of the ZIV header).
    virtual long long LocalTimeMs() const = 0;
    // Opens and closes the analyser's port once.
    virtual PortProbe ProbePort(int portNumber) = 0;
};
