// The real program refuses a second copy before any window exists.
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

constexpr int kWaitMs = 30000;

// Waits, on the event loop, until the file exists or the limit has passed.
bool WaitForFile(const QString& folder, const QString& path, int limitMs)
{
    QFileSystemWatcher watcher({folder});
    QEventLoop loop;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&watcher, &QFileSystemWatcher::directoryChanged, &loop, [&] {
        if (QFileInfo::exists(path))
            loop.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    if (QFileInfo::exists(path))
        return true;
    limit.start(limitMs);
    loop.exec();
    return QFileInfo::exists(path);
}

TEST(TranzorInstance, SecondCopyOfTheProgramIsRefusedWithTheGermanText)
{
    const QString program = TRANZOR_BINARY_DIR "/app/tranzor";
    ASSERT_TRUE(QFileInfo::exists(program)) << "build the tranzor target first";
    QTemporaryDir runtimeDir;
    QTemporaryDir home;
    ASSERT_TRUE(runtimeDir.isValid() && home.isValid());
    // Accepted terms: without a screen the first copy would otherwise end at once.
    QFile ini(QDir(home.path()).filePath("TRANZOR.INI"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Main]\r\nDisclaim=1\r\n");
    ini.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    env.insert("TRANZOR_HOME", home.path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("LC_ALL");
    env.remove("LC_MESSAGES");
    env.insert("LANG", "de_DE.UTF-8");

    QProcess first;
    first.setProcessEnvironment(env);
    // Nobody reads the first copy's output; a full pipe must not stall it.
    first.setStandardOutputFile(QProcess::nullDevice());
    first.setStandardErrorFile(QProcess::nullDevice());
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(kWaitMs));
    ASSERT_TRUE(
        WaitForFile(runtimeDir.path(), QDir(runtimeDir.path()).filePath("tranzor.lock"), kWaitMs));

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(kWaitMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    QList<QByteArray> boxes;
    for (const QByteArray& line : second.readAllStandardError().split('\n')) {
        if (line.startsWith("Message: ") || line.startsWith("Info: ") ||
            line.startsWith("Error: ") || line.startsWith("Question: ")) {
            boxes.push_back(line);
        }
    }
    EXPECT_EQ(boxes, QList<QByteArray>{"Message: Programm läuft schon auf diesem Arbeitsplatz!"});

    // The refusal is only meaningful while the first copy still holds the lock.
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    if (!first.waitForFinished(kWaitMs)) {
        first.kill();
        first.waitForFinished(kWaitMs);
    }
}

} // namespace
