// The main window as the analyser operations and the transfer runs see it:
// its abort flag, output form, progress bar, message boxes, status display
// and settings. A separate object because the window keeps AbortFlag,
// TransferState and the like as plain fields of the same names; it also keeps
// the format settings that live from one run to the next.
#pragma once

#include "interchange/format_settings.h"
#include "workflows/receive_view.h"

class TFormMain;

class MainTransferHost : public ReceiveView {
public:
    explicit MainTransferHost(TFormMain& form) : form_(form) {}

    // What the analyser operations use.
    bool AbortFlag() const override;
    void SetAbortFlag(bool on) override;
    bool Ziv2000Mode() const override;
    void SetProgressMax(int n) override;
    void SetProgress(int i) override;
    void ShowInfo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    std::string MemoryOverflowText() const override;

    void SetStatus(const std::string& text) override;
    std::string CounterText() const override;
    void SetCounterText(const std::string& text) override;
    void ClearStatus() override;
    void ClearInfo() override;
    void AddInfoLine(const std::string& line) override;
    std::vector<std::string> InfoLines() const override;
    void ClearData() override;
    void AppendData(const std::vector<std::string>& lines) override;
    void SetAbortTdaVisible(bool visible) override;
    void SetOkTdaVisible(bool visible) override;
    void SetElapsedText(const std::string& text) override;
    void SetProgressToMax() override;
    void ShowDataPage() override;
    void EnableMainWindow() override;

    void PauseTicks(int n) override;
    void ProcessEvents() override;

    int TransferState() const override;
    void SetTransferState(int state) override;
    int AutoTarget() const override;
    void SetAutoTarget(int target) override;

    bool AutoEnd() const override;
    int PortNumber() const override;
    std::string DestFile() const override;
    bool MaxBaudRate() const override;
    bool SemicolonBox() const override;
    bool WinChim() const override;
    bool DiagnoseOn() const override;
    void SetDiagnoseOn(bool on) override;
    FormatControls FormatControlsShown() const override;
    FormatSettings CurrentFormatSettings() const override { return formatSettings_; }
    void SetFormatSettings(const FormatSettings& settings) override { formatSettings_ = settings; }

    std::string MessageText(MessageList list, int index) const override;
    long long LocalTimeMs() const override;
    PortProbe ProbePort(int portNumber) override;

private:
    TFormMain& form_;
    FormatSettings formatSettings_; // ';', '.', no quote until the first run
};
