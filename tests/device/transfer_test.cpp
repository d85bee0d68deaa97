// Download, upload and status against the analyser model, with the faults
// that must end a transfer cleanly.
#include "protocol_harness.h"

#include <gtest/gtest.h>

namespace {

// Turns a brace list of C strings into the vector type that RecordLines and the command log use.
std::vector<std::string> Lines(std::initializer_list<const char*> l)
{
    return {l.begin(), l.end()};
}

// The status reply "10;25;2;7" is filed verbatim as the first line and split into the four
// counters in that order. Each customer gets one R303 more than it has measurements (4 for 3, 5
// for 4): the last reply ends that customer's list. W307 closes the download, and progress ends at
// 1 of progressMax 2.
TEST(ReceiveStore, CollectsStatusCustomersAndMeasurementsInOrder)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.model.store.statusOverride = "10;25;2;7";
    EXPECT_TRUE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), 0);
    const AnalyserStore& s = h.model.store;
    std::vector<std::string> expected = {"10;25;2;7", s.customers[0].line};
    expected.insert(expected.end(), s.customers[0].measurements.begin(),
                    s.customers[0].measurements.end());
    expected.push_back(s.customers[1].line);
    expected.insert(expected.end(), s.customers[1].measurements.begin(),
                    s.customers[1].measurements.end());
    EXPECT_EQ(h.tda->RecordLines, expected);
    EXPECT_EQ(h.tda->RecordCount, 10);
    EXPECT_EQ(h.tda->AnnouncedCount, 25);
    EXPECT_EQ(h.tda->CustomerCount, 2);
    EXPECT_EQ(h.tda->MeasurementCount, 7);
    EXPECT_EQ(h.CommandsFrom("R000"),
              Lines({"R000", "R301", "R3020", "R303", "R303", "R303", "R303", "R3021", "R303",
                     "R303", "R303", "R303", "R303", "W307"}));
    EXPECT_EQ(h.host.progressMax, 2);
    EXPECT_EQ(h.host.progress, 1);
    EXPECT_FALSE(h.host.abortFlag);
}

// With ziv2000Mode off, W910 is sent between R000 and the status command.
TEST(ReceiveStore, CsvOutputAddsW910)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.host.ziv2000Mode = false;
    EXPECT_TRUE(h.tda->ReceiveStore().ok());
    const auto from = h.CommandsFrom("R000");
    ASSERT_GE(from.size(), 3u);
    EXPECT_EQ(from[1], "W910");
    EXPECT_EQ(from[2], "R301");
}

// With a measurement count of 0, no customer is fetched and no W307 is sent. Only the status line
// is filed, and the result reports storeEmpty with the abort code while abortFlag stays false.
TEST(ReceiveStore, NoMeasurementsFetchesNoCustomerAndReportsAnEmptyStore)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.model.store.statusOverride = "10;25;3;0";
    const DownloadResult result = h.tda->ReceiveStore();
    EXPECT_TRUE(result.storeEmpty);
    EXPECT_FALSE(result.Complete());
    EXPECT_EQ(result.code, ErrorCanceled) << "an empty store ends as an abort does";
    EXPECT_FALSE(h.host.abortFlag) << "the protocol never raises the abort itself";
    EXPECT_FALSE(h.Sent("R3020"));
    EXPECT_FALSE(h.Sent("W307"));
    EXPECT_EQ(h.tda->RecordLines, Lines({"10;25;3;0"}));
}

TEST(ReceiveStore, SilentStatusIsATimeoutNotAnEmptyStore)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.model.faults.silentAfterCommands = 4; // handshake and R000 answered
    const DownloadResult result = h.tda->ReceiveStore();
    EXPECT_FALSE(result.storeEmpty);
    EXPECT_EQ(result.code, ErrorTimeout);
    EXPECT_EQ(result.text, "Fehler: Timeout");
    EXPECT_FALSE(h.Sent("R3020"));
    EXPECT_EQ(h.tda->CustomerCount, 0);
    EXPECT_EQ(h.tda->RecordLines, Lines({""}));
}

// The second R303 times out and the download ends at once; the first measurement stays at index 2,
// after status and customer.
TEST(ReceiveStore, AnalyserFallingSilentMidCustomerEndsWithTimeoutError)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    // W904, DBMKBSS976, R002, R000, R301, R3020 and one R303 are answered.
    h.model.faults.silentAfterCommands = 7;
    EXPECT_FALSE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorTimeout);
    EXPECT_EQ(h.CountOf("R303"), 2) << "one time-out is enough";
    EXPECT_FALSE(h.Sent("R3021"));
    EXPECT_FALSE(h.Sent("W307"));
    ASSERT_GE(h.tda->RecordLines.size(), 3u);
    EXPECT_EQ(h.tda->RecordLines[2], h.model.store.customers[0].measurements[0]);
    EXPECT_LT(h.clock->NowMs(), 5000);
}

// Command 8 is the second R303. Losing it must end the download with a time-out, because a skipped
// line would shift the later measurements.
TEST(ReceiveStore, LostMeasurementReplyEndsTheDownloadInsteadOfDroppingALine)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    // The second R303 (command 8) is answered, but its reply never arrives.
    h.model.faults.lostReplies = {8};
    const DownloadResult result = h.tda->ReceiveStore();
    EXPECT_EQ(result.code, ErrorTimeout);
    EXPECT_FALSE(result.Complete());
    EXPECT_FALSE(h.Sent("R3021"));
    EXPECT_FALSE(h.Sent("W307"));
}

// Customer lines: a lost reply is asked for again once the line is quiet, so
// the measurements that follow stay with their customer.
TEST(ReceiveStore, CustomerLineIsAskedAgainAfterALostReply)
{
    // R3020 is command 6. One or two lost replies are made up by repeating it (2 and 3 sends). A
    // third lost reply ends the run with a time-out before any measurement is asked for, leaving
    // only the status line.
    const struct {
        const char* what;
        std::vector<int> lost; // command numbers: R3020 is command 6
        int askedFor;          // R3020 sent
        int code;
    } cases[] = {
        {"one lost reply", {6}, 2, ErrorNone},
        {"two lost replies", {6, 7}, 3, ErrorNone},
        {"three lost replies", {6, 7, 8}, 3, ErrorTimeout},
    };
    for (const auto& c : cases) {
        ProtocolHarness h;
        h.model.store = TwoCustomerStore();
        h.model.faults.lostReplies = c.lost;
        const DownloadResult result = h.tda->ReceiveStore();
        EXPECT_EQ(result.code, c.code) << c.what;
        EXPECT_EQ(h.CountOf("R3020"), c.askedFor) << c.what;
        if (c.code == ErrorNone) {
            // Every line once, each customer before its own measurements.
            std::vector<std::string> expected = {h.tda->RecordLines.at(0)};
            for (const AnalyserCustomer& customer : h.model.store.customers) {
                expected.push_back(customer.line);
                expected.insert(expected.end(), customer.measurements.begin(),
                                customer.measurements.end());
            }
            EXPECT_EQ(h.tda->RecordLines, expected) << c.what;
        } else {
            EXPECT_FALSE(h.Sent("R303")) << c.what << ": no measurement without its customer";
            EXPECT_EQ(h.tda->RecordLines.size(), 1u) << c.what;
        }
    }
}

// Every line once, each customer before its own measurements.
std::vector<std::string> WholeStore(const ProtocolHarness& h)
{
    std::vector<std::string> lines = {h.tda->RecordLines.at(0)};
    for (const AnalyserCustomer& customer : h.model.store.customers) {
        lines.push_back(customer.line);
        lines.insert(lines.end(), customer.measurements.begin(), customer.measurements.end());
    }
    return lines;
}

// A reply that comes after the 2-s limit must never be taken for the answer
// to the next request: a customer line is asked for again (the late copy is
// the same line), a measurement line ends the download.
TEST(ReceiveStore, LateCustomerLineIsAskedAgainAndNothingMoves)
{
    // How late the first reply comes, and how long the analyser takes for
    // every reply: a copy answered after the request was repeated must not be
    // read as the first measurement line.
    const struct {
        // lateMs is how long the delayed reply to R3021 takes; replyMs is the delay of every other
        // reply.
        int lateMs;
        int replyMs;
    } cases[] = {{2100, 20}, {2500, 20}, {3900, 20}, {4600, 20}, {2500, 60}, {4600, 60}};
    for (const auto& c : cases) {
        ProtocolHarness h;
        h.model.store = TwoCustomerStore();
        h.port->replyDelayMs = c.replyMs;
        // Only the reply to R3021, the second customer's line, comes late. It arrives after the 2
        // s limit, when the repeated request may already be answered.
        h.port->DelayReply({"R3021"}, c.lateMs);
        const DownloadResult result = h.tda->ReceiveStore();
        EXPECT_TRUE(result.Complete()) << c.lateMs << "/" << c.replyMs << ": " << result.text;
        EXPECT_EQ(h.tda->RecordLines, WholeStore(h)) << c.lateMs << "/" << c.replyMs;
    }
}

// The abort at +500 ms falls in the silent R301 wait. The result is the abort code, and because no
// counters were read it is not reported as an empty store.
TEST(ReceiveStore, AbortWhileTheCountersAreAwaitedIsNoEmptyStore)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.model.faults.silentAfterCommands = 4;
    h.clock->At(h.clock->NowMs() + 500, [&h] { h.host.abortFlag = true; });
    const DownloadResult result = h.tda->ReceiveStore();
    EXPECT_EQ(result.code, ErrorCanceled);
    EXPECT_FALSE(result.storeEmpty);
}

// The second R303 reply takes 2.5 s, past the 2 s limit, and no further R303 follows.
TEST(ReceiveStore, LateMeasurementLineEndsTheDownload)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.port->DelayReply({"R303", 2}, 2500);
    const DownloadResult result = h.tda->ReceiveStore();
    EXPECT_EQ(result.code, ErrorTimeout);
    EXPECT_EQ(h.CountOf("R303"), 2) << "nothing more is asked after the time-out";
    EXPECT_FALSE(h.Sent("W307"));
}

// Counters no analyser store can hold, and customers it cannot hand out,
// end the download as corrupt before anything is filed.
TEST(ReceiveStore, ImpossibleCountersEndAsCorrupt)
{
    // Every case must end as ErrorChecksum without W307. Only "0;0;3;7" gets past the counter
    // check to R3020, and it fails at the third customer, which the analyser answers with "X".
    const struct {
        const char* status;
        bool customerAskedFor;
    } cases[] = {
        {"4;7;2000000000;4", false}, {"4;7;0;4", false}, // measurements but no customer
        {"4;7;2;200001", false},     {"4;300000;2;7", false},
        {"0;0;3;7", true},   // a third customer the analyser answers "X" for
        {"4;7;2;-3", false}, // fewer than no measurements
    };
    for (const auto& c : cases) {
        ProtocolHarness h;
        h.model.store = TwoCustomerStore();
        h.model.store.statusOverride = c.status;
        const DownloadResult result = h.tda->ReceiveStore();
        EXPECT_EQ(result.code, ErrorChecksum) << c.status;
        EXPECT_EQ(h.Sent("R3020"), c.customerAskedFor) << c.status;
        EXPECT_FALSE(h.Sent("W307")) << c.status;
    }
}

TEST(ReceiveStore, NoiseInFrontOfTheEndMarkEndsAsCorrupt)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    // The end mark never arrives clean, so replies keep being filed as measurements. 2 * (7 + 9) +
    // 100 = 132 R303 replies are accepted and the 133rd ends the run.
    h.model.faults.garbage = "\xFE\x7F"; // "X" arrives as "\xFE\x7FX"
    EXPECT_FALSE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorChecksum);
    // 2 * (7 + 9) + 100 lines are taken, the next one ends it.
    EXPECT_EQ(h.CountOf("R303"), 133);
    EXPECT_FALSE(h.Sent("R3021"));
}

// 104 measurement lines arrive where 10 were announced, and all are kept: 1 status + 1 customer +
// 100 + 1 customer + 4 = 107 lines.
TEST(ReceiveStore, MoreLinesThanAnnouncedWithinReasonAreKept)
{
    ProtocolHarness h;
    AnalyserStore store = TwoCustomerStore();
    store.statusOverride = "0;0;2;10"; // 104 lines where 10 were announced
    store.customers[0].measurements.assign(100, "2;2105031030;1;");
    h.model.store = store;
    EXPECT_TRUE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->RecordLines.size(), 1u + 1 + 100 + 1 + 4);
}

// The trace line for R3021 cuts the cable, so that customer request meets a dead port. The result
// is a port error, and customerLineFailed is set.
TEST(ReceiveStore, PulledCableAtACustomerLineIsAPortErrorNotAnAbort)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.tda->TraceSink = [&h](const std::string& line) {
        if (line == "R3021")
            h.port->pulled = true;
    };
    const DownloadResult result = h.tda->ReceiveStore();
    EXPECT_EQ(result.code, ErrorRs232);
    EXPECT_TRUE(result.customerLineFailed) << "the run then stops as after an abort";
    EXPECT_FALSE(h.Sent("W307"));
}

// The abort at 5000 ms stops the 200-line loop early, and the run ends within the following
// second.
TEST(ReceiveStore, AbortDuringMeasurementsStopsTheLoop)
{
    ProtocolHarness h;
    AnalyserStore store = TwoCustomerStore();
    store.customers[0].measurements.assign(200, "2;2105031030;1;");
    h.model.store = store;
    h.clock->At(5000, [&h] { h.host.abortFlag = true; });
    EXPECT_FALSE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorCanceled);
    EXPECT_LT(h.CountOf("R303"), 200);
    EXPECT_FALSE(h.Sent("R3021"));
    EXPECT_LT(h.clock->NowMs(), 6000);
}

// The abort at +1000 ms comes inside the 2 s wait for the second R303, so the code is the abort,
// not the time-out that would follow.
TEST(ReceiveStore, AbortDuringASilentAnalyserEndsBeforeTheTimeoutRun)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.model.faults.silentAfterCommands = 7;
    h.clock->At(h.clock->NowMs() + 1000, [&h] { h.host.abortFlag = true; });
    EXPECT_FALSE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorCanceled) << "the user's abort, not the time-out";
    EXPECT_EQ(h.CountOf("R303"), 2);
}

// The port opens at 9600, at 115200 and at 9600 again. R000 directly follows W90505, W90502 is the
// last command, and both sides end at 9600.
TEST(ReceiveStore, FastModeSwitchesUpAndBackDown)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    h.tda->FastMode = true;
    EXPECT_TRUE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->RecordLines.size(), 10u) << "the analyser must hear us at 115200";
    EXPECT_EQ(h.port->OpenedBaudRates(), (std::vector<int>{9600, 115200, 9600}));
    EXPECT_EQ(h.Commands().back(), "W90502");
    EXPECT_EQ(h.CommandsFrom("W90505").at(1), "R000");
    EXPECT_EQ(h.model.BaudRate(), 9600);
    EXPECT_EQ(h.tda->BaudRate, 9600);
}

// Early exits (no measurements, or an abort before the first customer) still end with W90502 and
// the port back at 9600.
TEST(ReceiveStore, FastModeSwitchesBackOnEarlyExits)
{
    struct Case {
        const char* what;
        const char* status;
        bool abortAtStart;
        int code;
    } cases[] = {{"no measurements", "1;2;1;0", false, ErrorCanceled},
                 {"abort before the first customer", "", true, ErrorCanceled}};
    for (const Case& c : cases) {
        ProtocolHarness h;
        h.model.store = TwoCustomerStore();
        h.model.store.statusOverride = c.status;
        h.tda->FastMode = true;
        if (c.abortAtStart)
            h.host.abortFlag = true;
        const DownloadResult result = h.tda->ReceiveStore();
        EXPECT_FALSE(result.Complete()) << c.what;
        EXPECT_EQ(result.code, c.code) << c.what;
        EXPECT_EQ(h.Commands().back(), "W90502") << c.what;
        EXPECT_EQ(h.model.BaudRate(), 9600) << c.what;
        EXPECT_EQ(h.port->OpenedBaudRates().back(), 9600) << c.what;
    }
}

// When the port cannot open, fast mode adds no second box and writes no switch command.
TEST(ReceiveStore, FastModeAfterAPortFailureShowsOneBoxOnly)
{
    ProtocolHarness h;
    h.port->failOpen = true;
    h.tda->FastMode = true;
    EXPECT_FALSE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorRs232);
    EXPECT_EQ(h.host.errors.size(), 1u);
    EXPECT_EQ(h.port->Written(), "");
}

// Every record line goes out as W305 followed by the line, between W304 and W306; progressMax is
// the number of lines.
TEST(SendCustomers, UploadsEveryLineBetweenW304AndW306)
{
    ProtocolHarness h;
    h.host.ziv2000Mode = false;
    h.tda->RecordLines = Lines({"KD1;M\xFCller;01;", "KD2;;02", "KD3;Name;00"});
    EXPECT_TRUE(h.tda->SendCustomers().ok());
    EXPECT_EQ(h.model.UploadedLines(), h.tda->RecordLines);
    EXPECT_EQ(h.CommandsFrom("R000"), Lines({"R000", "W910", "W304", "W305KD1;M\xFCller;01;",
                                             "W305KD2;;02", "W305KD3;Name;00", "W306"}));
    EXPECT_EQ(h.host.progressMax, 3);
    EXPECT_TRUE(h.host.infos.empty());
}

// With room for one record, the upload stops after the reply to the second line. W306 still ends
// it, and the overflow is only an info message with code 0.
TEST(SendCustomers, FullMemoryStopsWithAMessageAndStillSucceeds)
{
    ProtocolHarness h;
    h.model.settings.uploadCapacity = 1;
    h.tda->RecordLines = Lines({"KD1;A;01", "KD2;B;02", "KD3;C;03"});
    EXPECT_TRUE(h.tda->SendCustomers().ok());
    EXPECT_EQ(h.tda->LastError(), 0);
    EXPECT_EQ(h.host.infos, Lines({"Speicher\xFC"
                                   "berlauf bei Datensatz 1"}));
    EXPECT_FALSE(h.Sent("W305KD3;C;03"));
    EXPECT_EQ(h.Commands().back(), "W306");
    EXPECT_EQ(h.model.UploadedLines(), Lines({"KD1;A;01"}));
}

// The overflow text is read from the message catalog, and a space and the record number (0 with no
// room at all) are appended.
TEST(SendCustomers, OverflowTextComesFromTheCatalog)
{
    ProtocolHarness h;
    const MessageRef overflow = RefOf(Msg::MemoryOverflow);
    h.host.messages.SetEntry(overflow.list, overflow.index, "Memory overflow at record");
    h.model.settings.uploadCapacity = 0;
    h.tda->RecordLines = Lines({"KD1;A;01"});
    EXPECT_TRUE(h.tda->SendCustomers().ok());
    EXPECT_EQ(h.host.infos, Lines({"Memory overflow at record 0"}));
}

// Once the cable is pulled at 1500 ms, the run ends in under a second instead of sitting out a
// reply time-out.
TEST(ReceiveStore, PulledCableEndsAtOnceWithAPortError)
{
    ProtocolHarness h;
    h.model.store = TwoCustomerStore();
    constexpr long long kPulledAtMs = 1500;
    h.clock->At(kPulledAtMs, [&h] { h.port->pulled = true; });
    EXPECT_FALSE(h.tda->ReceiveStore().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorRs232);
    EXPECT_FALSE(h.Sent("W307"));
    // No reply time-out is sat out once the device is gone.
    EXPECT_LT(h.clock->NowMs() - kPulledAtMs, 1000);
}

// All ten lines are equal, so the count covers every W305: the two answered ones, then
// kMaxSilentReplies unanswered ones before the upload fails without W306.
TEST(SendCustomers, AnalyserFallingSilentFailsTheUpload)
{
    ProtocolHarness h;
    h.tda->RecordLines.assign(10, "KD;N;01");
    // Handshake, R000, W304 and two W305 answered.
    h.model.faults.silentAfterCommands = 7;
    EXPECT_FALSE(h.tda->SendCustomers().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorTimeout);
    EXPECT_EQ(h.CountOf("W305KD;N;01"), 2 + Ttda::kMaxSilentReplies);
    EXPECT_FALSE(h.Sent("W306"));
}

// The abort at 3000 ms leaves the loop early, but W306 is still sent last.
TEST(SendCustomers, AbortLeavesTheLoopAndEndsWithCode5)
{
    ProtocolHarness h;
    h.tda->RecordLines.assign(100, "KD;N;01");
    h.clock->At(3000, [&h] { h.host.abortFlag = true; });
    EXPECT_FALSE(h.tda->SendCustomers().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorCanceled);
    EXPECT_LT(h.CountOf("W305KD;N;01"), 100);
    EXPECT_EQ(h.Commands().back(), "W306");
}

// PortDelay is 500 here; the test checks only that the line arrives and that the port opens at
// 9600, 115200 and 9600.
TEST(SendCustomers, FastModeWithoutTheSettlePause)
{
    ProtocolHarness h;
    h.tda->PortDelay = 500;
    h.tda->FastMode = true;
    h.tda->RecordLines = Lines({"KD1;A;01"});
    EXPECT_TRUE(h.tda->SendCustomers().ok());
    EXPECT_EQ(h.model.UploadedLines(), h.tda->RecordLines);
    EXPECT_EQ(h.port->OpenedBaudRates(), (std::vector<int>{9600, 115200, 9600}));
    EXPECT_EQ(h.model.BaudRate(), 9600);
}

// The status read sends only R000 and R301, fills the four counters in reply order, and files no
// record line.
TEST(ReadStatus, ReadsTheFourCounters)
{
    ProtocolHarness h;
    h.model.store.statusOverride = "12;352;12;340";
    EXPECT_TRUE(h.tda->ReadStatus().ok());
    EXPECT_EQ(h.tda->RecordCount, 12);
    EXPECT_EQ(h.tda->AnnouncedCount, 352);
    EXPECT_EQ(h.tda->CustomerCount, 12);
    EXPECT_EQ(h.tda->MeasurementCount, 340);
    EXPECT_EQ(h.CommandsFrom("R000"), Lines({"R000", "R301"}));
    EXPECT_TRUE(h.tda->RecordLines.empty());
}

// -1 silences every command; 2 answers only the first two. Either way R301 is sent once, times
// out, and RecordCount is reset from 9 to 0.
TEST(ReadStatus, ASilentAnalyserIsATimeOutNotAnEmptyStore)
{
    // Silent from the start, and silent from the status command on.
    for (int answered : {-1, 2}) {
        ProtocolHarness h;
        h.tda->RecordCount = 9;
        if (answered < 0)
            h.model.faults.silent = true;
        else
            h.model.faults.silentAfterCommands = answered;
        const LinkResult result = h.tda->ReadStatus();
        EXPECT_EQ(result.code, ErrorTimeout) << answered;
        EXPECT_EQ(h.tda->RecordCount, 0) << answered;
        EXPECT_EQ(h.CommandsFrom("R301"), Lines({"R301"})) << answered;
    }
}

// A port whose settings cannot be applied fails the status read with ErrorRs232.
TEST(ReadStatus, PortFailureReturnsFalse)
{
    ProtocolHarness h;
    h.port->failApply = true;
    EXPECT_FALSE(h.tda->ReadStatus().ok());
    EXPECT_EQ(h.tda->LastError(), ErrorRs232);
}

} // namespace
