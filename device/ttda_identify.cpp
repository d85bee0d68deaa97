// The service handshake and version check that every operation starts with.
#include "device/ttda.h"

namespace {

constexpr int kFirstHandshakeTicks = 20;
constexpr int kSecondHandshakeTicks = 30;
constexpr int kSecondHandshakePauseMs = 50;

// The first three characters of a version reply; plain byte comparison orders them.
std::string VersionOf(const std::string& reply)
{
    return reply.substr(0, 3);
}

} // namespace

void Ttda::SendServiceText(const char* text, int ticks)
{
    TraceLine(text);
    DrainInput();
    serial_->WriteText(std::string(text) + '\r');
    ReadReply(ticks);
}

LinkResult Ttda::Identify()
{
    BeginOperation();
    HandshakeOnLink();
    return Result();
}

void Ttda::HandshakeOnLink()
{
    serial_->PortNumber = PortNumber;
    if (!serial_->Active()) {
        Connect();
        // Nothing can be learnt over a port that did not open: skip the
        // handshake waits and a second error box from the reconnect below.
        // No version came back, so none may be left from an earlier check.
        if (!serial_->Active()) {
            Reply.clear();
            LastChar = 0;
            return;
        }
    }
    IdleTicks = 20;
    if (ProtocolGeneration < 3) {
        SendServiceText("W904", kFirstHandshakeTicks);
        SendServiceText("DBMKBSS976", kFirstHandshakeTicks);
        SendServiceText("R002", kFirstHandshakeTicks);
        // Older firmware answers "1.42#..."; the '#' position tells the
        // variants apart when the reply is not a plain version.
        const std::size_t hash = Reply.find('#');
        ProtocolGeneration = hash == std::string::npos ? 3 : static_cast<int>(hash) + 1;
        const std::string v = VersionOf(Reply);
        if (v.find('.') == 1)
            ProtocolGeneration = v >= "1.3" ? 2 : 3;
    }
    if (ProtocolGeneration == 3) {
        if (!serial_->Active())
            Connect();
        SendServiceText("GPJGQGZ626", kSecondHandshakeTicks);
        clock_->SleepMs(kSecondHandshakePauseMs);
        SendServiceText("R002", kSecondHandshakeTicks);
        ProtocolGeneration = VersionOf(Reply) >= "2.1" ? 3 : 0;
    }
}

void Ttda::SendW910()
{
    Command('W', 910, {});
}
