// One conversation with the report program: opened, one transaction sent,
// closed, all within one print. The local-socket form is the program's own;
// tests put a recording one in its place.
#pragma once

#include <string>

class ReportConversation {
public:
    virtual ~ReportConversation() = default;
    // Connects to the service and topic, starting the report program when
    // none answers. False when no conversation could be had.
    virtual bool Connect(const std::string& service, const std::string& topic) = 0;
    // Sends the text (CP1252) as one transaction, without waiting for the
    // report program to act on it. Nothing happens without a conversation.
    virtual void Execute(const std::string& text) = 0;
    virtual void Close() = 0;
};
