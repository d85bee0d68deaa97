// The single-instance guard with real processes: the probe program runs the
// guard as the program does and holds the lock until its input closes.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

namespace {

// Every wait on a child process has this limit, so a hung probe fails the test instead of stalling
// it.
constexpr int kWaitMs = 30000;

class SingleInstance : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(runtimeDir_.isValid()); }

    // Closing a holder's input ends the probe's read loop, so the holder exits normally and gives
    // its lock back. A kill follows only when it does not end in time.
    void TearDown() override
    {
        for (auto& holder : holders_) {
            if (holder->state() != QProcess::NotRunning) {
                holder->closeWriteChannel();
                if (!holder->waitForFinished(kWaitMs))
                    holder->kill();
                holder->waitForFinished(kWaitMs);
            }
        }
    }

    // XDG_RUNTIME_DIR points at a private temporary folder, so the lock never touches the user's
    // real session. LC_ALL and LC_MESSAGES would override LANG, so they are removed to let LANG
    // alone choose the message language.
    QProcessEnvironment Environment(const QString& lang) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.remove("LC_ALL");
        env.remove("LC_MESSAGES");
        env.insert("LANG", lang);
        return env;
    }

    // Starts a copy that is expected to take the lock; returns once it has.
    QProcess* StartHolder(const QString& program, const QString& lang = "C")
    {
        // The process is kept in holders_, so TearDown can end it even when an assertion fails
        // part way.
        holders_.push_back(std::make_unique<QProcess>());
        QProcess* holder = holders_.back().get();
        holder->setProcessEnvironment(Environment(lang));
        holder->start(program, {});
        EXPECT_TRUE(holder->waitForStarted(kWaitMs));
        QByteArray out;
        // Reads until a full line has come or a wait for output times out. The comparison below
        // then catches a probe that was refused or printed something else.
        while (!out.contains('\n') && holder->waitForReadyRead(kWaitMs)) {
            out += holder->readAllStandardOutput();
        }
        EXPECT_EQ(out, "locked\n") << "stderr: " << holder->readAllStandardError().toStdString();
        return holder;
    }

    // The defaults describe a failure, so a field the run never sets cannot pass a check by
    // accident.
    struct Outcome {
        bool finished = false;
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        QByteArray out;
        QByteArray err;
    };

    // Runs a copy with its input closed, so one that took the lock ends at once.
    Outcome RunToEnd(const QString& program, const QString& lang) const
    {
        QProcess copy;
        copy.setProcessEnvironment(Environment(lang));
        copy.start(program, {});
        // The input is closed at once: a copy that takes the lock reads end-of-file and ends, and
        // a refused copy ends on its own.
        copy.closeWriteChannel();
        Outcome outcome;
        outcome.finished = copy.waitForFinished(kWaitMs);
        // The exit data and output are read even when the wait timed out, so the failure message
        // still shows what was written.
        outcome.exitCode = copy.exitCode();
        outcome.status = copy.exitStatus();
        outcome.out = copy.readAllStandardOutput();
        outcome.err = copy.readAllStandardError();
        return outcome;
    }

    // The message lines a refused copy wrote (Qt may add its own warnings).
    static QList<QByteArray> MessageLines(const QByteArray& err)
    {
        QList<QByteArray> lines;
        for (const QByteArray& line : err.split('\n')) {
            if (line.startsWith("Message: ") || line.startsWith("Info: ") ||
                line.startsWith("Error: ") || line.startsWith("Question: ")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // Copies the probe under a new file name in binDir_ and gives it the same permissions, so the
    // copy can be run.
    QString CopyOfProbe(const QString& name) const
    {
        const QString path = QDir(binDir_.path()).filePath(name);
        EXPECT_TRUE(QFile::copy(GUARD_PROBE_PATH, path));
        QFile::setPermissions(path, QFile::permissions(GUARD_PROBE_PATH));
        return path;
    }

    QTemporaryDir runtimeDir_;
    QTemporaryDir binDir_;
    std::vector<std::unique_ptr<QProcess>> holders_;
};

struct RefusalCase {
    const char* lang;
    const char* message; // UTF-8, as the terminal shows it
};

// The table pairs each LANG with the expected text. fr_FR, en_GB and C expect one English text,
// while en_US and sv_SE expect another.
TEST_F(SingleInstance, SecondCopyShowsTheLocaleMessageAndEndsWithZero)
{
    const RefusalCase cases[] = {
        {"de_DE.UTF-8", "Programm läuft schon auf diesem Arbeitsplatz!"},
        {"fr_FR.UTF-8", "Program already running!"},
        {"en_US.UTF-8", "Program is already running!"},
        {"en_GB.UTF-8", "Program already running!"},
        {"it_IT.UTF-8", "Programma già che funziona!"},
        {"sv_SE.UTF-8", "Program is already running!"},
        {"C", "Program already running!"},
    };
    // One holder keeps the lock for all the cases below.
    StartHolder(GUARD_PROBE_PATH);
    for (const RefusalCase& c : cases) {
        const Outcome second = RunToEnd(GUARD_PROBE_PATH, c.lang);
        ASSERT_TRUE(second.finished) << c.lang;
        EXPECT_EQ(second.status, QProcess::NormalExit) << c.lang;
        EXPECT_EQ(second.exitCode, 0) << c.lang;
        // Output stays empty only if the refused copy never reached the "locked" line.
        EXPECT_EQ(second.out, "") << c.lang << ": the refused copy went on running";
        EXPECT_EQ(MessageLines(second.err), QList<QByteArray>{QByteArray("Message: ") + c.message})
            << c.lang << " stderr: " << second.err.toStdString();
    }
}

TEST_F(SingleInstance, LockFileIsNamedAfterTheProgramFileInTheSessionFolder)
{
    // The probe sets its application name to "Tranzor", so a lock called guard_probe.lock shows
    // that the name comes from the program file.
    const QString lockPath = QDir(runtimeDir_.path()).filePath("guard_probe.lock");
    EXPECT_FALSE(QFileInfo::exists(lockPath));
    QProcess* holder = StartHolder(GUARD_PROBE_PATH);
    EXPECT_TRUE(QFileInfo::exists(lockPath));
    holder->closeWriteChannel();
    ASSERT_TRUE(holder->waitForFinished(kWaitMs));
    // After a normal end the file is gone, and the next copy below can take the lock again.
    EXPECT_FALSE(QFileInfo::exists(lockPath)) << "a copy that ends gives the lock back";

    const Outcome next = RunToEnd(GUARD_PROBE_PATH, "de_DE.UTF-8");
    ASSERT_TRUE(next.finished);
    EXPECT_EQ(next.out, "locked\n");
}

TEST_F(SingleInstance, CopyUnderAnotherFileNameIsNotStopped)
{
    StartHolder(GUARD_PROBE_PATH);
    const QString other = CopyOfProbe("other_probe");
    // Both probes hold a lock at the same time, because each file name has its own.
    StartHolder(other, "de_DE.UTF-8");

    // Each file name has its own lock: a second "other_probe" is refused.
    const Outcome third = RunToEnd(other, "de_DE.UTF-8");
    ASSERT_TRUE(third.finished);
    EXPECT_EQ(third.exitCode, 0);
    EXPECT_EQ(third.out, "");
    EXPECT_EQ(MessageLines(third.err),
              QList<QByteArray>{"Message: Programm läuft schon auf diesem Arbeitsplatz!"});
}

TEST_F(SingleInstance, KilledFirstCopyDoesNotBlockTheNextStart)
{
    QProcess* first = StartHolder(GUARD_PROBE_PATH);
    // SIGKILL gives the probe no chance to remove its lock file.
    ASSERT_EQ(::kill(static_cast<pid_t>(first->processId()), SIGKILL), 0);
    ASSERT_TRUE(first->waitForFinished(kWaitMs));
    ASSERT_EQ(first->exitStatus(), QProcess::CrashExit);
    // The dead copy could not tidy up: its lock file is still there.
    ASSERT_TRUE(QFileInfo::exists(QDir(runtimeDir_.path()).filePath("guard_probe.lock")));

    // The stale file is still there, so the new holder can only succeed if the lock is judged by
    // more than the file's existence.
    StartHolder(GUARD_PROBE_PATH, "de_DE.UTF-8");
    const Outcome third = RunToEnd(GUARD_PROBE_PATH, "de_DE.UTF-8");
    ASSERT_TRUE(third.finished);
    EXPECT_EQ(third.out, "") << "the new holder's lock is a live one";
}

TEST_F(SingleInstance, OldLockOfALiveCopyStillHolds)
{
    StartHolder(GUARD_PROBE_PATH);
    // A copy may run for days: the age of its lock file must not matter.
    QFile lockFile(QDir(runtimeDir_.path()).filePath("guard_probe.lock"));
    ASSERT_TRUE(lockFile.open(QIODevice::ReadWrite));
    // The lock file's modification time is moved three days back while its holder still runs.
    const QDateTime longAgo = QDateTime::currentDateTime().addDays(-3);
    ASSERT_TRUE(lockFile.setFileTime(longAgo, QFileDevice::FileModificationTime));
    lockFile.close();

    const Outcome second = RunToEnd(GUARD_PROBE_PATH, "C");
    ASSERT_TRUE(second.finished);
    EXPECT_EQ(second.out, "");
    EXPECT_EQ(MessageLines(second.err), QList<QByteArray>{"Message: Program already running!"});
}

TEST_F(SingleInstance, WithoutSessionFolderTheTempFolderHoldsAPerUserLock)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    QProcessEnvironment env = Environment("de_DE.UTF-8");
    env.remove("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR the lock goes to TMPDIR and carries the user id in its name, as
    // checked below.
    env.insert("TMPDIR", temp.path());

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(GUARD_PROBE_PATH, {});
    QByteArray out;
    while (!out.contains('\n') && first.waitForReadyRead(kWaitMs)) {
        out += first.readAllStandardOutput();
    }
    ASSERT_EQ(out, "locked\n");
    EXPECT_TRUE(QFileInfo::exists(
        QDir(temp.path()).filePath(QString("guard_probe-%1.lock").arg(getuid()))));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(GUARD_PROBE_PATH, {});
    second.closeWriteChannel();
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(second.readAllStandardOutput(), "");
    EXPECT_EQ(MessageLines(second.readAllStandardError()),
              QList<QByteArray>{"Message: Programm läuft schon auf diesem Arbeitsplatz!"});

    // The second copy is refused first, and only then is the first one let go.
    first.closeWriteChannel();
    EXPECT_TRUE(first.waitForFinished(kWaitMs));
}

TEST_F(SingleInstance, EachSessionFolderHasItsOwnLock)
{
    StartHolder(GUARD_PROBE_PATH);
    QTemporaryDir otherSession;
    ASSERT_TRUE(otherSession.isValid());
    QProcess copy;
    QProcessEnvironment env = Environment("C");
    // A second session folder with no holder lets this copy take its own lock, even while the
    // first holder runs.
    env.insert("XDG_RUNTIME_DIR", otherSession.path());
    copy.setProcessEnvironment(env);
    copy.start(GUARD_PROBE_PATH, {});
    copy.closeWriteChannel();
    ASSERT_TRUE(copy.waitForFinished(kWaitMs));
    EXPECT_EQ(copy.readAllStandardOutput(), "locked\n");
}

} // namespace
