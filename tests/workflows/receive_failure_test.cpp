// Receive runs that fail: the port, the analyser, an empty store, an abort, a
// pulled cable, a second start, output files that cannot be written.
#include "log_lines.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

namespace {

// --- port probe ----------------------------------------------------------------------

struct ProbeCase {
    const char* name;
    PortFault fault;
    bool explains; // a status line tells what to do
};

class PortProbeFailure : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(PortProbeFailure, OneBoxNoLogNoAnalyserTalk)
{
    const ProbeCase& c = GetParam();
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // Port 7 is chosen so that the NoPermission message can be checked with the argument "7".
    h.session.portNumber = 7;
    // The probe fails with the case's fault; the third field is the text the probe reports.
    h.view.probe = {false, c.fault, "/dev/ttyUSB0: failed"};
    h.session.autoTarget = AutoTarget::Receive;
    h.session.options.autoEnd = true;
    // A line already in the session log before the run shows that the run appends to the log
    // instead of clearing it.
    const std::vector<std::string> earlierLog = {"@ line of an earlier run"};
    for (const std::string& line : earlierLog)
        h.session.AddLogLine(line);

    h.flow->BtnVomClick();

    // The literal is split after \xD6 because a hex escape would otherwise swallow the following
    // "ff" as hex digits.
    EXPECT_EQ(h.view.infos, std::vector<std::string>{"Fehler beim \xD6"
                                                     "ffnen der Schnittstelle COM"});
    // No command reached the analyser, and the port was never opened.
    EXPECT_TRUE(h.model.CommandLog().empty());
    EXPECT_EQ(h.port->OpenCount(), 0);
    // A run that stops at the probe writes no log file and no output.
    EXPECT_FALSE(FileExists(h.LogPath()));
    EXPECT_FALSE(FileExists(h.session.options.destFile));
    EXPECT_GE(h.view.enableCalls, 1);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    // An automatic run that never got going stays open.
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Receive);
    // No pause was taken, so the run handed no time to TimerAuto.
    EXPECT_EQ(h.view.pauseCalls, 0);
    if (c.explains) {
        // For NoPermission the status is the catalog text with the port number and mentions the
        // dialout group, and two lines are added to the session log; the other faults add one.
        EXPECT_EQ(h.session.Status(), h.session.Messages().Text(Msg::NoPermission, {"7"}));
        EXPECT_NE(h.session.Status().find("dialout"), std::string::npos);
        EXPECT_EQ(h.session.LogLines().size(), earlierLog.size() + 2);
    } else {
        EXPECT_EQ(h.session.Status(), "Check Comport");
        EXPECT_EQ(h.session.LogLines().size(), earlierLog.size() + 1);
    }
    // The earlier line is still first, so nothing was cleared.
    EXPECT_EQ(h.session.LogLines().front(), earlierLog.front());
}

INSTANTIATE_TEST_SUITE_P(Receive, PortProbeFailure,
                         ::testing::Values(ProbeCase{"NotFound", PortFault::NotFound, false},
                                           ProbeCase{"Busy", PortFault::Busy, false},
                                           ProbeCase{"NoPermission", PortFault::NoPermission,
                                                     true}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- version gate ----------------------------------------------------------------------

struct VersionCase {
    const char* name;
    bool silent;
    const char* firstVersion;
    const char* secondVersion;
};

class VersionGate : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionGate, RefusesWithTheStatusTextAndNoLog)
{
    const VersionCase& c = GetParam();
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // A silent analyser and firmware below 1.3 must both be stopped by the same gate.
    h.model.faults.silent = c.silent;
    h.model.settings.firstVersion = c.firstVersion;
    h.model.settings.secondVersion = c.secondVersion;
    h.session.autoTarget = AutoTarget::Receive;
    h.session.options.autoEnd = true;
    ASSERT_TRUE(WriteFileAtomically(h.session.options.destFile, kOldOutput));

    h.flow->BtnVomClick();

    EXPECT_EQ(h.session.Status(), "Kein Velmor Quorix mit Version gr\xF6\xDF"
                                  "er/gleich \"1.3\" gefunden!");
    // The third status text shown is the protocol object's reply.
    EXPECT_EQ(h.view.statusCalls.at(2), h.tda->Reply);
    EXPECT_FALSE(FileExists(h.LogPath()));
    EXPECT_EQ(FileText(h.session.options.destFile), kOldOutput);
    // After the gate refuses, no R301 command is sent.
    EXPECT_EQ(h.CountOf("R301"), 0);
    EXPECT_TRUE(h.view.infos.empty());
    EXPECT_FALSE(h.port->Active());
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    // The automatic target stays Receive, as it does for a failed probe.
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Receive);
}

INSTANTIATE_TEST_SUITE_P(Receive, VersionGate,
                         ::testing::Values(VersionCase{"Silent", true, "1.42#ABC", "2.15"},
                                           VersionCase{"Firmware12", false, "1.2", "1.2"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Receive, SilentAnalyserGivesUpAfterBothHandshakes)
{
    ReceiveHarness h;
    h.model.faults.silent = true;
    h.flow->BtnVomClick();
    EXPECT_EQ(h.tda->Reply, "");
    // Six 2-s and three 3-s handshake waits at most, not forever.
    EXPECT_LT(h.clock->NowMs(), 30000);
}

// A port that passed the probe but cannot be set up is no analyser found,
// even when the last run read a good version.
TEST(Receive, PortThatCannotBeSetUpAfterAGoodRunStopsAtTheVersionGate)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // A first, good run reads a valid version and writes a log, which is kept as the reference.
    h.flow->BtnVomClick();
    const std::string firstLog = FileText(h.LogPath());
    ASSERT_NE(firstLog, "<missing>");
    // failApply makes setting up the port fail on the next run.
    h.port->failApply = true;

    h.flow->BtnVomClick();

    EXPECT_EQ(h.session.Status(), "Kein Velmor Quorix mit Version gr\xF6\xDF"
                                  "er/gleich \"1.3\" gefunden!");
    EXPECT_EQ(h.view.errors,
              std::vector<std::string>{"Fehler beim Initialisieren der Schnittstelle COM3"});
    EXPECT_EQ(FileText(h.LogPath()), firstLog) << "no log for a run that never started";
    // The single R301 comes from the first run; the second run sent none.
    EXPECT_EQ(h.CountOf("R301"), 1);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
}

// --- empty store ----------------------------------------------------------------------

TEST(Receive, EmptyStoreReportsNoDataAndWritesNoOutput)
{
    ReceiveHarness h;
    // Two customers with no measurements at all.
    h.model.store.customers = {{"1;KD1;A;01;", {}}, {"1;KD2;B;02;", {}}};
    h.session.options.autoEnd = true;
    ASSERT_TRUE(WriteFileAtomically(h.session.options.destFile, kOldOutput));

    h.flow->BtnVomClick();

    // The literal is split after \xFC because "b" is a hex digit and would otherwise join the
    // escape.
    const std::vector<std::string> expectedTail = {"@  Daten \xFC"
                                                   "bertragen        ",
                                                   "@ Keine Messdaten vorhanden!?"};
    const auto log = Marked(FileLines(h.LogPath()));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), expectedTail);
    // The log starts with "@ Empfangen", so it belongs to this run.
    EXPECT_EQ(log.front(), "@ Empfangen");
    EXPECT_EQ(FileText(h.session.options.destFile), kOldOutput);
    // With no measurements, R3020 is never sent.
    EXPECT_EQ(h.CountOf("R3020"), 0);
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Close);
    EXPECT_FALSE(h.port->Active());
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
}

// --- abort and pulled cable during the download --------------------------------------------

TEST(Receive, AbortClickDuringTheDownloadEndsWithFehlerAbbruch)
{
    ReceiveHarness h;
    h.model.store = BigStore(30);
    ASSERT_TRUE(WriteFileAtomically(h.session.options.destFile, kOldOutput));
    // The abort flag is set at 5000 ms of virtual time, inside the download.
    h.clock->At(5000, [&] { h.session.abortFlag = true; }); // BtnMainAbbruch

    h.flow->BtnVomClick();

    // The click came in the middle of the download.
    EXPECT_EQ(h.CountOf("R3020"), 1);
    EXPECT_EQ(h.CountOf("R30229"), 0);
    const auto log = Marked(FileLines(h.LogPath()));
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.back(), "@ Fehler: Abbruch");
    // The next-to-last line shows the counter value at the moment of the abort.
    const std::string counted = *(log.end() - 2);
    EXPECT_EQ(counted, "@ " + h.session.Counter() +
                           " Daten \xFC"
                           "bertragen        ");
    EXPECT_FALSE(h.session.Counter().empty());
    EXPECT_FALSE(Contains(log, "@ OK"));
    EXPECT_EQ(FileText(h.session.options.destFile), kOldOutput);
    EXPECT_FALSE(h.view.ProgressAtMax());
    EXPECT_FALSE(h.port->Active());
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    // The elapsed time is shown even for an aborted run.
    EXPECT_NE(h.view.elapsed, "unset");
}

TEST(Receive, PulledCableEndsWithAPortErrorAndTheProgramStaysUsable)
{
    ReceiveHarness h;
    h.model.store = BigStore(30);
    ASSERT_TRUE(WriteFileAtomically(h.session.options.destFile, kOldOutput));
    // The cable is pulled at 5000 ms of virtual time, in the middle of the download.
    h.clock->At(5000, [&] { h.port->pulled = true; });

    h.flow->BtnVomClick();

    EXPECT_EQ(h.CountOf("R30229"), 0);
    EXPECT_EQ(Marked(h.session.Status()), "@ Fehler: RS 232");
    EXPECT_EQ(Marked(FileLines(h.LogPath())).back(), "@ Fehler: RS 232");
    EXPECT_EQ(FileText(h.session.options.destFile), kOldOutput);
    EXPECT_FALSE(h.port->Active());
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    // After the port error the flow no longer counts as running, so the next click can start a
    // run.
    EXPECT_FALSE(h.flow->Running());

    // Cable back in: the next click downloads everything.
    h.port->pulled = false;
    h.flow->BtnVomClick();
    EXPECT_EQ(Marked(h.session.Status()), "@ Fertig                  ");
    EXPECT_NE(FileText(h.session.options.destFile), kOldOutput);
    // After a full download of the 30-customer store, the data view holds 61 lines.
    EXPECT_EQ(h.view.memoDaten.size(), 61u);
}

// --- automatic end after a failed transfer -----------------------------------------------

struct AutoEndCase {
    const char* name;
    std::function<void(ReceiveHarness&)> fault;
};

class AutoEndAfterFailure : public ::testing::TestWithParam<AutoEndCase> {};

TEST_P(AutoEndAfterFailure, ClosesTheProgramAtTheNextTick)
{
    ReceiveHarness h;
    h.model.store = BigStore(30);
    // The run starts as an automatic one with autoEnd set, so a failure must move the target to
    // Close.
    h.session.autoTarget = AutoTarget::Running;
    h.session.options.autoEnd = true;
    GetParam().fault(h);
    h.flow->BtnVomClick();
    EXPECT_EQ(h.session.autoTarget, AutoTarget::Close);
    // A failed run does not switch to the data page.
    EXPECT_FALSE(h.view.dataPageShown);
    EXPECT_TRUE(FileExists(h.LogPath()));
    // The pause after the failure lets TimerAuto run.
    EXPECT_GE(h.view.pauseCalls, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Receive, AutoEndAfterFailure,
    ::testing::Values(AutoEndCase{"Abort",
                                  [](ReceiveHarness& h) {
                                      h.clock->At(5000, [&h] { h.session.abortFlag = true; });
                                  }},
                      AutoEndCase{"PulledCable",
                                  [](ReceiveHarness& h) {
                                      h.clock->At(5000, [&h] { h.port->pulled = true; });
                                  }},
                      AutoEndCase{"OutputNotWritable",
                                  [](ReceiveHarness& h) {
                                      // A directory at the output path makes writing the output
                                      // fail.
                                      std::filesystem::create_directory(h.session.options.destFile);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// --- second start ------------------------------------------------------------------------

struct BusyCase {
    const char* name;
    TransferState transferState;
    bool otherTransfer;
};

class SecondStart : public ::testing::TestWithParam<BusyCase> {};

TEST_P(SecondStart, IsIgnoredWhileATransferRuns)
{
    const BusyCase& c = GetParam();
    ReceiveHarness h;
    h.model.store = BigStore(2);
    // The state is preset as though a transfer were already running; otherTransferRunning stands
    // for a send in progress.
    h.session.transferState = c.transferState;
    h.flow->otherTransferRunning = c.otherTransfer;
    // The abort flag is set before the click; finding it still true afterwards shows that the
    // ignored click did not reset it.
    h.session.abortFlag = true;

    h.flow->BtnVomClick();

    // Nothing was shown, no port was probed and no command was sent.
    EXPECT_TRUE(h.view.statusCalls.empty());
    EXPECT_TRUE(h.view.probedPorts.empty());
    EXPECT_TRUE(h.model.CommandLog().empty());
    EXPECT_EQ(h.session.transferState, c.transferState);
    EXPECT_TRUE(h.session.abortFlag);
}

INSTANTIATE_TEST_SUITE_P(Receive, SecondStart,
                         ::testing::Values(BusyCase{"Converting", TransferState::Working, false},
                                           BusyCase{"ReadingCustomerFile",
                                                    TransferState::ReadingCustomerFile, false},
                                           BusyCase{"Sending", TransferState::Idle, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Receive, ClickDuringTheDownloadIsIgnored)
{
    ReceiveHarness h;
    h.model.store = BigStore(30);
    int commandsBefore = -1;
    int commandsAfter = -1;
    bool runningThen = false;
    // This scheduled action runs inside the run's wait at 5000 ms and calls BtnVomClick while the
    // first run is still going.
    h.clock->At(5000, [&] {
        runningThen = h.flow->Running();
        commandsBefore = h.model.CommandCount();
        const std::size_t statusBefore = h.view.statusCalls.size();
        h.flow->BtnVomClick(); // the click arrives inside the run's wait
        commandsAfter = h.model.CommandCount();
        // This expectation runs inside the scheduled action, at the moment of the second click.
        EXPECT_EQ(h.view.statusCalls.size(), statusBefore);
    });

    h.flow->BtnVomClick();

    EXPECT_TRUE(runningThen);
    EXPECT_EQ(commandsAfter, commandsBefore);
    // Only the first click probed the port.
    EXPECT_EQ(h.view.probedPorts.size(), 1u);
    // Handshakes for the version, the download and the identification only.
    EXPECT_EQ(h.CountOf("W904"), 3);
    EXPECT_EQ(Marked(h.session.Status()), "@ Fertig                  ");
    EXPECT_EQ(h.view.memoDaten.size(), 61u);
}

// --- exceptions ---------------------------------------------------------------------------

TEST(Receive, ExceptionDuringTheRunClosesThePortAndSaysSo)
{
    ReceiveHarness h;
    h.model.store = BigStore(2);
    // The hook throws when the downloaded lines are about to be appended to the window.
    h.view.onAppendData = [] { throw std::runtime_error("out of memory"); };

    h.flow->BtnVomClick();

    EXPECT_FALSE(h.port->Active());
    EXPECT_GE(h.port->CloseCount(), 1);
    EXPECT_EQ(h.session.transferState, TransferState::Idle);
    EXPECT_FALSE(h.flow->Running());
    EXPECT_GE(h.view.enableCalls, 1);
    EXPECT_TRUE(h.view.infos.empty());
    // The failed run writes no output file.
    EXPECT_FALSE(FileExists(h.session.options.destFile));
    // Not a silent end: the status line and the log name the failure.
    EXPECT_EQ(Marked(h.session.Status()), "@ Unerwarteter Fehler: out of memory");
    ASSERT_TRUE(FileExists(h.LogPath()));
    EXPECT_EQ(Marked(FileLines(h.LogPath()).back()), "@ Unerwarteter Fehler: out of memory");

    // With the hook removed, a second click writes the output, so the flow is usable again.
    h.view.onAppendData = nullptr;
    h.flow->BtnVomClick();
    EXPECT_TRUE(FileExists(h.session.options.destFile));
}

TEST(Receive, ExceptionBeforeTheDownloadKeepsTheLastTransferLog)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // The log of an earlier transfer is written first so the test can check it survives.
    TempFolder::WriteAll(h.LogPath(), "log of the last transfer\r\n");
    // The version check fails in a way nobody expected.
    h.view.onStatus = [](const std::string& text) {
        // rfind with position 0 is a prefix test, so the hook throws only for status texts that
        // begin with these bytes.
        if (text.rfind("Pr\xFC", 0) == 0)
            throw std::runtime_error("broken");
    };

    h.flow->BtnVomClick();

    EXPECT_EQ(Marked(h.session.Status()), "@ Unerwarteter Fehler: broken");
    // The exception is recorded as a transfer error.
    EXPECT_EQ(h.session.lastOutcome, RunOutcome::TransferError);
    // The exception came before the download, so the earlier log is left byte for byte unchanged.
    EXPECT_EQ(FileText(h.LogPath()), "log of the last transfer\r\n");
}

} // namespace
