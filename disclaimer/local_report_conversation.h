// The conversation with the report program over a local socket
// (platform/local_conversation.h). When no report program answers, it is
// started by the command line service + " " + topic and asked once more as
// soon as it listens; a program that does not come up within the bound ends
// the attempt without a conversation, and without a word to the user.
#pragma once

#include "disclaimer/report_conversation.h"

#include <functional>
#include <memory>

class QLocalSocket;

class LocalReportConversation : public ReportConversation {
public:
    // Starts the report program of the service with the topic as argument;
    // true when it was started.
    using ProgramStarter =
        std::function<bool(const std::string& service, const std::string& topic)>;
    // Waits about `ms` milliseconds.
    using Wait = std::function<void(int ms)>;

    // The report program as installed; the waits keep the window painted but
    // take no clicks.
    LocalReportConversation();
    LocalReportConversation(ProgramStarter start, Wait wait);
    ~LocalReportConversation() override;

    // The wait of the installed form: the event loop runs, clicks and keys wait.
    static void WaitInEventLoop(int ms);

    bool Connect(const std::string& service, const std::string& topic) override;
    void Execute(const std::string& text) override;
    void Close() override;

    // A freshly started program needs a moment before it listens: it is
    // asked every kRetryIntervalMs, for at most kStartLimitMs in all.
    static constexpr int kRetryIntervalMs = 100;
    static constexpr int kStartLimitMs = 5000;
    // A local connection or write that takes longer than this has failed.
    static constexpr int kSocketLimitMs = 1000;

private:
    bool TryConnect(const std::string& serverName);

    ProgramStarter start_;
    Wait wait_;
    std::unique_ptr<QLocalSocket> socket_;
};
