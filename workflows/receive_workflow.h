// "Daten vom Messgeraet": port check, version check, download of the
// analyser's store, conversion into the output file (ZIV 2000 or CSV), the
// transfer log beside it, and the automatic end.
//
// Wiring in the main window: the window implements ReceiveView, hands itself
// to Ttda as its TransferHost, and forwards its BtnVom click:
//     receive_ = std::make_unique<ReceiveWorkflow>(*this, *tda_);
//     void TFormMain::BtnVomClick() { receive_->BtnVomClick(); }
#pragma once

#include "device/ttda.h"
#include "workflows/receive_view.h"

#include <string>

// The status texts of the receive run that no message list holds.
inline constexpr const char* kCheckComportText = "Check Comport";
inline constexpr const char* kNoAnalyserText = "Kein Velmor Quorix mit Version gr\xF6\xDF"
                                               "er/gleich \"1.3\" gefunden!";
inline constexpr const char* kConvertingText = "Datenkonvertierung";
// The lowest firmware version the download works with.
inline constexpr const char* kLowestVersion = "1.3";

// "COM3: keine Berechtigung ..." for a port the user may not open.
std::string NoPermissionText(int portNumber);

class ReceiveWorkflow {
public:
    // Both must outlive the workflow; `tda` runs its operations with `view`
    // as its host.
    ReceiveWorkflow(ReceiveView& view, Ttda& tda);

    // The whole run. A click while any transfer runs is ignored (a click
    // arrives inside the run's own waits, too).
    void BtnVomClick();

    // Converts Ttda's RecordLines into the output file, with the run's status
    // texts; true when the output file was written.
    bool ConvertReceivedData();

    bool Running() const { return running_; }
    // Start and end of the last download (local time, ms).
    long long StartTime() const { return startTime_; }
    long long EndTime() const { return endTime_; }

    // Lines converted between two looks at the window during a conversion.
    static constexpr int kLinesPerEventPass = 256;

private:
    void RunSteps();
    std::string MainText(int index) const;
    std::string StampedText(const std::string& text) const;
    void ReportDownloadFailure();
    void SaveLog();

    ReceiveView& view_;
    Ttda& tda_;
    bool running_ = false;
    long long startTime_ = 0;
    long long endTime_ = 0;
};
