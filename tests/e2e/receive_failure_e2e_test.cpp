// Automatic receive runs that fail, end to end: a port that cannot be opened,
// an analyser below firmware 1.3 or none at all, an empty store, a cable pulled in the middle.
// With nobody at a screen (these runs are headless) every one of them ends by
// itself, says how on standard error, and tells the office software by its
// exit status; none of them is 0.
#include "tests/e2e/end_to_end.h"

#include <algorithm>

namespace {

QStringList E3()
{
    return {"/E3"};
}

TEST_F(EndToEnd, PortThatCannotBeOpenedShowsOneBoxWritesNothingAndEndsWithStatus2)
{
    folder_.WriteIni({}, "/nonexistent/ttyQUORIX");
    StartProgram(E3() << QString::fromStdString(OutputFile()));

    const std::string box = "Info: Fehler beim \xC3\x96"
                            "ffnen der Schnittstelle COM";
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_->ExitCode(), 2);
    EXPECT_EQ(program_->MessageBoxes(), std::vector<std::string>{box});
    EXPECT_NE(program_->Stderr().find("Status: Check Comport"), std::string::npos);
    EXPECT_EQ(folder_.HomeEntries(), std::vector<std::string>{"TRANZOR.INI"});
}

struct GateCase {
    const char* name;
    QStringList simArgs;
};

void PrintTo(const GateCase& c, std::ostream* os)
{
    *os << c.name;
}

class VersionGate : public EndToEnd, public ::testing::WithParamInterface<GateCase> {};

TEST_P(VersionGate, RefusesWithoutLogOrOutputAndEndsWithStatus3)
{
    const GateCase& c = GetParam();
    StartSimulator(QStringList{"--store", QString::fromStdString(kStores + "/demo.store")} +
                   c.simArgs);
    folder_.WriteIni({}, sim_->Path());
    WriteBytes(OutputFile(), kOldOutput);
    StartProgram(E3() << QString::fromStdString(OutputFile()));

    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitCode(), 3);
    EXPECT_NE(program_->Stderr().find("Status: Kein Velmor Quorix"), std::string::npos);

    // Both handshakes and nothing after them.
    EXPECT_EQ(sim_->Commands(),
              (std::vector<std::string>{"W904", "DBMKBSS976", "R002", "GPJGQGZ626", "R002"}));
    EXPECT_TRUE(program_->MessageBoxes().empty());
    EXPECT_EQ(ReadBytes(OutputFile()), kOldOutput);
    EXPECT_FALSE(FileThere(LogFile()));
}

INSTANTIATE_TEST_SUITE_P(
    Receive, VersionGate,
    ::testing::Values(
        // Older firmware answers the second handshake's version request the same.
        GateCase{"Firmware12", {"--version", "1.2", "--version2", "1.2"}},
        // No analyser on the line: every handshake request times out.
        GateCase{"NoAnswer", {"--silent"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndToEnd, EmptyStoreEndsByItselfWithNoDataInTheLog)
{
    StartSimulator({"--store", QString::fromStdString(kStores + "/empty.store")});
    folder_.WriteIni({}, sim_->Path());
    StartProgram(E3() << QString::fromStdString(OutputFile()));

    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitCode(), 7) << "no file was written: not a finished transfer";
    EXPECT_TRUE(program_->MessageBoxes().empty());
    bool wellFormed = false;
    const auto log = CrLfLines(ReadBytes(LogFile()), &wellFormed);
    EXPECT_TRUE(wellFormed);
    EXPECT_EQ(MaskTimes(log), CrLfLines(ReadBytes(kFixtures + "/empty_store.LOG")));
    EXPECT_FALSE(FileThere(OutputFile()));
    for (const std::string& command : sim_->Commands())
        EXPECT_NE(command.substr(0, 4), "R302") << "a customer was asked for: " << command;
}

struct PulledCase {
    const char* name;
    const char* hangupAfter; // commands answered before the line goes dead
    const char* deadCommand; // the command that finds the line dead
    // Last two log lines, time stamps masked.
    std::vector<std::string> tail;
};

void PrintTo(const PulledCase& c, std::ostream* os)
{
    *os << c.name;
}

class CablePulled : public EndToEnd, public ::testing::WithParamInterface<PulledCase> {};

TEST_P(CablePulled, EndsByItselfWithAnErrorAndKeepsTheEarlierOutput)
{
    const PulledCase& c = GetParam();
    StartSimulator(
        {"--store", QString::fromStdString(ReferenceStoreFile()), "--hangup-after", c.hangupAfter});
    folder_.WriteIni({}, sim_->Path());
    WriteBytes(OutputFile(), kOldOutput);
    StartProgram(E3() << QString::fromStdString(OutputFile()));

    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitCode(), 4);
    EXPECT_TRUE(sim_->WaitForExit(kRunLimitMs));
    ASSERT_FALSE(sim_->Commands().empty());
    EXPECT_EQ(sim_->Commands().back(), c.deadCommand);
    EXPECT_NE(sim_->Log().find("hanging up"), std::string::npos);

    EXPECT_EQ(ReadBytes(OutputFile()), kOldOutput);
    bool wellFormed = false;
    const auto log = MaskTimes(CrLfLines(ReadBytes(LogFile()), &wellFormed));
    EXPECT_TRUE(wellFormed);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "hh:mm:ss Empfangen");
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), c.tail);
    EXPECT_EQ(folder_.HomeEntries(),
              (std::vector<std::string>{"TDAQUORIX.LOG", "TRANZOR.INI", "VOM.DAT"}));
}

// Two handshakes (3 commands each), R000, R301, then the first customer
// ("R3020") with two measurement lines and the "X" that ends them.
INSTANTIATE_TEST_SUITE_P(Receive, CablePulled,
                         ::testing::Values(PulledCase{"AtAMeasurementLine",
                                                      "11",
                                                      "R303",
                                                      {"hh:mm:ss 0 Daten \xFC"
                                                       "bertragen        ",
                                                       "hh:mm:ss Fehler: RS 232"}},
                                           PulledCase{"AtACustomerLine",
                                                      "12",
                                                      "R3021",
                                                      // The failed customer line
                                                      // raises the abort flag, which
                                                      // the pause after the report
                                                      // shows.
                                                      {"hh:mm:ss Fehler: RS 232",
                                                       "Abbruch                 "}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
