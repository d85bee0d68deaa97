// How a receive run ends, as the office software learns it from the exit
// status: 0 only for "Fertig", one distinct status for each kind of failure,
// and the status line and log telling the same story.
#include "log_lines.h"
#include "store_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// Describes one unattended run: arrange changes the harness before the click, and the other fields
// are what the run must end with.
struct OutcomeCase {
    const char* name;
    std::function<void(ReceiveHarness&)> arrange;
    RunOutcome outcome;
    int exitStatus;
    const char* lastStatus; // time stamp masked as "@ "; "" for no check
    bool outputWritten;
};

// gtest prints a parameter through this function; printing only the name avoids dumping the
// std::function.
void PrintTo(const OutcomeCase& c, std::ostream* os)
{
    *os << c.name;
}

class RunOutcomes : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(RunOutcomes, TellTheOfficeSoftwareHowTheRunEnded)
{
    const OutcomeCase& c = GetParam();
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // Marks the run as unattended, which is the case in which the office software reads the exit
    // status.
    h.session.runRequestedBySwitch = true;
    c.arrange(h);

    h.flow->BtnVomClick();

    EXPECT_EQ(h.session.lastOutcome, c.outcome);
    EXPECT_EQ(h.session.ExitStatus(), c.exitStatus);
    // An empty expected status skips this check.
    if (*c.lastStatus != '\0') {
        EXPECT_EQ(Marked(h.session.Status()), c.lastStatus);
    }
    EXPECT_EQ(FileExists(h.session.options.destFile), c.outputWritten);
}

INSTANTIATE_TEST_SUITE_P(
    Receive, RunOutcomes,
    ::testing::Values(
        OutcomeCase{"Done", [](ReceiveHarness&) {}, RunOutcome::Done, 0,
                    "@ Fertig                  ", true},
        OutcomeCase{"PortCannotBeOpened",
                    [](ReceiveHarness& h) {
                        // The probe fails, so nothing reaches the analyser and the status stays at
                        // the port-check text.
                        h.view.probe = {false, PortFault::Busy, "busy"};
                    },
                    RunOutcome::PortError, 2, "Check Comport", false},
        OutcomeCase{"FirmwareTooOld",
                    [](ReceiveHarness& h) {
                        // Both versions are below 1.3, the minimum named in the send run's refusal
                        // text, so the run ends as an analyser error before any transfer.
                        h.model.settings.firstVersion = "1.2";
                        h.model.settings.secondVersion = "1.2";
                    },
                    RunOutcome::AnalyserError, 3, "", false},
        OutcomeCase{"SilentRightAfterTheHandshake",
                    [](ReceiveHarness& h) { h.model.faults.silentAfterCommands = 4; },
                    RunOutcome::TransferError, 4, "@ Fehler: Timeout", false},
        OutcomeCase{"ReplyWithoutCr",
                    [](ReceiveHarness& h) {
                        // The handshake is answered; R301 is not ended by its CR.
                        h.model.faults.silentAfterCommands = 4;
                        h.model.faults.replyWithoutCr = true;
                    },
                    RunOutcome::TransferError, 4, "@ Fehler: Timeout", false},
        OutcomeCase{"OutputFolderMissing",
                    [](ReceiveHarness& h) {
                        // The output folder does not exist. The expected status names the log
                        // file, which is written beside the output, rather than VOM.DAT.
                        h.session.options.destFile = h.folder.File("no-such-folder/VOM.DAT");
                    },
                    RunOutcome::OutputNotWritten, 5, "TDAQUORIX.LOG Dateierstellungsfehler", false},
        OutcomeCase{"EmptyStore", [](ReceiveHarness& h) { h.model.store = AnalyserStore(); },
                    RunOutcome::NoData, 7, "", false},
        OutcomeCase{"AbortedDuringTheDownload",
                    [](ReceiveHarness& h) {
                        // The store is large enough that the download is still running when the
                        // abort flag is set at virtual 6000 ms. h is captured by reference and
                        // outlives the run.
                        h.model.store = BigStore(30);
                        h.clock->At(6000, [&h] { h.session.abortFlag = true; });
                    },
                    RunOutcome::Aborted, 6, "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// With no run finished, a session started by the switch reports 6, the aborted status, and one
// started by hand reports 0.
TEST(RunOutcomes, UnattendedRunThatNeverEndedIsAborted)
{
    Session session;
    session.runRequestedBySwitch = true;
    EXPECT_EQ(session.ExitStatus(), 6);
    session.runRequestedBySwitch = false;
    EXPECT_EQ(session.ExitStatus(), 0) << "a window the user just closed";
}

TEST(RunOutcomes, LogGoesToTheProgramFolderWhenTheOutputFolderRefusesIt)
{
    ReceiveHarness h;
    LoadTwoCustomers(h);
    // programDir ends in '/' and the folder is created, so the fallback log can be written there.
    h.session.programDir = h.folder.File("program") + "/";
    std::filesystem::create_directory(h.folder.File("program"));
    h.session.options.destFile = h.folder.File("no-such-folder/VOM.DAT");

    h.flow->BtnVomClick();

    const std::string fallback = h.folder.File("program/TDAQUORIX.LOG");
    ASSERT_TRUE(FileExists(fallback)) << "the log is kept where it can be";
    const std::vector<std::string> log = FileLines(fallback);
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(Contains(log, "VOM.DAT Dateierstellungsfehler"));
    // It also says that it is not where the office software looks, and why.
    const auto failure = std::find(log.begin(), log.end(), "TDAQUORIX.LOG Dateierstellungsfehler");
    ASSERT_NE(failure, log.end());
    // Makes sure a line follows the failure text before failure[1] is read.
    ASSERT_NE(failure + 1, log.end());
    EXPECT_NE(failure[1].find("no-such-folder"), std::string::npos) << failure[1];
}

} // namespace
