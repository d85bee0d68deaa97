// Unattended runs ("tranzor /E3 file") against everything that goes wrong on
// the line, in the analyser and at the output: the office software learns the
// outcome from the exit status and the transfer log alone, so every fault must
// end the run by itself with its own status, a log whose last line says what
// happened, and the file it had before unless a whole new download was written.
// Nothing half-written may be left in a folder.
#include "tests/e2e/end_to_end.h"

#include <QDir>

#include <algorithm>
#include <optional>
#include <regex>
#include <sstream>

namespace {

// Where the run is told to write its output. The office folder always holds
// the output of an earlier run as VOM.DAT.
enum class OutputAt {
    Office,        // office/VOM.DAT
    MissingFolder, // office/gone/VOM.DAT: the folder does not exist
    UnderAFile,    // office/VOM.DAT/VOM.DAT: the "folder" is the old output file
};

// Where the transfer log must end up.
enum class LogAt {
    None,          // the run ended before the download began
    BesideOutput,  // office/TDAQUORIX.LOG
    ProgramFolder, // the output's folder refused it: home/TDAQUORIX.LOG
};

// One row of the table: how the analyser and the output misbehave, and how
// the run must end. Made by Fault("Name") and the calls after it; what no
// call sets is the fault-free case: the writers' reference store, the output
// in the office folder, the log beside it.
struct FaultCase {
    std::string name;
    std::string store; // in tools/sim/stores; "": the writers' reference store
    QStringList simArgs;
    OutputAt output = OutputAt::Office;
    bool fileSizeLimit = false; // the program runs under "ulimit -f 1"
    std::string terminateAfter; // SIGTERM once the simulator heard this command
    int exitCode = 0;
    LogAt log = LogAt::BesideOutput;
    // The log's last line, time stamp masked, as a regular expression (most
    // are plain text).
    std::string lastLogLine;
    // The one "Status: " line on standard error, time stamp masked, as a
    // regular expression; "" when there must be none, nullopt when not checked.
    std::optional<std::string> status;
    bool newDownload = false; // office/VOM.DAT holds the download, else still kOldOutput
    // The last commands the simulator heard (empty: not checked).
    std::vector<std::string> heardLast;

    FaultCase Store(std::string file) const
    {
        return With([&](FaultCase& c) { c.store = file; });
    }
    FaultCase Sim(QStringList args) const
    {
        return With([&](FaultCase& c) { c.simArgs = args; });
    }
    FaultCase Output(OutputAt at) const
    {
        return With([&](FaultCase& c) { c.output = at; });
    }
    FaultCase UnderFileSizeLimit() const
    {
        return With([](FaultCase& c) { c.fileSizeLimit = true; });
    }
    FaultCase TerminateAfter(std::string command) const
    {
        return With([&](FaultCase& c) { c.terminateAfter = command; });
    }
    FaultCase Exits(int code) const
    {
        return With([&](FaultCase& c) { c.exitCode = code; });
    }
    FaultCase NoLog() const
    {
        return With([](FaultCase& c) { c.log = LogAt::None; });
    }
    FaultCase LogInProgramFolder() const
    {
        return With([](FaultCase& c) { c.log = LogAt::ProgramFolder; });
    }
    FaultCase LogEndsWith(std::string line) const
    {
        return With([&](FaultCase& c) { c.lastLogLine = line; });
    }
    FaultCase StatusLine(std::string line) const
    {
        return With([&](FaultCase& c) { c.status = line; });
    }
    FaultCase WritesTheDownload() const
    {
        return With([](FaultCase& c) { c.newDownload = true; });
    }
    FaultCase Heard(std::vector<std::string> last) const
    {
        return With([&](FaultCase& c) { c.heardLast = last; });
    }

private:
    template <typename Change> FaultCase With(Change change) const
    {
        FaultCase c = *this;
        change(c);
        return c;
    }
};

FaultCase Fault(std::string name)
{
    FaultCase c;
    c.name = std::move(name);
    return c;
}

void PrintTo(const FaultCase& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kTimeout = "hh:mm:ss Fehler: Timeout";
const char* const kFertig = "hh:mm:ss Fertig                  ";
const char* const kNoAnalyser = "Kein Velmor Quorix mit Version .*";
const char* const kCreateError = "Dateierstellungsfehler";

std::vector<std::string> HeardLast(std::vector<std::string> heard, std::size_t n)
{
    if (heard.size() > n)
        heard.erase(heard.begin(), heard.end() - static_cast<std::ptrdiff_t>(n));
    return heard;
}

std::vector<std::string> Entries(const std::string& folder)
{
    QStringList names = QDir(QString::fromStdString(folder))
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    std::vector<std::string> entries;
    for (const QString& name : names)
        entries.push_back(name.toStdString());
    return entries;
}

class UnattendedFault : public EndToEnd, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(UnattendedFault, EndsWithItsStatusItsLogAndNoHalfWrittenFile)
{
    const FaultCase& c = GetParam();
    const std::string store = !c.store.empty() ? kStores + "/" + c.store : ReferenceStoreFile();
    StartSimulator(
        QStringList{"--store", QString::fromStdString(store), "--device-number", kDeviceNumber} +
        c.simArgs);
    folder_.WriteIni({}, sim_->Path());

    const std::string office = folder_.TestFile("office");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(office)));
    const std::string oldOutput = office + "/VOM.DAT";
    WriteBytes(oldOutput, kOldOutput);
    std::string target = oldOutput;
    if (c.output == OutputAt::MissingFolder)
        target = office + "/gone/VOM.DAT";
    else if (c.output == OutputAt::UnderAFile)
        target = oldOutput + "/VOM.DAT";

    // dash and bash count "ulimit -f" in blocks of 512 and 1024 bytes: either
    // way the transfer log fits and the output (over 1 KB) does not.
    const QStringList wrapper =
        c.fileSizeLimit ? QStringList{"/bin/sh", "-c", "ulimit -f 1; exec \"$0\" \"$@\""}
                        : QStringList{};
    program_ = std::make_unique<ProgramRun>(
        folder_, QStringList{"/E3", QString::fromStdString(target)}, wrapper);
    ASSERT_TRUE(program_->Started()) << "tranzor did not start";

    if (!c.terminateAfter.empty()) {
        const std::string heard = std::string("<- ") + c.terminateAfter + " (";
        ASSERT_TRUE(sim_->WaitForLog(
            [&](const std::string& log) { return log.find(heard) != std::string::npos; },
            kRunLimitMs))
            << c.terminateAfter << " never arrived";
        program_->SendTerminate();
    }
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_->ExitCode(), c.exitCode);
    EXPECT_TRUE(program_->MessageBoxes().empty());

    if (c.status) {
        const auto status = StatusLines(program_->Stderr());
        if (c.status->empty()) {
            EXPECT_TRUE(status.empty()) << status.front();
        } else {
            ASSERT_EQ(status.size(), 1u);
            EXPECT_TRUE(std::regex_match(status.front(), std::regex(*c.status))) << status.front();
        }
    }

    // The output: the whole download, byte for byte the fault-free one, or
    // the earlier run's file untouched.
    const std::string output = ReadBytes(oldOutput);
    if (c.newDownload) {
        const std::string reference = ReadBytes(kWriterFixtures + "/ziv_main.DAT");
        std::string date;
        EXPECT_EQ(WithDateLineOf(output, reference, date), reference);
    } else {
        EXPECT_EQ(output, kOldOutput);
    }

    // The log lies where it must and nowhere else; no folder holds anything
    // more (no temporary file, no folder made for the output).
    std::vector<std::string> officeEntries = {"VOM.DAT"};
    std::vector<std::string> homeEntries = {"TRANZOR.INI"};
    std::string logPath;
    if (c.log == LogAt::BesideOutput) {
        officeEntries = {"TDAQUORIX.LOG", "VOM.DAT"};
        logPath = office + "/TDAQUORIX.LOG";
    } else if (c.log == LogAt::ProgramFolder) {
        homeEntries = {"TDAQUORIX.LOG", "TRANZOR.INI"};
        logPath = LogFile();
    }
    EXPECT_EQ(Entries(office), officeEntries);
    EXPECT_EQ(folder_.HomeEntries(), homeEntries);
    if (!logPath.empty()) {
        bool wellFormed = false;
        const auto log = MaskTimes(CrLfLines(ReadBytes(logPath), &wellFormed));
        EXPECT_TRUE(wellFormed);
        ASSERT_GE(log.size(), 2u);
        EXPECT_EQ(log.front(), "hh:mm:ss Empfangen");
        EXPECT_TRUE(std::regex_match(log.back(), std::regex(c.lastLogLine))) << log.back();
        // An output that could not be written is named in the log, also when
        // the log's own failure follows it.
        if (c.exitCode == 5) {
            EXPECT_NE(std::find(log.begin(), log.end(), std::string("VOM.DAT ") + kCreateError),
                      log.end());
        }
    }

    if (!c.heardLast.empty()) {
        sim_->Stop();
        EXPECT_EQ(HeardLast(sim_->Commands(), c.heardLast.size()), c.heardLast);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Receive, UnattendedFault,
    ::testing::Values(
        Fault("AllFine").LogEndsWith(kFertig).StatusLine("").WritesTheDownload(),
        // No analyser: the version check refuses before any log is begun.
        Fault("SilentAnalyser")
            .Sim({"--silent"})
            .Exits(3)
            .NoLog()
            .StatusLine(kNoAnalyser)
            .Heard({"GPJGQGZ626", "R002"}),
        // Both handshakes (3 commands each) and R000 answered; R301, the
        // counters, is not: a time-out, not an empty store.
        Fault("SilentRightAfterTheHandshake")
            .Sim({"--silent-after", "7"})
            .Exits(4)
            .LogEndsWith(kTimeout)
            .StatusLine(kTimeout)
            .Heard({"R000", "R301"}),
        // The handshake takes what arrived when its time is up, CR or not, so
        // the version check passes; the counters need their CR-ended line.
        Fault("RepliesWithoutCr")
            .Sim({"--no-cr"})
            .Exits(4)
            .LogEndsWith(kTimeout)
            .StatusLine(kTimeout)
            .Heard({"R000", "R301"}),
        // The second customer's line comes after it was asked again: the late
        // reply is dropped, no measurement moves to another customer.
        Fault("CustomerReplyLate")
            .Sim({"--delay-reply", "R3021:2500"})
            .LogEndsWith(kFertig)
            .StatusLine("")
            .WritesTheDownload(),
        Fault("CustomerReplyLostOnce")
            .Sim({"--lose-reply", "R3021"})
            .LogEndsWith(kFertig)
            .StatusLine("")
            .WritesTheDownload(),
        // Asked again twice, then given up.
        Fault("CustomerReplyAlwaysLost")
            .Sim({"--lose-reply", "R3021#*"})
            .Exits(4)
            .LogEndsWith(kTimeout)
            .StatusLine(kTimeout)
            .Heard({"R303", "R3021", "R3021", "R3021"}),
        // One measurement line missing ends the download: it is not asked
        // for again, and nothing after it is.
        Fault("MeasurementReplyLate")
            .Sim({"--delay-reply", "R303#2:2500"})
            .Exits(4)
            .LogEndsWith(kTimeout)
            .StatusLine(kTimeout)
            .Heard({"R3020", "R303", "R303"}),
        Fault("MeasurementReplyLost")
            .Sim({"--lose-reply", "R303"})
            .Exits(4)
            .LogEndsWith(kTimeout)
            .StatusLine(kTimeout)
            .Heard({"R301", "R3020", "R303"}),
        // Two thousand million customers announced: refused at the counters,
        // before any customer is asked for.
        Fault("AbsurdCounters")
            .Store("absurd_counters.store")
            .Exits(4)
            .LogEndsWith("hh:mm:ss Fehler: Pr\xFC"
                         "fsumme")
            .StatusLine("hh:mm:ss Fehler: Pr\xC3\xBC"
                        "fsumme")
            .Heard({"R000", "R301"}),
        // The line goes dead at the first customer's third measurement line.
        Fault("CablePulled")
            .Sim({"--hangup-after", "11"})
            .Exits(4)
            .LogEndsWith("hh:mm:ss Fehler: RS 232")
            .StatusLine("hh:mm:ss Fehler: RS 232")
            .Heard({"R3020", "R303", "R303", "R303"}),
        // The log cannot go beside the output either: it goes to the program
        // folder and ends with why the output's folder refused it.
        Fault("OutputFolderMissing")
            .Output(OutputAt::MissingFolder)
            .Exits(5)
            .LogInProgramFolder()
            .LogEndsWith(".*/office/gone/TDAQUORIX\\.LOG[^/]*: cannot create: No such file or "
                         "directory")
            .StatusLine("TDAQUORIX\\.LOG Dateierstellungsfehler"),
        Fault("OutputFolderIsAFile")
            .Output(OutputAt::UnderAFile)
            .Exits(5)
            .LogInProgramFolder()
            .LogEndsWith(".*/office/VOM\\.DAT/TDAQUORIX\\.LOG[^/]*: cannot create: Not a directory")
            .StatusLine("TDAQUORIX\\.LOG Dateierstellungsfehler"),
        // The small log still fits beside the output.
        Fault("FileSizeLimit")
            .UnderFileSizeLimit()
            .Exits(5)
            .LogEndsWith(".*/office/VOM\\.DAT[^/]*: cannot write: File too large")
            .StatusLine("VOM\\.DAT Dateierstellungsfehler"),
        // SIGTERM while the program waits for the third customer's line.
        Fault("SigtermMidDownload")
            .Sim({"--delay-reply", "R3022:3000"})
            .TerminateAfter("R3022")
            .Exits(6)
            .LogEndsWith("Abbruch                 ")),
    [](const auto& info) { return info.param.name; });

// NUL bytes inside measurement values (the simulator's store carries them; LF
// cannot be carried by its line-based format, and a CR would end the reply on
// the wire) come out as blanks in a well-formed CR LF file.
TEST_F(EndToEnd, ControlBytesInValuesAreWrittenAsBlanks)
{
    StartSimulator({"--store", QString::fromStdString(kFixtures + "/control_bytes.store"),
                    "--device-number", kDeviceNumber});
    folder_.WriteIni({}, sim_->Path());
    StartProgram({"/E3", QString::fromStdString(OutputFile())});
    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitCode(), 0);

    const std::string output = ReadBytes(OutputFile());
    bool wellFormed = false;
    const auto lines = CrLfLines(output, &wellFormed);
    EXPECT_TRUE(wellFormed);
    for (const std::string& line : lines) {
        for (char ch : line) {
            EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << "control byte in: " << line;
        }
    }
    const std::string reference = ReadBytes(kFixtures + "/control_bytes.DAT");
    std::string date;
    EXPECT_EQ(WithDateLineOf(output, reference, date), reference);
}

// With no analyser configured at all (no [Ports] entry: COM1 is the first
// serial device of the system, which may be missing, refused or deaf), a
// headless unattended run still ends by itself, with a non-zero status and the
// reason on standard error, and writes nothing.
TEST_F(EndToEnd, HeadlessRunWithoutAnyPortEntryEndsByItselfNonZero)
{
    WriteBytes(folder_.HomeFile("TRANZOR.INI"), "[Main]\r\nComport=1\r\nDisclaim=1\r\n");
    const std::string output = folder_.TestFile("out.dat");
    StartProgram({"/E3", QString::fromStdString(output)});

    ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
    EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    // 2: the port could not be opened; 3: it opened, nobody answered.
    EXPECT_TRUE(program_->ExitCode() == 2 || program_->ExitCode() == 3) << program_->ExitCode();
    EXPECT_EQ(StatusLines(program_->Stderr()).size(), 1u);
    EXPECT_FALSE(FileThere(output));
    EXPECT_EQ(folder_.HomeEntries(), std::vector<std::string>{"TRANZOR.INI"});
}

} // namespace
