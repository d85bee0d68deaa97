// What the analyser operations need of the window that runs them: the abort
// flag, the chosen output form, the progress display and the message boxes.
// The main window implements it; BasicTransferHost serves tests and tools.
#pragma once

#include <string>
#include <vector>

class TransferHost {
public:
    virtual ~TransferHost() = default;

    // AbortFlag: set by the abort buttons, tested by the transfer loops.
    virtual bool AbortFlag() const = 0;
    virtual void SetAbortFlag(bool on) = 0;
    // Output and input in ZIV 2000 form rather than CSV/text.
    virtual bool Ziv2000Mode() const = 0;
    virtual void SetProgressMax(int n) = 0;
    virtual void SetProgress(int i) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    // "Speicherüberlauf bei Datensatz" in the user's language (entry 17 of the
    // main window's status texts).
    virtual std::string MemoryOverflowText() const = 0;
};

// A host without a window: plain fields, and the boxes collected as lines.
class BasicTransferHost : public TransferHost {
public:
    bool abortFlag = false;
    bool ziv2000Mode = true;
    int progressMax = 0;
    int progress = 0;
    std::vector<std::string> infos;
    std::vector<std::string> errors;
    std::string overflowText = "Speicher\xFC"
                               "berlauf bei Datensatz";

    bool AbortFlag() const override { return abortFlag; }
    void SetAbortFlag(bool on) override { abortFlag = on; }
    bool Ziv2000Mode() const override { return ziv2000Mode; }
    void SetProgressMax(int n) override { progressMax = n; }
    void SetProgress(int i) override { progress = i; }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    std::string MemoryOverflowText() const override { return overflowText; }
};
