// The conversation between the program and the report program, on systems
// without DDE: a local socket per user, named after the service and the topic,
// and one message per connection.
//
// Name: $XDG_RUNTIME_DIR/<service>.<topic> (the user's own session folder),
// else <temp folder>/<service>.<topic>-<user id>; service and topic with the
// letters a-z in lower case, as DDE compares them without regard to case, so
// "Pfmads" "Kommando" is ".../pfmads.kommando".
//
// Message: the text as CP1252 bytes followed by one NUL byte (the terminating
// null of a CF_TEXT transaction). Bytes a connection leaves without a NUL
// after them are not a message: the sender broke off.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The full socket path for a service and topic (CP1252 path text).
std::string ConversationServerName(std::string_view service, std::string_view topic);

// The bytes one message travels as.
std::string ConversationMessage(std::string_view text);

// True when nothing is at the socket path yet, or a socket of this user: a
// shared temp folder may hold another user's file under the name.
bool IsFreeOrOwnServerName(const std::string& serverName);

// Collects the bytes of a connection and cuts them into messages.
class ConversationMessageReader {
public:
    // A message is a page of commands; anything longer is not from the
    // program.
    static constexpr size_t kMaxMessageBytes = 64 * 1024;

    // False once the connection has sent more than kMaxMessageBytes without
    // ending a message: it is to be dropped after the messages before it
    // have been taken, and the reader takes no more.
    bool Append(std::string_view bytes);
    // The next complete message (without its NUL), if one has arrived.
    std::optional<std::string> Next();
    // Bytes held that no NUL has ended yet.
    bool HasPartialMessage() const { return !pending_.empty(); }

private:
    std::string pending_;
    bool overflowed_ = false;
};
