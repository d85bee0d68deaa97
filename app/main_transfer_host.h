// The main window as the analyser operations see it: its abort flag, output
// form, progress bar and message boxes. A separate object because the window
// keeps AbortFlag and Ziv2000Mode as plain fields of the same names.
#pragma once

#include "device/transfer_host.h"

class TFormMain;

class MainTransferHost : public TransferHost {
public:
    explicit MainTransferHost(TFormMain& form) : form_(form) {}

    bool AbortFlag() const override;
    void SetAbortFlag(bool on) override;
    bool Ziv2000Mode() const override;
    void SetProgressMax(int n) override;
    void SetProgress(int i) override;
    void ShowInfo(const std::string& text) override;
    void ShowError(const std::string& text) override;
    std::string MemoryOverflowText() const override;

private:
    TFormMain& form_;
};
