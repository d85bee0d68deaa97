// "Daten zum Messgeraet schicken": port check, version check, reading the
// customer file the office software wrote (ZIV 2000 code lines, ZIV 1993
// columns or delimited text), the upload of its customers, the diagnosis
// file, the transfer log and the automatic end. Runs over the session and
// its view; never reads a widget.
#pragma once

#include "device/ttda.h"
#include "interchange/customer_file_reader.h"
#include "workflows/session.h"

#include <string>
#include <vector>

class SendWorkflow {
public:
    // Both must outlive the workflow, and the session must have a view while
    // a run goes on; `tda` runs its operations with the session as its host.
    SendWorkflow(Session& session, Ttda& tda);

    // The whole run. A click while any transfer runs starts nothing.
    void BtnZumClick();
    // Reads the customer file into RecordLines and uploads them, with the
    // run's status texts; leaves the transfer state Idle.
    void ReadCustomerFile();

    bool Running() const { return running_; }
    // Another transfer (a receive run, a store status read) holds the analyser.
    bool otherTransferRunning = false;
    // Start and end of the last upload (local time, ms).
    long long StartTime() const { return startTime_; }
    long long EndTime() const { return endTime_; }

    // The diagnosis file of a send run, in the folder of the receive run's
    // output file.
    static constexpr const char* kDiagnoseFileName = "Diagzum.DAT";

private:
    void RunSteps();
    void RunUpload();
    void ReportUploadError(const std::string& errorText, RunOutcome outcome);
    // Reads the file's bytes; false (with the status line set) when missing
    // or unreadable.
    bool LoadCustomerFile(std::string& bytes);
    void RejectCustomerFile(CustomerFileFault fault, int line);
    void ShowFinalStatus();
    SessionView& View() const { return *session_.View(); }
    void SaveDiagnoseFile();
    void SaveLog();

    Session& session_;
    Ttda& tda_;
    bool running_ = false;
    bool logBegun_ = false;
    bool diagnoseOn_ = false;
    std::vector<std::string> diagnoseLines_;
    long long startTime_ = 0;
    long long endTime_ = 0;
};
