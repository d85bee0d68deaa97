// Every fault on the line, in the analyser and at the files, for both
// directions of an unattended run ("tranzor /E3 file", "tranzor /S3 file"):
// the run ends by itself with its exit status and its last log line, leaves
// the earlier output, the customer file and TRANZOR.INI as they were and no
// temporary file behind, and the next run (against a sound analyser, with
// the obstacle gone) works again.
#include "tests/e2e/end_to_end.h"

#include <QDir>

#include <algorithm>
#include <filesystem>
#include <regex>

namespace {

enum class Direction { Receive, Send };

// What stands in the run's way besides the analyser.
enum class Obstacle {
    None,
    LogRefused,    // the transfer log's name is taken by a folder
    FileSizeLimit, // the program runs under "ulimit -f 1": a small file fits
    NoFileSpace,   // under "ulimit -f 0": no byte can be written
    IniUnreadable, // TRANZOR.INI is a folder
};

struct MatrixCase {
    std::string name;
    Direction direction;
    QStringList simArgs;
    Obstacle obstacle;
    int exitCode;
    // The log's last line (time stamp masked) as a regular expression; ""
    // when the run ended before it began its log.
    std::string lastLogLine;
    bool outputWritten; // receive: the office's VOM.DAT holds a new download
};

void PrintTo(const MatrixCase& c, std::ostream* os)
{
    *os << c.name;
}

const std::string kTimeout = "hh:mm:ss Fehler: Timeout";
const std::string kRs232 = "hh:mm:ss Fehler: RS 232";
const std::string kFertig = "hh:mm:ss Fertig {18}";
const std::string kSendFailed = "hh:mm:ss \xDC"
                                "bertragungsfehler {6}";
const char* const kCustomers = "530000010\r\n5300001KD10\r\n5300002Kunde 10\r\n"
                               "530000011\r\n5300001KD11\r\n5300002Kunde 11\r\n"
                               "530000012\r\n5300001KD12\r\n5300002Kunde 12\r\n";

std::vector<std::string> Entries(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class FaultMatrix : public EndToEnd, public ::testing::WithParamInterface<MatrixCase> {
protected:
    void StartAnalyser(const QStringList& faults)
    {
        StartSimulator(QStringList{"--store", QString::fromStdString(kStores + "/demo.store"),
                                   "--upload-file", QString::fromStdString(UploadFile())} +
                       faults);
        folder_.WriteIni({{"Protokoll", "0"}}, sim_->Path());
    }
    std::string Office() const { return folder_.TestFile("office"); }
    std::string UploadFile() const { return folder_.TestFile("uploaded.txt"); }
    std::string Target(Direction direction) const
    {
        return Office() + (direction == Direction::Receive ? "/VOM.DAT" : "/ZUM.DAT");
    }
    std::string LogPath(Direction direction) const
    {
        // A receive run writes its log beside the output, a send run into
        // the program folder.
        return direction == Direction::Receive ? Office() + "/TDAQUORIX.LOG" : LogFile();
    }
    void Run(Direction direction, Obstacle obstacle)
    {
        const QStringList args{direction == Direction::Receive ? "/E3" : "/S3",
                               QString::fromStdString(Target(direction))};
        // dash and bash count "ulimit -f" in blocks of 512 and 1024 bytes:
        // either way a transfer log fits into one and a download does not.
        QStringList wrapper;
        if (obstacle == Obstacle::FileSizeLimit || obstacle == Obstacle::NoFileSpace)
            wrapper = {"/bin/sh", "-c",
                       QString("ulimit -f %1; exec \"$0\" \"$@\"")
                           .arg(obstacle == Obstacle::FileSizeLimit ? 1 : 0)};
        program_ = std::make_unique<ProgramRun>(folder_, args, wrapper);
        ASSERT_TRUE(program_->Started());
        ASSERT_TRUE(program_->WaitForExit(kRunLimitMs)) << "the program did not end by itself";
        EXPECT_EQ(program_->ExitStatus(), QProcess::NormalExit);
    }
};

TEST_P(FaultMatrix, EndsWithItsStatusDamagesNothingAndTheNextRunWorks)
{
    const MatrixCase& c = GetParam();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(Office())));
    StartAnalyser(c.simArgs);
    // What was there before the run.
    const std::string before = c.direction == Direction::Receive ? kOldOutput : kCustomers;
    WriteBytes(Target(c.direction), before);
    if (c.obstacle == Obstacle::LogRefused) {
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(LogPath(c.direction))));
    }
    if (c.obstacle == Obstacle::IniUnreadable) {
        std::filesystem::rename(folder_.HomeFile("TRANZOR.INI"), folder_.TestFile("saved.ini"));
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder_.HomeFile("TRANZOR.INI"))));
    }
    const std::string ini = c.obstacle == Obstacle::IniUnreadable
                                ? std::string()
                                : ReadBytes(folder_.HomeFile("TRANZOR.INI"));

    Run(c.direction, c.obstacle);

    EXPECT_EQ(program_->ExitCode(), c.exitCode);
    if (c.exitCode != 0) {
        // One line on standard error says why.
        const size_t said = StatusLines(program_->Stderr()).size() +
                            (program_->Stderr().find("Error: ") != std::string::npos ? 1 : 0);
        EXPECT_EQ(said, 1u) << program_->Stderr();
    }
    if (c.obstacle != Obstacle::IniUnreadable) {
        EXPECT_EQ(ReadBytes(folder_.HomeFile("TRANZOR.INI")), ini);
    }
    // The earlier output stays unless a whole new download replaced it; the
    // customer file is only ever read.
    const std::string now = ReadBytes(Target(c.direction));
    if (c.outputWritten) {
        bool wellFormed = false;
        CrLfLines(now, &wellFormed);
        EXPECT_TRUE(wellFormed);
        EXPECT_EQ(now.rfind("00000002.02\r\n", 0), 0u);
    } else {
        EXPECT_EQ(now, before);
    }
    // No temporary file anywhere.
    for (const std::string& folder : {Office(), folder_.Home()}) {
        for (const std::string& name : Entries(folder)) {
            EXPECT_EQ(name.find(".tmp"), std::string::npos) << folder << "/" << name;
        }
    }
    if (!c.lastLogLine.empty() && c.obstacle != Obstacle::LogRefused) {
        const auto log = MaskTimes(CrLfLines(ReadBytes(LogPath(c.direction))));
        ASSERT_FALSE(log.empty());
        EXPECT_TRUE(std::regex_match(log.back(), std::regex(c.lastLogLine))) << log.back();
    }

    // The next run, with a sound analyser and the obstacle gone.
    program_.reset();
    sim_.reset();
    if (c.obstacle == Obstacle::LogRefused)
        std::filesystem::remove(LogPath(c.direction));
    if (c.obstacle == Obstacle::IniUnreadable) {
        std::filesystem::remove(folder_.HomeFile("TRANZOR.INI"));
        std::filesystem::rename(folder_.TestFile("saved.ini"), folder_.HomeFile("TRANZOR.INI"));
    }
    StartAnalyser({});
    WriteBytes(Target(Direction::Send), kCustomers);
    Run(c.direction, Obstacle::None);
    EXPECT_EQ(program_->ExitCode(), 0) << program_->Stderr();
}

MatrixCase Receive(std::string name, QStringList sim, int exitCode, std::string lastLogLine,
                   bool outputWritten = false, Obstacle obstacle = Obstacle::None)
{
    return {std::move(name), Direction::Receive,     std::move(sim), obstacle,
            exitCode,        std::move(lastLogLine), outputWritten};
}

MatrixCase Send(std::string name, QStringList sim, int exitCode, std::string lastLogLine,
                Obstacle obstacle = Obstacle::None)
{
    return {std::move(name), Direction::Send,        std::move(sim), obstacle,
            exitCode,        std::move(lastLogLine), false};
}

// The demo store's download: 35 commands, the last ones read the device
// number. A send of three customers: 12 commands, W306 the last.
INSTANTIATE_TEST_SUITE_P(
    BothDirections, FaultMatrix,
    ::testing::Values(
        Receive("ReceiveSilentAnalyser", {"--silent"}, 3, ""),
        Receive("ReceiveSilentAfterTheHandshake", {"--silent-after", "7"}, 4, kTimeout),
        // Junk taken for record lines is more than the analyser announced:
        // nothing of it is written.
        Receive("ReceiveGarbageBeforeReplies", {"--garbage"}, 4,
                "hh:mm:ss Fehler: Pr\xFC"
                "fsumme"),
        Receive("ReceiveRepliesWithoutCr", {"--no-cr"}, 4, kTimeout),
        Receive("ReceiveReplyTooLate", {"--delay-reply", "R303#2:2500"}, 4, kTimeout),
        Receive("ReceiveOneReplyLost", {"--lose-reply", "R3021"}, 0, kFertig, true),
        Receive("ReceiveCablePulledAtTheStart", {"--hangup-after", "0"}, 3, ""),
        // At a customer line: the error, then the run stops as an abort does.
        Receive("ReceiveCablePulledInTheMiddle", {"--hangup-after", "20"}, 4, "Abbruch {17}"),
        Receive("ReceiveCablePulledAtTheLastMeasurements", {"--hangup-after", "28"}, 4, kRs232),
        // Every measurement is in; the device number that follows reads as
        // the placeholder of an unreadable identification block.
        Receive("ReceiveCablePulledAtTheDeviceNumber", {"--hangup-after", "31"}, 0, kFertig, true),
        Receive("ReceiveLogRefused", {}, 5, "", true, Obstacle::LogRefused),
        Receive("ReceiveDiskFull", {}, 5, ".*cannot write: File too large", false,
                Obstacle::FileSizeLimit),
        Receive("ReceiveIniUnreadable", {}, 11, "", false, Obstacle::IniUnreadable),
        Send("SendSilentAnalyser", {"--silent"}, 3, ""),
        Send("SendSilentAfterTheFirstCustomer", {"--silent-after", "9"}, 4, kSendFailed),
        Send("SendGarbageBeforeReplies", {"--garbage"}, 0, kFertig),
        Send("SendRepliesWithoutCr", {"--no-cr"}, 4, kSendFailed),
        Send("SendReplyTooLate", {"--delay-reply", "W305KD11;Kunde 11;11;:3000"}, 4, kSendFailed),
        Send("SendOneReplyLost", {"--lose-reply", "W305KD11;Kunde 11;11;"}, 4, kSendFailed),
        Send("SendCablePulledAtTheStart", {"--hangup-after", "0"}, 3, ""),
        Send("SendCablePulledInTheMiddle", {"--hangup-after", "8"}, 4, kSendFailed),
        Send("SendCablePulledAtTheEnd", {"--hangup-after", "11"}, 4, kSendFailed),
        Send("SendMemoryFull", {"--capacity", "2"}, 9, kFertig),
        Send("SendLogRefused", {}, 5, "", Obstacle::LogRefused),
        // The log fits; the upload needs no other file.
        Send("SendSmallDisk", {}, 0, kFertig, Obstacle::FileSizeLimit),
        // Not even the serial port's lock file can be written: the port
        // cannot be opened.
        Send("SendNoDiskSpaceAtAll", {}, 2, "", Obstacle::NoFileSpace),
        Send("SendIniUnreadable", {}, 11, "", Obstacle::IniUnreadable)),
    [](const auto& info) { return info.param.name; });

} // namespace
