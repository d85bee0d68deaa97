/*
 * Tests for AnalyserModel, a simulated analyser that answers CR-framed text commands through
 * Receive and ReceiveCommands. They check its replies, store contents, upload state, per-command
 * counters and fault settings. They also cover ParseCommandSelector, FakeAnalyserPort's timing of
 * replies, and the store file parser. Most tests start from SmallStore's two customers.
 * RunOnFakePort advances one clock, `now`, which the port reads through its lambda, so writes and
 * reads interleave in time order.
 */
#include "tools/analyser/analyser_model.h"
#include "tools/analyser/fake_analyser_port.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Sends each command with a CR and returns the replies, CR included.
std::string Talk(AnalyserModel& model, const std::vector<std::string>& commands)
{
    std::string out;
    for (const auto& c : commands)
        out += model.Receive(c + "\r");
    return out;
}

AnalyserStore SmallStore()
{
    AnalyserStore store;
    // KD1 has two measurements and KD2 none, so the store holds 2 customers and 2 measurements.
    store.customers.push_back({"1;KD1;A;01;", {"2;a;", "2;b;"}});
    store.customers.push_back({"1;KD2;B;02;", {}});
    return store;
}

TEST(AnalyserModel, DownloadWalksCustomersAndTheirMeasurements)
{
    AnalyserModel model(SmallStore());
    // The upload cases below show how this reply follows the store: the second field counts all
    // lines (2 customers + 2 measurements = 4), the third customers, the fourth measurements; the
    // first stays 2.
    EXPECT_EQ(Talk(model, {"R301"}), "2;4;2;2\r");
    // R302 with index 0 answers KD1's line, and each R303 gives its next measurement. After the
    // two measurements run out, R303 answers X.
    EXPECT_EQ(Talk(model, {"R3020", "R303", "R303", "R303", "R303"}),
              "1;KD1;A;01;\r2;a;\r2;b;\rX\rX\r");
    // R302 starts the customer's measurements over.
    EXPECT_EQ(Talk(model, {"R3020", "R303"}), "1;KD1;A;01;\r2;a;\r");
    EXPECT_EQ(Talk(model, {"R3021", "R303"}), "1;KD2;B;02;\rX\r");
    // Index 2 is one past the last customer, so it answers X and leaves no cursor for R303.
    // "R302x" has no number and is also X.
    EXPECT_EQ(Talk(model, {"R3022", "R303", "R302x", "R303"}), "X\rX\rX\rX\r");
}

TEST(AnalyserModel, CustomerIndexOutsideTheStoreIsAnsweredX)
{
    // Each index is asked after R3020 and one R303, so a stale cursor would
    // show as a measurement line after the "X".
    const char* outside[] = {
        "R3022",                     // just past the last customer
        "R3022000000000",            // what an absurd counter would have asked for
        "R3022147483648",            // past the largest int
        "R3024294967296",            // wraps to 0 in 32 bits
        "R302999999999999999999999", // past any integer type
        "R302-1",
        "R302 1",
        "R3021x",
    };
    // A fresh model per command keeps one case's cursor from leaking into the next.
    for (const char* command : outside) {
        AnalyserModel model(SmallStore());
        Talk(model, {"R3020", "R303"});
        // Without the reset, this R303 would answer "2;b;", KD1's next measurement.
        EXPECT_EQ(Talk(model, {command, "R303"}), "X\rX\r") << command;
    }
    AnalyserModel model(SmallStore());
    // "01" reads as index 1, which selects KD2.
    EXPECT_EQ(Talk(model, {"R30201"}), "1;KD2;B;02;\r") << "leading zeros are still a number";
}

TEST(AnalyserModel, StatusOverrideReplacesDerivedCounters)
{
    AnalyserStore store = SmallStore();
    // The override is answered as is, although the store would derive "2;4;2;2".
    store.statusOverride = "10;25;2;7";
    AnalyserModel model(store);
    EXPECT_EQ(Talk(model, {"R301"}), "10;25;2;7\r");
}

TEST(AnalyserModel, HandshakeVersionDependsOnTheSecondHandshake)
{
    AnalyserSettings settings;
    settings.firstVersion = "1.2x";
    settings.secondVersion = "2.15";
    AnalyserModel model({}, settings);
    // After W904 and the first handshake text, R002 reports firstVersion. The other handshake text
    // switches it to secondVersion, and a later W904 brings back the first.
    EXPECT_EQ(Talk(model, {"W904", "DBMKBSS976", "R002"}), "OK\rOK\r1.2x\r");
    EXPECT_EQ(Talk(model, {"GPJGQGZ626", "R002"}), "OK\r2.15\r");
    EXPECT_EQ(Talk(model, {"W904", "R002"}), "OK\r1.2x\r");
}

TEST(AnalyserModel, UploadStopsAtCapacity)
{
    AnalyserSettings settings;
    settings.uploadCapacity = 2;
    AnalyserModel model({}, settings);
    // With capacity 2, the third W305 is refused with X, yet W306 still answers OK.
    EXPECT_EQ(Talk(model, {"W304", "W305a;b;01", "W305c;d;02", "W305e;f;03", "W306"}),
              "OK\rOK\rOK\rX\rOK\r");
    EXPECT_EQ(model.UploadedLines(), (std::vector<std::string>{"a;b;01", "c;d;02"}));
    // A new W304 empties UploadedLines.
    Talk(model, {"W304"});
    EXPECT_TRUE(model.UploadedLines().empty());
}

// The customer lines of the store after a session, and its R301 reply.
std::string StoreAfter(AnalyserModel& model)
{
    std::string lines;
    for (const AnalyserCustomer& c : model.store.customers)
        lines += c.line + (c.measurements.empty() ? "" : "+m") + "|";
    return lines + " " + model.StatusReply();
}

TEST(AnalyserModel, UploadJoinsTheStoreAtW306Only)
{
    const struct {
        const char* name;
        std::vector<std::string> commands;
        int capacity;
        const char* store;    // StoreAfter
        const char* uploaded; // UploadedLines, joined by "|"
    } cases[] = {
        {"no upload", {}, 1000, "1;KD1;A;01;+m|1;KD2;B;02;| 2;4;2;2", ""},
        {"two lines joined",
         {"W304", "W305a;M\xFC;01", "W305b;;02", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;|a;M\xFC;01|b;;02| 2;6;4;2",
         "a;M\xFC;01|b;;02|"},
        {"no W306: the host gave up",
         {"W304", "W305a;M\xFC;01", "W305b;;02"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;| 2;4;2;2",
         "a;M\xFC;01|b;;02|"},
        {"an empty upload adds nothing",
         {"W304", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;| 2;4;2;2",
         ""},
        {"W306 twice adds once",
         {"W304", "W305a", "W306", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;|a| 2;5;3;2",
         "a|"},
        {"a line after W306 joins at the next W306",
         {"W304", "W305a", "W306", "W305b", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;|a|b| 2;6;4;2",
         "a|b|"},
        {"a second upload adds to the first",
         {"W304", "W305a", "W306", "W304", "W305b", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;|a|b| 2;6;4;2",
         "b|"},
        {"W304 again drops what the unfinished upload took",
         {"W304", "W305a", "W304", "W305b", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;|b| 2;5;3;2",
         "b|"},
        {"memory full: the lines taken before X join",
         {"W304", "W305a", "W305b", "W305c", "W306"},
         2,
         "1;KD1;A;01;+m|1;KD2;B;02;|a|b| 2;6;4;2",
         "a|b|"},
        {"an empty line is a customer too",
         {"W304", "W305", "W306"},
         1000,
         "1;KD1;A;01;+m|1;KD2;B;02;|| 2;5;3;2",
         "|"},
    };
    // The store grows only at W306, which adds just the lines not yet joined. UploadedLines holds
    // the lines since the latest W304 whether or not W306 came. Bytes such as \xFC pass through
    // unchanged.
    for (const auto& c : cases) {
        AnalyserSettings settings;
        settings.uploadCapacity = c.capacity;
        AnalyserModel model(SmallStore(), settings);
        // The replies are ignored; only the state afterwards is compared.
        Talk(model, c.commands);
        EXPECT_EQ(StoreAfter(model), c.store) << c.name;
        std::string uploaded;
        for (const std::string& line : model.UploadedLines())
            uploaded += line + "|";
        EXPECT_EQ(uploaded, c.uploaded) << c.name;
    }
}

TEST(AnalyserModel, UploadedCustomersAreDownloadedAsTheyCame)
{
    AnalyserModel model(SmallStore());
    // One uploaded customer raises the status to 2;5;3;2.
    EXPECT_EQ(Talk(model, {"W304", "W305100234;M\xFCller Hans;01;", "W306", "R301"}),
              "OK\rOK\rOK\r2;5;3;2\r");
    // The uploaded customer becomes index 2 with no measurements, so R303 answers X, and index 3
    // is past the end.
    EXPECT_EQ(Talk(model, {"R3022", "R303", "R3023"}), "100234;M\xFCller Hans;01;\rX\rX\r");
}

TEST(AnalyserModel, ExchangesSayWhatTheUploadDid)
{
    AnalyserSettings settings;
    settings.uploadCapacity = 1;
    AnalyserModel model({}, settings);
    // Only the reply to W305b is dropped; the command itself still runs and fills the one-line
    // memory.
    model.faults.lostRepliesTo = {{"W305b"}};
    const std::vector<AnalyserExchange> e =
        model.ReceiveCommands("R000\rW304\rW305a\rW305b\rW306\r");
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].upload, UploadStep::None);
    EXPECT_EQ(e[1].upload, UploadStep::Begun);
    EXPECT_EQ(e[2].upload, UploadStep::LineTaken);
    EXPECT_EQ(e[3].upload, UploadStep::MemoryFull) << "a lost reply still took effect";
    EXPECT_EQ(e[4].upload, UploadStep::Joined);

    // A silent analyser hears the commands and does nothing with them.
    AnalyserModel silent;
    silent.faults.silent = true;
    // Silence suppresses the effects too, not just the replies.
    for (const AnalyserExchange& x : silent.ReceiveCommands("W304\rW305a\rW306\r"))
        EXPECT_EQ(x.upload, UploadStep::None) << x.command;
    EXPECT_TRUE(silent.store.customers.empty());
    EXPECT_TRUE(silent.UploadedLines().empty());
}

TEST(AnalyserModel, MemoryReadWrapsAndHoldsACheckedIdentificationBlock)
{
    AnalyserModel model;
    const std::vector<unsigned char> memory = model.Memory();
    // The identification block starts at offset 16. Its first four bytes hold the device number
    // low byte first, and bytes 14–15 hold its check value in the same order.
    const unsigned char* block = memory.data() + 16;
    EXPECT_EQ(block[0] | block[1] << 8 | block[2] << 16 | block[3] << 24, 1005031234);
    EXPECT_EQ(block[14] | block[15] << 8, AnalyserModel::CheckValue(block));

    // Reading 16 bytes from 0xF8 runs past 0xFF and wraps to 0, as the modulo shows. The reply is
    // 32 uppercase hex digits plus CR.
    std::string reply = Talk(model, {"R10500F8"});
    ASSERT_EQ(reply.size(), 33u);
    static const char* hex = "0123456789ABCDEF";
    for (int i = 0; i < 16; ++i) {
        const unsigned char b = memory[(0xF8 + i) % 256];
        EXPECT_EQ(reply[2 * i], hex[b >> 4]);
        EXPECT_EQ(reply[2 * i + 1], hex[b & 15]);
    }
    // G is not a hex digit, so the command is answered "?".
    EXPECT_EQ(Talk(model, {"R10500G1"}), "?\r");

    model.settings.wrongCheckValue = true;
    const std::vector<unsigned char> bad = model.Memory();
    // bad[30] and bad[31] are bytes 14–15 of the block at offset 16.
    EXPECT_NE(bad[30] | bad[31] << 8, AnalyserModel::CheckValue(bad.data() + 16));
}

TEST(AnalyserModel, BaudSwitchIsNotAnswered)
{
    AnalyserModel model;
    // The baud change takes effect with no reply; W90505 gives 115200 and W90502 gives 9600.
    EXPECT_EQ(Talk(model, {"W90505"}), "");
    EXPECT_EQ(model.BaudRate(), 115200);
    EXPECT_EQ(Talk(model, {"W90502"}), "");
    EXPECT_EQ(model.BaudRate(), 9600);
}

TEST(AnalyserModel, CommandsAreFramedByCrAcrossChunks)
{
    AnalyserModel model;
    model.settings.identification = "ID";
    EXPECT_EQ(model.Receive("R0"), "");
    // Receive buffers "R0" until the CR arrives. The LF after the CR is dropped, since the log
    // shows "R000" and not "\nR000".
    EXPECT_EQ(model.Receive("04\r\nR0"), "ID\r");
    // An unknown command still gets a reply, "?".
    EXPECT_EQ(model.Receive("00\rZZZ\r"), "OK\r?\r");
    EXPECT_EQ(model.CommandLog(), (std::vector<std::string>{"R004", "R000", "ZZZ"}));
}

TEST(AnalyserModel, Faults)
{
    AnalyserModel model;
    model.settings.identification = "ID";
    model.faults.garbage = "\x15~";
    model.faults.replyWithoutCr = true;
    // The garbage comes before the reply, and the reply loses its CR.
    EXPECT_EQ(Talk(model, {"R004"}), "\x15~ID");

    AnalyserModel tiring;
    tiring.faults.silentAfterCommands = 2;
    // Only the first two commands are answered, but CommandCount counts all four.
    EXPECT_EQ(Talk(tiring, {"R000", "R000", "R000", "R000"}), "OK\rOK\r");
    EXPECT_EQ(tiring.CommandCount(), 4);

    AnalyserModel silent;
    silent.faults.silent = true;
    EXPECT_EQ(Talk(silent, {"R000", "W90505"}), "");
    // The silent model ignored W90505, so the rate stays at 9600.
    EXPECT_EQ(silent.BaudRate(), 9600);
}

TEST(CommandSelector, ParsesCommandAndOccurrence)
{
    const struct {
        const char* text;
        bool ok;
        const char* command;
        int occurrence;
    } cases[] = {
        {"R3021", true, "R3021", 1},
        {"R303#2", true, "R303", 2},
        {"R303#*", true, "R303", CommandSelector::kEveryOccurrence},
        {"W305a#b#1", true, "W305a#b", 1}, // only the last '#' counts
        {"", false, "", 0},
        {"#2", false, "", 0},
        {"R303#", false, "", 0},
        {"R303#0", false, "", 0},
        {"R303#-1", false, "", 0},
        {"R303#2x", false, "", 0},
        {"W305a#b", false, "", 0}, // a '#' in the text needs an occurrence after it
    };
    for (const auto& c : cases) {
        // Starting from "before", 7 shows whether a failed parse wrote to the selector.
        CommandSelector s{"before", 7};
        std::string error;
        // The text splits at its last '#'; the part after it must be a positive integer or "*".
        // Without a '#', the occurrence is 1.
        EXPECT_EQ(ParseCommandSelector(c.text, s, error), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(s.command, c.command) << c.text;
            EXPECT_EQ(s.occurrence, c.occurrence) << c.text;
        } else {
            EXPECT_FALSE(error.empty()) << c.text;
            EXPECT_EQ(s.command, "before") << "a failed parse leaves the selector alone";
        }
    }
}

TEST(AnalyserModel, ExchangesCountEachCommandTextsArrivals)
{
    AnalyserModel model(SmallStore());
    model.faults.silentAfterCommands = 4;
    // The trailing "R30" has no CR yet, so it stays buffered and yields no exchange.
    const std::vector<AnalyserExchange> e = model.ReceiveCommands("R3020\rR303\rR30");
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].command, "R3020");
    EXPECT_EQ(e[0].reply, "1;KD1;A;01;\r");
    EXPECT_EQ(e[1].occurrence, 1);
    const std::vector<AnalyserExchange> f = model.ReceiveCommands("3\rR303\rR303\r");
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0].command, "R303");
    EXPECT_EQ(f[0].occurrence, 2) << "the command split over two writes counts once";
    EXPECT_EQ(f[0].reply, "2;b;\r");
    EXPECT_EQ(f[1].reply, "X\r");
    // Heard while silent: counted, not answered.
    EXPECT_EQ(f[2].occurrence, 4);
    EXPECT_EQ(f[2].reply, "");
}

TEST(AnalyserModel, ReplyLostForOneCommandPickedByTextAndOccurrence)
{
    const std::vector<std::string> run = {"R3020", "R303", "R303", "R303", "R3021", "R303"};
    const struct {
        CommandSelector lost;
        const char* replies;
    } cases[] = {
        // The lost R303 still moved the cursor: "2;b;" is gone, not sent later.
        {{"R303", 2}, "1;KD1;A;01;\r2;a;\rX\r1;KD2;B;02;\rX\r"},
        {{"R303"}, "1;KD1;A;01;\r2;b;\rX\r1;KD2;B;02;\rX\r"},
        {{"R303", 4}, "1;KD1;A;01;\r2;a;\r2;b;\rX\r1;KD2;B;02;\r"},
        {{"R303", CommandSelector::kEveryOccurrence}, "1;KD1;A;01;\r1;KD2;B;02;\r"},
        {{"R3021"}, "1;KD1;A;01;\r2;a;\r2;b;\rX\rX\r"},
        {{"R3021", 2}, "1;KD1;A;01;\r2;a;\r2;b;\rX\r1;KD2;B;02;\rX\r"},
        {{"R30"}, "1;KD1;A;01;\r2;a;\r2;b;\rX\r1;KD2;B;02;\rX\r"}, // whole text only
    };
    for (const auto& c : cases) {
        AnalyserModel model(SmallStore());
        // A brace-initialised selector without a count loses the first occurrence. "R3021" with
        // occurrence 2 never occurs in the run, and "R30" matches no whole command, so those
        // replies all arrive.
        model.faults.lostRepliesTo = {c.lost};
        EXPECT_EQ(Talk(model, run), c.replies) << c.lost.command << "#" << c.lost.occurrence;
        // Lost replies still count as received commands.
        EXPECT_EQ(model.CommandCount(), 6);
    }
}

// Replies as they become readable on a fake port: each write happens at its
// time, and the port is read whenever bytes are due.
struct TimedWrite {
    long long at;
    const char* bytes;
};
struct Arrival {
    long long at;
    std::string bytes;
    bool operator==(const Arrival&) const = default;
};

std::vector<Arrival> RunOnFakePort(FakeAnalyserPort& port, long long& now,
                                   const std::vector<TimedWrite>& writes)
{
    std::vector<Arrival> arrivals;
    // Reads every reply due by `until`, moving now to each due time first, so each arrival is
    // stamped with its due time.
    auto readUntil = [&](long long until) {
        while (port.NextDueMs() && *port.NextDueMs() <= until) {
            now = *port.NextDueMs();
            char buffer[256];
            const int n = port.ReadBuffer(buffer, sizeof buffer);
            arrivals.push_back({now, std::string(buffer, static_cast<std::size_t>(n))});
        }
    };
    for (const TimedWrite& w : writes) {
        readUntil(w.at);
        now = w.at;
        port.WriteText(w.bytes);
    }
    // A far-off limit drains all replies still queued after the last write.
    readUntil(1LL << 40);
    return arrivals;
}

std::string Describe(const std::vector<Arrival>& arrivals)
{
    std::string out;
    for (const Arrival& a : arrivals)
        out += std::to_string(a.at) + ":" + a.bytes + " ";
    return out;
}

TEST(FakeAnalyserPort, ReplyDelayedForOneCommandHoldsBackTheRepliesBehindIt)
{
    const struct {
        const char* name;
        std::vector<std::pair<CommandSelector, int>> delays;
        std::vector<CommandSelector> lost;
        std::vector<TimedWrite> writes;
        std::vector<Arrival> arrivals;
    } cases[] = {
        {"no delay",
         {},
         {},
         {{0, "R3020\r"}, {100, "R303\r"}, {200, "R303\r"}},
         {{20, "1;KD1;A;01;\r"}, {120, "2;a;\r"}, {220, "2;b;\r"}}},
        {"second R303 only",
         {{{"R303", 2}, 2500}},
         {},
         {{0, "R3020\r"}, {100, "R303\r"}, {200, "R303\r"}, {3000, "R303\r"}},
         {{20, "1;KD1;A;01;\r"}, {120, "2;a;\r"}, {2720, "2;b;\r"}, {3020, "X\r"}}},
        {"a later command's reply cannot overtake",
         {{{"R3020"}, 2500}},
         {},
         {{0, "R3020\r"}, {100, "R303\r"}, {200, "R303\r"}},
         {{2520, "1;KD1;A;01;\r2;a;\r2;b;\r"}}},
        {"several commands in one write",
         {{{"R303", CommandSelector::kEveryOccurrence}, 1000}},
         {},
         {{0, "R3020\rR303\r"}},
         {{20, "1;KD1;A;01;\r"}, {1020, "2;a;\r"}}},
        {"a delayed reply that is lost holds nothing back",
         {{{"R303"}, 5000}},
         {{"R303"}},
         {{0, "R3020\r"}, {100, "R303\r"}, {200, "R303\r"}},
         {{20, "1;KD1;A;01;\r"}, {220, "2;b;\r"}}},
    };
    // Undelayed replies arrive 20 ms after their write. A delay holds the queue: with R3020
    // delayed 2500 ms, both R303 replies wait and come with it at 2520. A delayed 2nd R303 written
    // at 200 arrives at 200+20+2500 = 2720. A lost reply is never queued, so it holds nothing
    // back.
    for (const auto& c : cases) {
        long long now = 0;
        AnalyserModel model(SmallStore());
        model.faults.lostRepliesTo = c.lost;
        // The port takes its time from `now`, which RunOnFakePort moves forward.
        FakeAnalyserPort port(model, [&now] { return now; });
        port.Open();
        port.ApplySettings();
        for (const auto& [command, ms] : c.delays)
            port.DelayReply(command, ms);
        const std::vector<Arrival> arrivals = RunOnFakePort(port, now, c.writes);
        EXPECT_EQ(arrivals, c.arrivals) << c.name << ": " << Describe(arrivals);
    }
}

TEST(StoreFile, ParsesTheDocumentedFormat)
{
    AnalyserStore store;
    std::string error;
    // TEST_FIXTURE_DIR is joined to the name by string-literal concatenation.
    ASSERT_TRUE(LoadStoreFile(TEST_FIXTURE_DIR "/mixed.store", store, error)) << error;
    ASSERT_EQ(store.customers.size(), 4u);
    EXPECT_EQ(store.customers[0].line, "1;KD0001;M\xFC"
                                       "ller Hans;01;");
    EXPECT_EQ(store.customers[0].measurements,
              (std::vector<std::string>{"2;2105031030;1;19.8;180;4.2;", "4;2105031100;3.1;"}));
    EXPECT_EQ(store.customers[1].line, "1;KD0002;;02;");
    // An empty measurement line is kept as an entry.
    EXPECT_EQ(store.customers[1].measurements, (std::vector<std::string>{"", "24;2106011200;2;"}));
    EXPECT_EQ(store.customers[2].line, "");
    EXPECT_TRUE(store.customers[2].measurements.empty());
    // CR LF line ends are taken off, trailing blanks of the line are kept.
    EXPECT_EQ(store.customers[3].line, "1;KD0003;Trailing blanks;03;  ");
    EXPECT_EQ(store.customers[3].measurements, (std::vector<std::string>{"3;2107010800;;7.1;"}));
    // The S line fills statusOverride.
    EXPECT_EQ(store.statusOverride, "10;25;3;3");
}

TEST(StoreFile, RejectsMalformedLinesWithTheirNumber)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"# fine\nM 2;x;\n", "line 2: measurement before any customer"},
        {"C 1;a;\nX 1\n", "line 2: unknown tag 'X' (expected C, M, S or #)"},
        {"C1;a;\n", "line 1: expected a blank after the tag"},
    };
    for (const auto& c : cases) {
        AnalyserStore store;
        // A customer already in the store shows whether a failed parse changed it.
        store.customers.push_back({"kept", {}});
        std::string error;
        EXPECT_FALSE(ParseStoreText(c.text, store, error)) << c.text;
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(store.customers.size(), 1u) << "a failed parse leaves the store alone";
    }
    AnalyserStore store;
    std::string error;
    // The error for a missing file names the path.
    EXPECT_FALSE(LoadStoreFile(TEST_FIXTURE_DIR "/no_such.store", store, error));
    EXPECT_NE(error.find("no_such.store"), std::string::npos);
}

} // namespace
