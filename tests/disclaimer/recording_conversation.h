// A conversation that records what the report client did with it.
#pragma once

#include "disclaimer/report_conversation.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct ConversationRecord {
    std::vector<std::string> calls;        // "Connect Pfmads Kommando", "Execute <text>", "Close"
    bool answers = true;                   // whether a report program answers Connect
    std::function<void()> whileConnecting; // what happens meanwhile, once
};

class RecordingConversation : public ReportConversation {
public:
    explicit RecordingConversation(std::shared_ptr<ConversationRecord> record)
        : record_(std::move(record))
    {
    }
    bool Connect(const std::string& service, const std::string& topic) override
    {
        record_->calls.push_back("Connect " + service + " " + topic);
        if (auto meanwhile = std::exchange(record_->whileConnecting, nullptr))
            meanwhile();
        connected_ = record_->answers;
        return connected_;
    }
    void Execute(const std::string& text) override
    {
        if (connected_)
            record_->calls.push_back("Execute " + text);
    }
    void Close() override
    {
        connected_ = false;
        record_->calls.push_back("Close");
    }

private:
    std::shared_ptr<ConversationRecord> record_;
    bool connected_ = false;
};
