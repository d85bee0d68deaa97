// The simulator's line behaviour on a virtual clock.
#include "tools/sim/sim_options.h"
#include "tools/sim/sim_session.h"

#include <gtest/gtest.h>

namespace {

AnalyserStore TwoCustomers()
{
    AnalyserStore s;
    s.customers.push_back(
        {"1;100234;M\xFCller;01;", {"2;2411281032;1;168.4;", "4;2411281040;;3.1;"}});
    s.customers.push_back({"1;100235;;02;", {}});
    return s;
}

struct Rig {
    explicit Rig(SimOptions o = {})
        : options(std::move(o)), model(TwoCustomers()), session(model, options)
    {
        ConfigureModel(model, options);
    }
    SimOptions options;
    AnalyserModel model;
    SimSession session;
};

TEST(SimSession, CommandSplitOverReadsIsAnsweredOnceComplete)
{
    Rig r;
    r.session.Receive("R0", 0, 9600);
    EXPECT_EQ(r.session.NextDue(), std::nullopt);
    r.session.Receive("02", 1, 9600);
    r.session.Receive("\r", 2, 9600);
    ASSERT_TRUE(r.session.NextDue().has_value());
    EXPECT_EQ(r.session.TakeDue(1e9), "1.42#ABC\r");
    auto log = r.session.TakeLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "R002");
    EXPECT_EQ(log[0].at, 2);
    EXPECT_FALSE(log[0].dropped);
}

TEST(SimSession, RepliesTakeTheWireTimeOfCommandAndReply)
{
    Rig r;
    r.session.Receive("R002\r", 100, 9600);
    // "R002\r" and "1.42#ABC\r": 14 bytes of 10 bits at 9600 baud.
    const double due = 100 + 14 * 10 * 1000.0 / 9600;
    ASSERT_TRUE(r.session.NextDue().has_value());
    EXPECT_DOUBLE_EQ(*r.session.NextDue(), due);
    EXPECT_EQ(r.session.TakeDue(due - 0.01), "");
    EXPECT_EQ(r.session.TakeDue(due), "1.42#ABC\r");

    // At 115200 the same exchange is twelve times quicker.
    EXPECT_DOUBLE_EQ(SimSession::WireTime(14, 115200), 14 * 10 * 1000.0 / 115200);
}

TEST(SimSession, BackToBackCommandsQueueBehindTheLine)
{
    Rig r;
    r.session.Receive("R002\rR004\r", 0, 9600);
    const double first = SimSession::WireTime(5 + 9, 9600);
    const double second = first + SimSession::WireTime(5 + 10, 9600);
    EXPECT_EQ(r.session.TakeDue(first), "1.42#ABC\r");
    EXPECT_DOUBLE_EQ(*r.session.NextDue(), second);
    EXPECT_EQ(r.session.TakeDue(second), "KRWC-1234\r");
    EXPECT_EQ(r.session.NextDue(), std::nullopt);
}

TEST(SimSession, DelayWithoutPacing)
{
    SimOptions o;
    o.pacing = false;
    o.delayMs = 250;
    Rig r(o);
    r.session.Receive("R301\r", 1000, 9600);
    EXPECT_DOUBLE_EQ(*r.session.NextDue(), 1250);
    EXPECT_EQ(r.session.TakeDue(1250), "2;4;2;2\r");
}

TEST(SimSession, DownloadWalksTheStore)
{
    SimOptions o;
    o.pacing = false;
    Rig r(o);
    std::string all;
    for (const char* c :
         {"R3020\r", "R303\r", "R303\r", "R303\r", "R3021\r", "R303\r", "R3022\r"}) {
        r.session.Receive(c, 0, 9600);
        all += r.session.TakeDue(0);
    }
    EXPECT_EQ(all, "1;100234;M\xFCller;01;\r2;2411281032;1;168.4;\r4;2411281040;;3.1;\rX\r"
                   "1;100235;;02;\rX\rX\r");
}

TEST(SimSession, BaudSwitchIsFollowedAndOtherSpeedsAreNoise)
{
    SimOptions o;
    o.pacing = false;
    Rig r(o);
    r.session.Receive("W90505\r", 0, 9600);
    EXPECT_EQ(r.session.NextDue(), std::nullopt); // the switch is not answered
    r.session.Receive("R002\r", 1, 9600);         // the host stayed at 9600
    EXPECT_EQ(r.session.NextDue(), std::nullopt);
    r.session.Receive("R002\r", 2, 115200);
    EXPECT_EQ(r.session.TakeDue(2), "1.42#ABC\r");
    // The host closes its end right after a switch command, and the line's
    // speed may read as already reset: the switch counts whatever is read.
    r.session.Receive("W90502\r", 3, 9600);
    r.session.Receive("R002\r", 4, 9600);
    EXPECT_EQ(r.session.TakeDue(4), "1.42#ABC\r");
    auto log = r.session.TakeLog();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_TRUE(log[1].dropped);
    EXPECT_EQ(log[1].baud, 9600);
    EXPECT_FALSE(log[2].dropped);
    EXPECT_EQ(log[2].baud, 115200);

    // An unknown line speed counts as the analyser's own.
    r.session.Receive("R002\r", 5, 0);
    EXPECT_EQ(r.session.TakeDue(5), "1.42#ABC\r");
}

TEST(SimSession, AnyBaudAnswersRegardless)
{
    SimOptions o;
    o.pacing = false;
    o.strictBaud = false;
    Rig r(o);
    r.session.Receive("W90505\rR002\r", 0, 9600);
    EXPECT_EQ(r.session.TakeDue(0), "1.42#ABC\r");
}

TEST(SimSession, HangupAfterNCommandsCutsAtTheNext)
{
    SimOptions o;
    o.pacing = false;
    o.hangupAfter = 2;
    Rig r(o);
    r.session.Receive("R000\rR301\r", 0, 9600);
    EXPECT_FALSE(r.session.HangupDue());
    EXPECT_EQ(r.session.TakeDue(0), "OK\r2;4;2;2\r");
    r.session.Receive("R30", 1, 9600); // half a command is no command yet
    EXPECT_FALSE(r.session.HangupDue());
    r.session.Receive("20\r", 2, 9600);
    EXPECT_TRUE(r.session.HangupDue());
    EXPECT_EQ(r.session.TakeDue(2), "");
    EXPECT_TRUE(r.session.TakeLog().back().dropped);
}

TEST(SimSession, ModelFaultsComeFromTheOptions)
{
    SimOptions o;
    o.pacing = false;
    o.garbage = true;
    o.noCr = true;
    o.silentAfter = 1;
    o.firstVersion = "1.2";
    Rig r(o);
    r.session.Receive("R002\rR002\r", 0, 9600);
    EXPECT_EQ(r.session.TakeDue(0), std::string(kGarbageBytes) + "1.2");
    EXPECT_EQ(r.session.TakeLog().size(), 2u); // the second was heard, not answered
}

struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::function<bool(const SimOptions&)> check;
};

TEST(SimOptions, ParsesValuesAndRejectsBadOnes)
{
    const std::vector<OptionCase> cases = {
        {{},
         true,
         [](const SimOptions& o) { return o.pacing && o.strictBaud && o.hangupAfter < 0; }},
        {{"--store", "a b.store", "--version=1.35", "--version2", "2.0"},
         true,
         [](const SimOptions& o) {
             return o.storeFile == "a b.store" && o.firstVersion == "1.35" &&
                    o.secondVersion == "2.0";
         }},
        {{"--version="}, true, [](const SimOptions& o) { return o.firstVersion.empty(); }},
        {{"--device-number", "-17", "--capacity=0", "--bad-check"},
         true,
         [](const SimOptions& o) {
             return o.deviceNumber == -17 && o.capacity == 0 && o.badCheck;
         }},
        {{"--silent-after", "4", "--hangup-after", "9", "--delay", "30", "--no-pacing",
          "--any-baud"},
         true,
         [](const SimOptions& o) {
             return o.silentAfter == 4 && o.hangupAfter == 9 && o.delayMs == 30 && !o.pacing &&
                    !o.strictBaud;
         }},
        {{"--exit-when-idle", "5"}, true, [](const SimOptions& o) { return o.exitWhenIdle == 5; }},
        {{"--delay", "-1"}, false, nullptr},
        {{"--delay", "12ms"}, false, nullptr},
        {{"--device-number", "99999999999"}, false, nullptr},
        {{"--store"}, false, nullptr},
        {{"--silent=1"}, false, nullptr},
        {{"--frobnicate"}, false, nullptr},
    };
    for (const OptionCase& c : cases) {
        SimOptions o;
        std::string error;
        std::string joined;
        for (const auto& a : c.args)
            joined += a + " ";
        EXPECT_EQ(ParseSimOptions(c.args, o, error), c.ok) << joined << error;
        if (c.ok)
            EXPECT_TRUE(c.check(o)) << joined;
        else
            EXPECT_FALSE(error.empty()) << joined;
    }
}

} // namespace
