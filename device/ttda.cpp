// The command layer: port opening and idle closing, command framing, reply
// collection and the tick clock.
#include "device/ttda.h"

#include "text/text_helpers.h"

namespace {

constexpr char kCr = '\r';
constexpr int kLineSettleMs = 60; // after each modem-line switch
// Idle counts are in 100 ms clock ticks: 30 keeps the port open for about 3 s before IdleClose
// runs.
constexpr int kIdleTicksAfterConnect = 30;
constexpr int kIdleTicksAfterByte = 30;
constexpr int kCommandIdleTicks = 20;
// 20 ticks give a command reply about 2 s.
constexpr int kCommandReplyTicks = 20;

} // namespace

Ttda::Ttda(std::unique_ptr<SerialPort> serial, std::unique_ptr<ProtocolClock> clock,
           TransferHost& host, QObject* parent)
    : QObject(parent), serial_(std::move(serial)), clock_(std::move(clock)), host_(host)
{
    // Every clock tick runs Timer1Timer, which counts down both WaitTicks and IdleTicks.
    clock_->StartTicks([this] { Timer1Timer(); });
}

Ttda::~Ttda()
{
    serial_->Close();
}

void Ttda::ClosePort()
{
    serial_->Close();
}

void Ttda::Connect()
{
    // No idle close may cut in while the port is being reopened (the sleeps
    // below let ticks through).
    IdleTicks = 0;
    // PortDelay is waited before each reopen, just as it is before each idle close.
    clock_->SleepMs(PortDelay);
    if (serial_->Active())
        serial_->Close();
    // An out-of-range number only shows a message: error_ is not set here and the port stays
    // closed, so PortIsOpen becomes 0.
    if (PortNumber < 1 || PortNumber > 99) {
        host_.ShowError(host_.Messages().Text(Msg::ComportRange));
    } else {
        serial_->PortNumber = PortNumber;
        serial_->BaudRate = BaudRate;
        serial_->KeepErrorBytes = true;
        serial_->Open();
        if (serial_->Failed()) {
            host_.ShowError(host_.Messages().Text(Msg::ConnectOpenError) +
                            std::to_string(PortNumber));
            error_ = ErrorRs232;
        } else {
            // Settings are applied only after a successful open; a failure in either step sets
            // ErrorRs232, and the message gets the port number appended.
            serial_->ApplySettings();
            if (serial_->Failed()) {
                host_.ShowError(host_.Messages().Text(Msg::ConnectInitError) +
                                std::to_string(PortNumber));
                error_ = ErrorRs232;
            }
        }
    }
    PortIsOpen = serial_->Active() ? 1 : 0;
    if (serial_->Active()) {
        // DTR and then RTS are raised, each followed by a 60 ms pause, before any command is
        // written.
        serial_->SetDTR(true);
        clock_->SleepMs(kLineSettleMs);
        serial_->SetRTS(true);
        clock_->SleepMs(kLineSettleMs);
    }
    // The idle count restarts, so the port closes about 3 s after connecting unless traffic or a
    // command renews the count.
    IdleTicks = kIdleTicksAfterConnect;
    clock_->SetTicking(true);
}

LinkResult Ttda::Result() const
{
    return {error_, host_.Messages().ErrorText(error_)};
}

void Ttda::TraceLine(std::string_view text)
{
    if (TraceSink)
        TraceSink(std::string(text));
}

void Ttda::Timer1Timer()
{
    if (WaitTicks > 0)
        --WaitTicks;
    if (IdleTicks > 0) {
        --IdleTicks;
        // The idle close runs inside the very tick that brings IdleTicks to 0.
        if (IdleTicks == 0)
            IdleClose();
    }
    // When neither count is running, the ticks may stop until Connect, Command, DrainInput or
    // ReadReply restarts them.
    if (WaitTicks == 0 && IdleTicks == 0)
        clock_->SetTicking(false);
}

void Ttda::IdleClose()
{
    clock_->SleepMs(PortDelay);
    if (serial_->Active())
        serial_->Close();
}

bool Ttda::DrainInput()
{
    // The drain window lasts until the next tick, so at most 100 ms; bytes read in it are
    // discarded.
    WaitTicks = 1;
    clock_->SetTicking(true);
    bool waited = false;
    bool discarded = false;
    clock_->WaitUntil([&] {
        // Asked before the first wait too: the drain only starts after it.
        if (waited) {
            char c;
            while (serial_->DataAvailable() && serial_->ReadBuffer(&c, 1) == 1)
                discarded = true;
        }
        waited = true;
        return WaitTicks == 0;
    });
    return discarded;
}

void Ttda::WaitForQuietLine()
{
    // Each pass drains for one tick. The loop ends at the first tick in which nothing arrived,
    // after kMaxQuietWaitTicks passes, on abort, or when the link is lost.
    for (int tick = 0; tick < kMaxQuietWaitTicks && !serial_->LinkLost(); ++tick) {
        if (host_.AbortRequested() || !DrainInput())
            return;
    }
}

void Ttda::DiscardLateReplies(int count)
{
    // Reply is saved and restored, so the answer already read survives the reads of late replies.
    const std::string answer = Reply;
    for (int i = 0; i < count && !host_.AbortRequested() && !serial_->LinkLost(); ++i) {
        // Each late reply gets the full 2 s, and the first one that does not come in time ends the
        // discarding.
        if (!ReadReply(kCommandReplyTicks))
            break;
    }
    Reply = answer;
}

void Ttda::FlushInput()
{
    // The 5 ms sleep lets bytes already on their way arrive before the buffer is emptied.
    clock_->SleepMs(5);
    char c;
    while (serial_->DataAvailable() && serial_->ReadBuffer(&c, 1) == 1) {
    }
}

bool Ttda::ReadReply(int ticks)
{
    LastChar = 0;
    Reply.clear();
    WaitTicks = ticks;
    clock_->SetTicking(true);
    bool ended = false;
    for (;;) {
        // Take what has arrived, one byte at a time, up to the CR; whatever
        // follows the CR stays queued for the next drain.
        char c;
        while (serial_->DataAvailable() && serial_->ReadBuffer(&c, 1) == 1) {
            LastChar = static_cast<unsigned char>(c);
            // Each received byte keeps the port open for another 3 s.
            IdleTicks = kIdleTicksAfterByte;
            if (c == kCr) {
                ended = true;
                break;
            }
            Reply += c;
        }
        if (ended || serial_->LinkLost())
            break;
        bool waited = false;
        clock_->WaitUntil([&] {
            // The first call only arms the wait. After that, a time-out, new data or a lost link
            // ends the wait, and the outer loop reads again.
            if (waited && (WaitTicks == 0 || serial_->DataAvailable() || serial_->LinkLost()))
                return true;
            // The port stays open while the reply is awaited.
            IdleTicks = ticks;
            waited = true;
            return false;
        });
        if (WaitTicks == 0)
            break;
    }
    // A reply counts only if its CR was read while ticks remained, so a complete reply read after
    // the last tick still counts as a time-out.
    const bool inTime = ended && WaitTicks > 0;
    TraceLine(inTime ? Reply : Reply + " [Timeout]");
    return inTime;
}

std::string Ttda::Command(char letter, int number, std::string_view parameter)
{
    // A closed port, whether never opened or closed by the idle timer, is reopened before the
    // command.
    if (!serial_->Active())
        Connect();
    IdleTicks = kCommandIdleTicks;
    clock_->SetTicking(true);
    const char upper = UpperAsciiLetter(letter);
    LastReplyTimedOut = false;
    // The letter is checked after Connect, so even a rejected command opens the port.
    if (upper != 'R' && upper != 'W') {
        error_ = ErrorCommand;
        return {};
    }
    std::string text(1, upper);
    // 'r' with number 301 and an empty parameter is written as "R301" followed by CR.
    text += IntToZeroPadded(number, 3);
    text += parameter;
    TraceLine(text);
    // Bytes left over from an earlier exchange are drained first, so they cannot be taken for this
    // command's reply.
    DrainInput();
    serial_->WriteText(text + kCr);
    if (ReadReply(kCommandReplyTicks))
        return Reply;
    // After a missing reply without a lost link, error_ keeps its value; the empty result and this
    // flag are what mark the time-out.
    LastReplyTimedOut = true;
    // A pulled cable is a port failure, not a slow analyser: stop at once.
    if (serial_->LinkLost())
        error_ = ErrorRs232;
    return {};
}
