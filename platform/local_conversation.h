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
// null of a CF_TEXT transaction). A connection that closes without a NUL
// delivers what it sent as its message.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The full socket path for a service and topic (CP1252 path text).
std::string ConversationServerName(std::string_view service, std::string_view topic);

// The bytes one message travels as.
std::string ConversationMessage(std::string_view text);

// Collects the bytes of a connection and cuts them into messages.
class ConversationMessageReader {
public:
    void Append(std::string_view bytes) { pending_.append(bytes); }
    // The next complete message (without its NUL), if one has arrived.
    std::optional<std::string> Next();
    // The connection closed: what is left, as the last message (none when
    // nothing is left).
    std::optional<std::string> Rest();

private:
    std::string pending_;
};
