#include "platform/local_conversation.h"

#include "platform/native_path.h"
#include "platform/system_calls.h"

#include <cstdlib>

namespace {

std::string LowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AbsoluteFolderFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    if (value == nullptr || value[0] != '/')
        return {};
    std::string folder = TextFromNativePath(value);
    if (folder.back() != '/')
        folder.push_back('/');
    return folder;
}

} // namespace

std::string ConversationServerName(std::string_view service, std::string_view topic)
{
    const std::string name = LowerAscii(service) + "." + LowerAscii(topic);
    // The session folder is the user's alone; a shared temp folder needs the
    // user in the name, or two users would answer each other's programs.
    const std::string runtime = AbsoluteFolderFromEnvironment("XDG_RUNTIME_DIR");
    if (!runtime.empty())
        return runtime + name;
    std::string temp = AbsoluteFolderFromEnvironment("TMPDIR");
    if (temp.empty())
        temp = "/tmp/";
    return temp + name + "-" + std::to_string(UserId());
}

std::string ConversationMessage(std::string_view text)
{
    std::string bytes(text);
    bytes.push_back('\0');
    return bytes;
}

std::optional<std::string> ConversationMessageReader::Next()
{
    const size_t end = pending_.find('\0');
    if (end == std::string::npos)
        return std::nullopt;
    std::string message = pending_.substr(0, end);
    pending_.erase(0, end + 1);
    return message;
}

bool ConversationMessageReader::Append(std::string_view bytes)
{
    if (overflowed_)
        return false;
    pending_.append(bytes);
    // Complete messages are taken by Next(); only what has no end yet counts.
    size_t start = 0;
    for (size_t end; (end = pending_.find('\0', start)) != std::string::npos;)
        start = end + 1;
    if (pending_.size() - start > kMaxMessageBytes) {
        // The messages before it still count.
        overflowed_ = true;
        pending_.resize(start);
        return false;
    }
    return true;
}

bool IsFreeOrOwnServerName(const std::string& serverName)
{
    return IsNothingOrOwnSocket(NativePath(serverName));
}
