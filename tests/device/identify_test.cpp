// The service handshakes and the protocol generation they decide.
#include "protocol_harness.h"

#include <gtest/gtest.h>

namespace {

const std::vector<std::string> kFirst = {"W904", "DBMKBSS976", "R002"};
const std::vector<std::string> kBoth = {"W904", "DBMKBSS976", "R002", "GPJGQGZ626", "R002"};
const std::vector<std::string> kSecond = {"GPJGQGZ626", "R002"};

struct HandshakeCase {
    int generationBefore;
    const char* firstReply;
    const char* secondReply;
    int generation;
    std::vector<std::string> commands;
};

class Handshake : public ::testing::TestWithParam<HandshakeCase> {};

TEST_P(Handshake, DecidesTheProtocolGeneration)
{
    const HandshakeCase& c = GetParam();
    ProtocolHarness h;
    h.model.settings.firstVersion = c.firstReply;
    h.model.settings.secondVersion = c.secondReply;
    h.tda->ProtocolGeneration = c.generationBefore;
    h.tda->Identify();
    EXPECT_EQ(h.tda->ProtocolGeneration, c.generation);
    EXPECT_EQ(h.Commands(), c.commands);
    EXPECT_EQ(h.tda->LastError(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Identify, Handshake,
    ::testing::Values(
        // older firmware: version at or above 1.3 ends it after the first handshake
        HandshakeCase{2, "1.35", "2.15", 2, kFirst},
        HandshakeCase{2, "1.42#ABC", "2.15", 2, kFirst}, HandshakeCase{2, "1.3", "2.15", 2, kFirst},
        // below 1.3: newer firmware, second handshake decides
        HandshakeCase{2, "1.2x", "2.0", 0, kBoth}, HandshakeCase{2, "1.2x", "2.1", 3, kBoth},
        HandshakeCase{2, "1.2x", "2.15", 3, kBoth}, HandshakeCase{2, "0.9#", "2.1", 3, kBoth},
        // no "#" and no "." as second character: second handshake
        HandshakeCase{2, "ABC", "2.1", 3, kBoth}, HandshakeCase{2, "", "2.2", 3, kBoth},
        HandshakeCase{2, "12.5", "1.9", 0, kBoth},
        // a "#" elsewhere: its position, and the second handshake only at 3
        HandshakeCase{2, "#AB", "2.1", 1, kFirst}, HandshakeCase{2, "A#B", "2.1", 2, kFirst},
        HandshakeCase{2, "AB#", "2.1", 3, kBoth}, HandshakeCase{2, "ABCD#E", "2.1", 5, kFirst},
        // a version-like text beats the "#" position
        HandshakeCase{2, "A.B#", "2.1", 2, kFirst},
        // a known newer analyser skips the first handshake; 0 repeats it
        HandshakeCase{3, "1.42", "2.1", 3, kSecond}, HandshakeCase{0, "1.42", "2.1", 2, kFirst},
        HandshakeCase{5, "1.42", "2.1", 5, {}}));

TEST(Identify, SilentAnalyserRunsBothHandshakesAndEndsAtGeneration0)
{
    ProtocolHarness h;
    h.model.faults.silent = true;
    h.tda->Identify();
    EXPECT_EQ(h.tda->ProtocolGeneration, 0);
    EXPECT_EQ(h.Commands(), kBoth);
    EXPECT_EQ(h.tda->LastError(), 0);
    EXPECT_EQ(h.tda->Reply, "");
}

TEST(Identify, LeavesTheVersionReplyForTheGate)
{
    ProtocolHarness h;
    h.model.settings.firstVersion = "1.42#ABC";
    h.tda->Identify();
    EXPECT_EQ(h.tda->Reply, "1.42#ABC");
}

TEST(Identify, PortFailureSetsCode1)
{
    ProtocolHarness h;
    h.port->failOpen = true;
    h.tda->Identify();
    EXPECT_EQ(h.tda->LastError(), ErrorRs232);
    EXPECT_EQ(h.tda->ProtocolGeneration, 2);
    EXPECT_EQ(h.host.errors.size(), 1u) << "no second box from the second handshake";
    EXPECT_LT(h.clock->NowMs(), 1000) << "no handshake waits on a closed port";
}

TEST(Identify, WaitsOfTheSecondHandshakeAreThreeSeconds)
{
    ProtocolHarness h;
    h.model.settings.firstVersion = "1.2x";
    h.tda->Identify();
    // A reply after 2.5 s still counts in the second handshake.
    h.port->replyDelayMs = 2500;
    h.tda->ProtocolGeneration = 3;
    h.tda->Identify();
    EXPECT_EQ(h.tda->ProtocolGeneration, 3);
    EXPECT_EQ(h.tda->Reply, "2.15");
}

// A port that opened for the last check but fails now: the gate must not see
// the version of the last check.
TEST(Identify, FailedConnectLeavesNoVersionOfAnEarlierCheck)
{
    const struct {
        const char* name;
        bool failOpen;
        bool failApply;
    } cases[] = {{"open", true, false}, {"settings", false, true}};
    for (const auto& c : cases) {
        ProtocolHarness h;
        h.tda->Identify();
        ASSERT_EQ(h.tda->Reply, "1.42#ABC");
        h.tda->ClosePort();
        h.port->failOpen = c.failOpen;
        h.port->failApply = c.failApply;
        h.tda->Identify();
        EXPECT_EQ(h.tda->Reply, "") << c.name;
        EXPECT_EQ(h.tda->LastError(), ErrorRs232) << c.name;
        EXPECT_EQ(h.host.errors.size(), 1u) << c.name;
    }
}

} // namespace
