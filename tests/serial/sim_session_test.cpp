// The simulator's line behaviour on a virtual clock.
#include "tools/sim/sim_options.h"
#include "tools/sim/sim_session.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Two customers: the first has two measurement lines, the second has none. Download tests expect
// these lines back in order, with "X" once a list runs out.
AnalyserStore TwoCustomers()
{
    AnalyserStore s;
    s.customers.push_back(
        {"1;100234;M\xFCller;01;", {"2;2411281032;1;168.4;", "4;2411281040;;3.1;"}});
    s.customers.push_back({"1;100235;;02;", {}});
    return s;
}

// Members are initialised in declaration order, so options exists before session is given
// references to it and to model; ConfigureModel then applies the options to the model.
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
    // A command is taken only once its CR arrives. The log entry drops the CR and carries the time
    // of the piece that completed it, here 2.
    r.session.Receive("R0", 0, 9600);
    EXPECT_EQ(r.session.NextDue(), std::nullopt);
    r.session.Receive("02", 1, 9600);
    r.session.Receive("\r", 2, 9600);
    ASSERT_TRUE(r.session.NextDue().has_value());
    // A far-off time takes every reply pending.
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
    // Nine bytes of "1.42#ABC\r" plus five of "R002\r" give about 14.58 ms. The second exchange
    // starts only when the first ends and adds 15 bytes (15.625 ms), so it is due at about 30.21
    // ms.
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
    // With pacing off, only the fixed delay counts: 1000 + 250.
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
    // R3020 selects the first customer, each R303 returns the next measurement or X, R3021 selects
    // the second customer, and R3022 is past the store.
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
    // W90505 switches the simulated line to 115200, so a command that still arrives at 9600 is
    // logged as dropped and not answered.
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
    // Five entries: both switches and all three R002, with the dropped one at index 1.
    ASSERT_EQ(log.size(), 5u);
    EXPECT_TRUE(log[1].dropped);
    EXPECT_EQ(log[1].baud, 9600);
    EXPECT_FALSE(log[2].dropped);
    EXPECT_EQ(log[2].baud, 115200);

    // An unknown line speed counts as the analyser's own.
    r.session.Receive("R002\r", 5, 0);
    EXPECT_EQ(r.session.TakeDue(5), "1.42#ABC\r");
}

// With strictBaud off, the switch is not followed, so a command at the old speed is still
// answered.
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
    // With hangupAfter 2 the first two commands are answered; the third complete command brings
    // the hangup, gets no reply and is logged as dropped.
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
    // garbage prefixes kGarbageBytes, noCr drops the CR, silentAfter 1 answers only the first
    // command, and firstVersion replaces the version text.
    Rig r(o);
    r.session.Receive("R002\rR002\r", 0, 9600);
    EXPECT_EQ(r.session.TakeDue(0), std::string(kGarbageBytes) + "1.2");
    EXPECT_EQ(r.session.TakeLog().size(), 2u); // the second was heard, not answered
}

// Joins the arguments into one string for failure messages.
std::string Joined(const std::vector<std::string>& args)
{
    std::string joined;
    for (const auto& a : args)
        joined += a + " ";
    return joined;
}

// Replies and when they are due, as "due:reply" items.
std::string DueReplies(SimSession& session)
{
    std::string out;
    // Takes replies one due time at a time, so replies due together come out as one item, with the
    // time cut to whole milliseconds.
    while (auto due = session.NextDue()) {
        out += std::to_string(static_cast<long long>(*due)) + ":" + session.TakeDue(*due) + " ";
    }
    return out;
}

TEST(SimSession, ReplyDelayedForOneCommandOnly)
{
    const struct {
        std::vector<std::string> args;
        const char* replies;
    } cases[] = {
        {{}, "0:1;100234;M\xFCller;01;\r2;2411281032;1;168.4;\r4;2411281040;;3.1;\rX\r "},
        // The second R303; the third, sent at the same time, waits behind it.
        {{"--delay-reply", "R303#2:2500"},
         "0:1;100234;M\xFCller;01;\r2;2411281032;1;168.4;\r 2500:4;2411281040;;3.1;\rX\r "},
        {{"--delay-reply", "R3020:300", "--delay-reply=R3020:200"},
         "500:1;100234;M\xFCller;01;\r2;2411281032;1;168.4;\r4;2411281040;;3.1;\rX\r "},
        {{"--delay-reply", "R303#*:40", "--delay", "10"},
         "10:1;100234;M\xFCller;01;\r 60:2;2411281032;1;168.4;\r 110:4;2411281040;;3.1;\r "
         "160:X\r "},
        {{"--delay-reply", "R303#4:9000"}, // there is no fourth R303
         "0:1;100234;M\xFCller;01;\r2;2411281032;1;168.4;\r4;2411281040;;3.1;\rX\r "},
    };
    // Each case parses real arguments. Delays on one command add up (300 + 200 = 500). With "#*"
    // and --delay 10, every R303 waits 40 + 10, so the replies come at 10, 60, 110 and 160.
    for (const auto& c : cases) {
        SimOptions o;
        std::string error;
        std::vector<std::string> args = c.args;
        args.push_back("--no-pacing");
        ASSERT_TRUE(ParseSimOptions(args, o, error)) << error;
        Rig r(o);
        r.session.Receive("R3020\rR303\rR303\rR303\r", 0, 9600);
        EXPECT_EQ(DueReplies(r.session), c.replies) << Joined(c.args);
    }
}

TEST(SimSession, DelayedReplyIsLoggedAndItsWireTimeStillCounts)
{
    SimOptions o;
    o.replyDelays = {{{"R3021"}, 2500}};
    Rig r(o);
    r.session.Receive("R3021\r", 0, 9600);
    r.session.Receive("R303\r", 10, 9600); // sent before the first reply came
    // 2500 ms of hold, plus "R3021\r" (6 bytes) and "1;100235;;02;\r" (14 bytes) on the wire. The
    // R303 sent at 10 waits behind it and adds 5 + 2 bytes.
    const double first = 2500 + SimSession::WireTime(6 + 14, 9600);
    const double second = first + SimSession::WireTime(5 + 2, 9600);
    EXPECT_EQ(r.session.TakeDue(first - 0.01), "");
    EXPECT_EQ(r.session.TakeDue(first), "1;100235;;02;\r");
    EXPECT_DOUBLE_EQ(*r.session.NextDue(), second);
    EXPECT_EQ(r.session.TakeDue(second), "X\r");
    const auto log = r.session.TakeLog();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].note, "reply held back 2500 ms");
    EXPECT_EQ(log[1].note, "");
}

TEST(SimSession, LostReplyTakesEffectButNeverArrives)
{
    SimOptions o;
    std::string error;
    ASSERT_TRUE(ParseSimOptions({"--no-pacing", "--lose-reply", "R3020", "--lose-reply", "R303#3"},
                                o, error))
        << error;
    Rig r(o);
    // The selection still takes effect, so the R303 replies that follow are the first customer's.
    // A command given without an occurrence means its first occurrence only, so the second R3020
    // is answered.
    r.session.Receive("R3020\rR303\rR303\rR303\rR3020\rR303\r", 0, 9600);
    // R3020 still chose customer 0; the third R303's "X" is lost, and so is
    // only the first R3020's reply.
    EXPECT_EQ(r.session.TakeDue(0), "2;2411281032;1;168.4;\r4;2411281040;;3.1;\r"
                                    "1;100234;M\xFCller;01;\r2;2411281032;1;168.4;\r");
    const auto log = r.session.TakeLog();
    ASSERT_EQ(log.size(), 6u);
    EXPECT_EQ(log[0].note, "reply lost");
    EXPECT_EQ(log[1].note, "");
    // Index 3 is the third R303, whose X was lost.
    EXPECT_EQ(log[3].note, "reply lost");
    EXPECT_EQ(log[4].note, "");
}

TEST(SimSession, CommandsLostOnTheLineDoNotCountAsOccurrences)
{
    SimOptions o;
    o.pacing = false;
    // Only the R002 heard second is lost. The one at 115200 is dropped before counting, so the
    // loss falls on the one at time 2, and the replies at 0 and 3 remain.
    o.lostReplies = {{"R002", 2}};
    Rig r(o);
    r.session.Receive("R002\r", 0, 9600);
    r.session.Receive("R002\r", 1, 115200); // noise: the analyser never heard it
    r.session.Receive("R002\r", 2, 9600);   // the second R002 it heard
    r.session.Receive("R002\r", 3, 9600);
    EXPECT_EQ(r.session.TakeDue(3), "1.42#ABC\r1.42#ABC\r");
}

// --silent-after N with the N the README gives for "silent right after the
// handshake", over the commands a receive run sends before R301: all of them
// are answered (but the baud switch, which never is), R301 is not.
TEST(SimSession, SilentAfterTheHandshakeLeavesOnlyR301Unanswered)
{
    const std::vector<std::string> check = {"W904", "DBMKBSS976", "R002"};
    const std::vector<std::string> secondCheck = {"W904", "DBMKBSS976", "R002", "GPJGQGZ626",
                                                  "R002"};
    const struct {
        const char* mode;
        int silentAfter;
        const char* firstVersion;
        std::vector<std::string> versionCheck, download, beforeR301;
    } cases[] = {
        {"ZIV", 7, "1.42#ABC", check, check, {"R000"}},
        {"CSV", 8, "1.42#ABC", check, check, {"R000", "W910"}},
        {"ZIV, maximum baud rate", 8, "1.42#ABC", check, check, {"W90505", "R000"}},
        {"CSV, maximum baud rate", 9, "1.42#ABC", check, check, {"W90505", "R000", "W910"}},
        {"ZIV, second handshake", 8, "1.2x", secondCheck, {"GPJGQGZ626", "R002"}, {"R000"}},
        {"CSV, second handshake", 9, "1.2x", secondCheck, {"GPJGQGZ626", "R002"}, {"R000", "W910"}},
    };
    for (const auto& c : cases) {
        SimOptions o;
        o.pacing = false;
        o.silentAfter = c.silentAfter;
        o.firstVersion = c.firstVersion;
        Rig r(o);
        std::vector<std::string> commands = c.versionCheck;
        commands.insert(commands.end(), c.download.begin(), c.download.end());
        commands.insert(commands.end(), c.beforeR301.begin(), c.beforeR301.end());
        commands.push_back("R301");
        std::string unanswered;
        for (const std::string& command : commands) {
            // Line speed 0 counts as the analyser's own speed, so no command is dropped after
            // W90505. In the ZIV case, 3 check, 3 download and R000 make 7 answered commands, so
            // silentAfter 7 leaves R301 silent.
            r.session.Receive(command + "\r", 0, 0);
            if (r.session.TakeDue(0).empty())
                unanswered += command + " ";
        }
        // W90505 is never answered, yet it still counts toward silentAfter, which is why those
        // cases need one more.
        const bool fast = c.beforeR301.front() == "W90505";
        EXPECT_EQ(unanswered, fast ? "W90505 R301 " : "R301 ") << c.mode;
    }
}

TEST(SimStores, ShippedStoresLoad)
{
    int stores = 0;
    // Each file in the shipped store folder must load without error.
    for (const auto& entry :
         std::filesystem::directory_iterator(TRANZOR_SOURCE_DIR "/tools/sim/stores")) {
        AnalyserStore store;
        std::string error;
        EXPECT_TRUE(LoadStoreFile(entry.path().string(), store, error)) << error;
        ++stores;
    }
    EXPECT_GT(stores, 0);
}

TEST(SimStores, AbsurdCountersClaimCustomersTheMemoryDoesNotHold)
{
    AnalyserModel model;
    std::string error;
    ASSERT_TRUE(LoadStoreFile(TRANZOR_SOURCE_DIR "/tools/sim/stores/absurd_counters.store",
                              model.store, error))
        << error;
    // The status reply comes from the store's override, not from its contents.
    EXPECT_EQ(model.Receive("R301\r"), "4;7;2000000000;4\r");
    // Apart from the customer count, the status line tells the truth.
    AnalyserStore derived = model.store;
    derived.statusOverride.clear();
    // With the override cleared, the status derived from the contents differs only in the third
    // field, 3 customers against 2000000000.
    EXPECT_EQ(AnalyserModel(derived).StatusReply(), "4;7;3;4");
    EXPECT_NE(model.Receive("R3022\r"), "X\r");
    // A third customer exists, but selecting past it, including the huge index, gives X.
    for (const char* command : {"R3023\r", "R303\r", "R3021999999999\r", "R303\r"})
        EXPECT_EQ(model.Receive(command), "X\r") << command;
}

// check runs only when ok is true; failing cases leave it null.
struct OptionCase {
    std::vector<std::string> args;
    bool ok;
    std::function<bool(const SimOptions&)> check;
};

TEST(SimOptions, ParsesValuesAndRejectsBadOnes)
{
    // Values may follow as a separate argument or after "=". A reply spec is
    // command[#occurrence]:ms, split at its last colon, with occurrence 1 by default and "*" for
    // every occurrence. Occurrence 0, negative or suffixed numbers, empty parts, overflowing
    // numbers and unknown options are rejected.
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
        {{"--upload-file", "up loaded.txt"},
         true,
         [](const SimOptions& o) { return o.uploadFile == "up loaded.txt"; }},
        {{"--upload-file"}, false, nullptr},
        {{"--delay-reply", "R303#2:2500", "--delay-reply=R3021:0", "--delay-reply", "W305a:b:7"},
         true,
         [](const SimOptions& o) {
             return o.replyDelays.size() == 3 && o.replyDelays[0].command.command == "R303" &&
                    o.replyDelays[0].command.occurrence == 2 && o.replyDelays[0].ms == 2500 &&
                    o.replyDelays[1].command.command == "R3021" &&
                    o.replyDelays[1].command.occurrence == 1 && o.replyDelays[1].ms == 0 &&
                    o.replyDelays[2].command.command == "W305a:b" && o.replyDelays[2].ms == 7;
         }},
        {{"--lose-reply", "R3021", "--lose-reply=R303#*"},
         true,
         [](const SimOptions& o) {
             return o.lostReplies.size() == 2 && o.lostReplies[0].command == "R3021" &&
                    o.lostReplies[0].occurrence == 1 && o.lostReplies[1].command == "R303" &&
                    o.lostReplies[1].occurrence == CommandSelector::kEveryOccurrence;
         }},
        {{"--delay-reply", "R303"}, false, nullptr},
        {{"--delay-reply", ":5"}, false, nullptr},
        {{"--delay-reply", "R303#0:5"}, false, nullptr},
        {{"--delay-reply", "R303:-1"}, false, nullptr},
        {{"--delay-reply", "R303:5s"}, false, nullptr},
        {{"--delay-reply", "R303:"}, false, nullptr},
        {{"--lose-reply"}, false, nullptr},
        {{"--lose-reply", "R303#x"}, false, nullptr},
        {{"--lose-reply", "#2"}, false, nullptr},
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
        const std::string joined = Joined(c.args);
        // Every rejected case must also leave an error message.
        EXPECT_EQ(ParseSimOptions(c.args, o, error), c.ok) << joined << error;
        if (c.ok)
            EXPECT_TRUE(c.check(o)) << joined;
        else
            EXPECT_FALSE(error.empty()) << joined;
    }
}

} // namespace
