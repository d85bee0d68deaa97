// "Daten vom Messgeraet": port check, version check, download of the
// analyser's store, conversion into the output file (ZIV 2000 or CSV), the
// transfer log beside it, and the automatic end. Runs over the session and
// its view; never reads a widget.
#pragma once

#include "device/ttda.h"
#include "workflows/session.h"

#include <string>

class ReceiveWorkflow {
public:
    // Both must outlive the workflow, and the session must have a view while
    // a run goes on; `tda` runs its operations with the session as its host.
    ReceiveWorkflow(Session& session, Ttda& tda);

    // The whole run. A click while any transfer runs is ignored (a click
    // arrives inside the run's own waits, too).
    void BtnVomClick();

    // Converts Ttda's RecordLines into the output file, with the run's status
    // texts; true when the output file was written.
    bool ConvertReceivedData();

    bool Running() const { return running_; }
    // Another transfer (a send run, a store status read) holds the analyser.
    bool otherTransferRunning = false;
    // Start and end of the last download (local time, ms).
    long long StartTime() const { return startTime_; }
    long long EndTime() const { return endTime_; }

    // Lines converted between two looks at the window during a conversion.
    static constexpr int kLinesPerEventPass = 256;

private:
    void RunSteps();
    SessionView& View() const { return *session_.View(); }
    void ReportDownloadFailure(const DownloadResult& result);
    void SaveLog();

    Session& session_;
    Ttda& tda_;
    bool running_ = false;
    bool logBegun_ = false; // the run has started its transfer log
    long long startTime_ = 0;
    long long endTime_ = 0;
};
