// What the analyser operations need of the program that runs them: whether
// the user asked to abort, the chosen output form, the progress display, the
// message boxes and the texts. The session implements it; BasicTransferHost
// serves tests and tools.
#pragma once

#include "text/message_catalog.h"

#include <string>
#include <vector>

class TransferHost {
public:
    virtual ~TransferHost() = default;

    // The user asked to abort (an abort button); the transfer loops ask this
    // and stop, they never raise it themselves.
    virtual bool AbortRequested() const = 0;
    // Output and input in ZIV 2000 form rather than CSV/text.
    virtual bool Ziv2000Mode() const = 0;
    virtual void SetProgressMax(int n) = 0;
    virtual void SetProgress(int i) = 0;
    virtual void ShowInfo(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;
    virtual const MessageCatalog& Messages() const = 0;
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
    MessageCatalog messages;

    BasicTransferHost() = default;
    explicit BasicTransferHost(MessageCatalog catalog) : messages(std::move(catalog)) {}

    bool AbortRequested() const override { return abortFlag; }
    bool Ziv2000Mode() const override { return ziv2000Mode; }
    void SetProgressMax(int n) override { progressMax = n; }
    void SetProgress(int i) override { progress = i; }
    void ShowInfo(const std::string& text) override { infos.push_back(text); }
    void ShowError(const std::string& text) override { errors.push_back(text); }
    const MessageCatalog& Messages() const override { return messages; }
};
