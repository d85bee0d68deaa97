// The state of one running program that the transfers share: port, output
// form, automatic run, abort, transfer state, format settings, the flags of
// the settings page, and the status display with its log. main() owns it;
// the workflows read and change it here, the window shows it and writes the
// user's choices into it. Texts are CP1252 bytes.
#pragma once

#include "device/transfer_host.h"
#include "interchange/format_settings.h"
#include "serial/port_discovery.h"
#include "serial/port_map.h"
#include "text/message_catalog.h"
#include "workflows/session_view.h"
#include "workflows/transfer_states.h"

#include <memory>
#include <string>
#include <vector>

// What the settings and transfer pages show, kept in step by the window.
struct RunOptions {
    bool autoEnd = false;      // cBAutoende: close the program after a transfer
    bool maxBaudRate = false;  // CBoxMaxBaut: download at 115200 baud
    bool semicolonBox = false; // CBoxSemikol
    bool fuelAsName = false;   // CBoxBrenninName: a send run takes the fuel text as the name
    FormatControls formatControls;
    std::string destFile;   // EditDestfile: the file a receive run writes
    std::string sourceFile; // EditFilename: the file a send run reads
    // EditFilename as it reads: a switch's file name shows upper-cased while
    // the run reads the file the caller named.
    std::string sourceFileShown;
};

class Session : public TransferHost {
public:
    explicit Session(MessageCatalog messages = {});

    // The view that shows the session; null: nothing is shown.
    void AttachView(SessionView* view) { view_ = view; }
    SessionView* View() const { return view_; }

    MessageCatalog& Catalog() { return messages_; }
    const MessageCatalog& Messages() const override { return messages_; }
    const std::string& Text(Msg id) const { return messages_.Text(id); }

    // --- state -------------------------------------------------------------------
    std::string programDir; // with trailing separator
    int portNumber = 0;     // COM number of the analyser
    int portDelay = 0;      // settings key TDATIME, ms before each port open
    PortMap portMap;        // COM number -> device
    // Where the serial devices come from; tests put a list of their own here.
    std::shared_ptr<const PortDiscovery> portDiscovery = std::make_shared<SystemPortDiscovery>();
    bool ziv2000Mode = false;
    AutoTarget autoTarget = AutoTarget::None;
    bool abortFlag = false;
    TransferState transferState = TransferState::Idle;
    FormatSettings formatSettings; // kept from one run to the next
    RunOptions options;

    // How the last transfer ended; a switch asked for an unattended run.
    RunOutcome lastOutcome = RunOutcome::None;
    bool runRequestedBySwitch = false;
    // The status the program ends with: the last transfer's, and for an
    // unattended run that never got to its end, "aborted".
    int ExitStatus() const;

    bool disclaimAccepted = false; // settings key Disclaim
    bool configModified = false;   // a setting changed since the last load or save
    bool diagnoseOn = false;       // write a diagnosis file
    bool winChim = false;          // settings key WinChim

    // --- status display ------------------------------------------------------------
    // The status line; every change of its text is also a log line.
    void SetStatus(const std::string& text);
    const std::string& Status() const { return status_; }
    void SetCounter(const std::string& text);
    const std::string& Counter() const { return counter_; }
    // Empties status line and counter, progress to 0.
    void ClearStatus();
    // Progress at its maximum, counter untouched.
    void FillProgress();
    // Progress one step on (at most to its maximum), counter untouched.
    void AdvanceProgress();
    int Progress() const { return progress_; }
    int ProgressMax() const { return progressMax_; }
    // The log: every status text since the program started (or the last
    // ClearLog), saved as the transfer log.
    void ClearLog();
    void AddLogLine(const std::string& line);
    const std::vector<std::string>& LogLines() const { return log_; }

    // --- what the analyser operations use ---------------------------------------------
    bool AbortRequested() const override { return abortFlag; }
    bool Ziv2000Mode() const override { return ziv2000Mode; }
    void SetProgressMax(int n) override;
    void SetProgress(int i) override;
    void ShowInfo(const std::string& text) override;
    void ShowError(const std::string& text) override;

private:
    MessageCatalog messages_;
    SessionView* view_ = nullptr;
    std::string status_;
    std::string counter_;
    int progress_ = 0;
    int progressMax_ = 100;
    std::vector<std::string> log_;
};
