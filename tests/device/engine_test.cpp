// The command layer on virtual time: framing, reply collection, time-outs,
// port opening and idle closing.
#include "protocol_harness.h"

#include <gtest/gtest.h>

namespace {

// One framing example: the arguments of Command and the bytes expected on the wire before the
// closing CR.
struct FramingCase {
    char letter;
    int number;
    const char* parameter;
    const char* sent;
};

class CommandFraming : public ::testing::TestWithParam<FramingCase> {};

TEST_P(CommandFraming, SendsLetterNumberParameterAndCr)
{
    const FramingCase& c = GetParam();
    ProtocolHarness h;
    h.tda->Command(c.letter, c.number, c.parameter);
    EXPECT_EQ(h.port->Written(), std::string(c.sent) + "\r");
    EXPECT_EQ(h.tda->LastError(), 0);
}

// 'r' goes out as "R", so the letter is upper-cased. Numbers are padded to three digits (4 gives
// "004"), while longer ones such as 10500 go out whole. The parameter follows the digits directly.
INSTANTIATE_TEST_SUITE_P(
    Engine, CommandFraming,
    ::testing::Values(FramingCase{'r', 0, "", "R000"}, FramingCase{'R', 4, "", "R004"},
                      FramingCase{'R', 302, "0", "R3020"}, FramingCase{'R', 302, "17", "R30217"},
                      FramingCase{'w', 305, "KD1;M\xFC;01", "W305KD1;M\xFC;01"},
                      FramingCase{'R', 10500, "1F", "R105001F"}));

// A letter outside the protocol is rejected before anything reaches the port.
TEST(Engine, BadLetterSendsNothingAndSetsCode3)
{
    ProtocolHarness h;
    EXPECT_EQ(h.tda->Command('X', 301, ""), "");
    EXPECT_EQ(h.tda->LastError(), ErrorCommand);
    EXPECT_EQ(h.port->Written(), "");
    // A later good command does not clear the code.
    EXPECT_EQ(h.tda->Command('R', 0, ""), "OK");
    EXPECT_EQ(h.tda->LastError(), ErrorCommand);
}

// The reply ends at the first CR. The bytes after it (5 here) stay queued until DrainInput
// discards them.
TEST(Engine, ReplyEndsAtCrAndTheRestWaitsForTheNextDrain)
{
    ProtocolHarness h;
    h.model.settings.identification = "1.42#ABC\rJUNK";
    EXPECT_EQ(h.tda->Command('R', 4, ""), "1.42#ABC");
    EXPECT_EQ(h.tda->Reply, "1.42#ABC");
    EXPECT_EQ(h.tda->LastChar, '\r');
    EXPECT_EQ(h.port->QueuedInput(), 5);
    h.tda->DrainInput();
    EXPECT_EQ(h.port->QueuedInput(), 0);
    EXPECT_EQ(h.tda->Command('R', 0, ""), "OK");
}

// Without the drain at the start of each command, the "LEFTOVER" bytes would be read as the start
// of the R000 reply.
TEST(Engine, NextCommandDrainsLeftoversFirst)
{
    ProtocolHarness h;
    h.model.settings.identification = "ID\rLEFTOVER";
    h.tda->Command('R', 4, "");
    EXPECT_EQ(h.tda->Command('R', 0, ""), "OK")
        << "leftover bytes must not leak into the next reply";
}

// replyDelayMs is the time before the first byte, byteTimeMs the time between bytes, and inTime
// whether the CR must arrive within the limit.
struct TimingCase {
    int replyDelayMs;
    double byteTimeMs;
    bool inTime;
};

class ReplyTimeout : public ::testing::TestWithParam<TimingCase> {};

// 20 ticks from the start of the wait, whether or not bytes keep arriving.
TEST_P(ReplyTimeout, TwoSecondsForTheWholeReply)
{
    const TimingCase& c = GetParam();
    ProtocolHarness h;
    h.model.settings.identification = "1.42#ABC";
    h.port->replyDelayMs = c.replyDelayMs;
    h.port->byteTimeMs = c.byteTimeMs;
    // Connecting first keeps the 120 ms of line switching out of the measured wait.
    h.tda->Connect();
    const long long start = h.clock->NowMs();
    const std::string reply = h.tda->Command('R', 4, "");
    EXPECT_EQ(reply, c.inTime ? "1.42#ABC" : "");
    EXPECT_EQ(h.tda->LastReplyTimedOut, !c.inTime);
    EXPECT_EQ(h.tda->LastError(), 0) << "a time-out is no error";
    // The window is the 2000 ms of the 20 ticks, plus at most one 100 ms tick spent in the drain.
    if (!c.inTime) {
        // drain (one tick) + 20 ticks
        EXPECT_LE(h.clock->NowMs() - start, 2100);
        EXPECT_GE(h.clock->NowMs() - start, 2000);
    }
}

// 1990 ms still counts but 2000 ms does not, so the limit is exclusive. Slow bytes count against
// the same limit: at 300 ms per byte the CR comes too late, while at 200 ms per byte it arrives in
// time.
INSTANTIATE_TEST_SUITE_P(Engine, ReplyTimeout,
                         ::testing::Values(TimingCase{20, 0, true}, TimingCase{1990, 0, true},
                                           TimingCase{2000, 0, false}, TimingCase{2100, 0, false},
                                           // bytes arrive from 0.1 s on, the CR after 2.5 s
                                           TimingCase{100, 300, false},
                                           TimingCase{100, 200, true}));

// The bytes received before the time-out stay in Reply for callers that look at it, but Command
// returns "".
TEST(Engine, PartialReplyIsKeptInReplyButNotReturned)
{
    ProtocolHarness h;
    h.model.settings.identification = "1.42#ABC";
    h.model.faults.replyWithoutCr = true;
    EXPECT_EQ(h.tda->Command('R', 4, ""), "");
    EXPECT_EQ(h.tda->Reply, "1.42#ABC");
}

TEST(Engine, SilentAnalyserGivesEmptyReplies)
{
    ProtocolHarness h;
    h.model.faults.silent = true;
    EXPECT_EQ(h.tda->Command('R', 301, ""), "");
    EXPECT_TRUE(h.tda->LastReplyTimedOut);
}

// Port 3 comes from the harness. The 120 ms are two 60 ms settling pauses for DTR and RTS, and
// IdleTicks is set to 30 on each open.
TEST(Engine, ConnectOpensAtBaudRateWithLinesOn)
{
    ProtocolHarness h;
    h.tda->BaudRate = 115200;
    const long long start = h.clock->NowMs();
    h.tda->Connect();
    EXPECT_TRUE(h.port->Active());
    EXPECT_EQ(h.tda->PortIsOpen, 1);
    EXPECT_EQ(h.port->PortNumber, 3);
    EXPECT_EQ(h.port->BaudRate, 115200);
    EXPECT_TRUE(h.port->KeepErrorBytes);
    EXPECT_TRUE(h.port->Dtr());
    EXPECT_TRUE(h.port->Rts());
    EXPECT_EQ(h.clock->NowMs() - start, 120) << "each line switch settles for 60 ms";
    EXPECT_EQ(h.tda->IdleTicks, 30);
    // Connect always reopens: that is how the baud rate changes.
    h.tda->BaudRate = 9600;
    h.tda->Connect();
    EXPECT_EQ(h.port->OpenedBaudRates(), (std::vector<int>{115200, 9600}));
    EXPECT_EQ(h.port->CloseCount(), 1);
}

// Port number, faults of the fake port, the one expected error box, and the code left afterwards.
struct ConnectFailure {
    int portNumber;
    bool failOpen;
    bool failApply;
    const char* box;
    int errorCode;
};

class ConnectFailures : public ::testing::TestWithParam<ConnectFailure> {};

TEST_P(ConnectFailures, ShowTheBoxAndSetTheCode)
{
    const ConnectFailure& c = GetParam();
    ProtocolHarness h;
    h.tda->PortNumber = c.portNumber;
    h.port->failOpen = c.failOpen;
    h.port->failApply = c.failApply;
    h.tda->Connect();
    EXPECT_EQ(h.host.errors, std::vector<std::string>{c.box});
    EXPECT_EQ(h.tda->LastError(), c.errorCode);
    EXPECT_FALSE(h.port->Active());
    EXPECT_EQ(h.tda->PortIsOpen, 0);
}

// Port numbers outside 1..99 show a box but leave code 0; failing to open or apply settings sets
// code 1. The box text ends in COM followed by the port number.
INSTANTIATE_TEST_SUITE_P(
    Engine, ConnectFailures,
    ::testing::Values(ConnectFailure{0, false, false, "Comport muss 1..99 sein", 0},
                      ConnectFailure{100, false, false, "Comport muss 1..99 sein", 0},
                      ConnectFailure{3, true, false,
                                     "Fehler beim \xD6"
                                     "ffnen der Schnittstelle COM3",
                                     1},
                      ConnectFailure{12, false, true,
                                     "Fehler beim Initialisieren der Schnittstelle COM12", 1}));

// At 100 ms per tick, 30 ticks are 3000 ms. The port is still open at 2900 ms and closed at 3000
// ms; the next Command reopens it.
TEST(Engine, IdlePortClosesThirtyTicksAfterTheLastReply)
{
    ProtocolHarness h;
    EXPECT_EQ(h.tda->Command('R', 0, ""), "OK");
    const long long replyAt = h.clock->NowMs();
    h.clock->AdvanceTo(replyAt + 2900);
    EXPECT_TRUE(h.port->Active());
    h.clock->AdvanceTo(replyAt + 3000);
    EXPECT_FALSE(h.port->Active());
    // The next command opens it again.
    EXPECT_EQ(h.tda->Command('R', 0, ""), "OK");
    EXPECT_EQ(h.port->OpenCount(), 2);
}

// Three back-to-back 2 s time-outs keep the port open, so the idle count does not run out while a
// reply is awaited.
TEST(Engine, PortStaysOpenThroughALongWait)
{
    ProtocolHarness h;
    h.model.faults.silent = true;
    for (int i = 0; i < 3; ++i)
        h.tda->Command('R', 301, "");
    EXPECT_EQ(h.port->OpenCount(), 1);
    EXPECT_EQ(h.port->CloseCount(), 0);
}

// The clock moves to the next 100 ms tick boundary, 1100, before the queued bytes are thrown away.
TEST(Engine, DrainWaitsForTheNextTickAndDiscards)
{
    ProtocolHarness h;
    h.tda->Connect();
    h.clock->AdvanceTo(1050);
    h.port->WriteText("R000\r"); // the analyser answers on its own
    h.tda->DrainInput();
    EXPECT_EQ(h.clock->NowMs(), 1100);
    EXPECT_EQ(h.port->QueuedInput(), 0);
}

// The trace holds each command without its CR and each reply. A time-out is traced as " [Timeout]"
// in place of a reply.
TEST(Engine, TraceShowsCommandsAndReplies)
{
    ProtocolHarness h;
    std::vector<std::string> trace;
    h.tda->TraceSink = [&](const std::string& line) { trace.push_back(line); };
    h.tda->Command('R', 0, "");
    h.model.faults.silent = true;
    h.tda->Command('R', 301, "");
    EXPECT_EQ(trace, (std::vector<std::string>{"R000", "OK", "R301", " [Timeout]"}));
}

} // namespace
