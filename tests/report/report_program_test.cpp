// The report program as a process, at its end of the conversation: what it
// finds under its socket name when it starts, and what it takes from the
// connections it gets. Lines it did not understand go to standard error
// (nobody is at the screen here), which makes what it took visible.
#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"
#include "tools/report/conversation_server.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "tests/support/scoped_env.h"

namespace {

using Bytes = std::string;

void Pause(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class ReportProgramProcess : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_RUNTIME_DIR", runtime.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(env);
        env_.Set("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
        socketPath = ConversationServerName("Pfmads", "Kommando");
    }

    void Start() { program.start(TRANZOR_BINARY_DIR "/bin/Pfmads", {"Kommando"}); }

    // Connects as soon as the program listens (bounded).
    std::unique_ptr<QLocalSocket> Connect()
    {
        auto socket = std::make_unique<QLocalSocket>();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            socket->connectToServer(QStringFromPathText(socketPath));
            if (socket->waitForConnected(1000))
                return socket;
            Pause(20);
        }
        return nullptr;
    }

    // One connection that sends `bytes` and closes.
    bool Send(const Bytes& bytes)
    {
        const auto socket = Connect();
        if (!socket)
            return false;
        socket->write(bytes.data(), static_cast<qint64>(bytes.size()));
        socket->waitForBytesWritten(5000);
        socket->disconnectFromServer();
        if (socket->state() != QLocalSocket::UnconnectedState)
            socket->waitForDisconnected(5000);
        return true;
    }

    // The program's exit code once it ended by itself (-1: it did not).
    int Ended()
    {
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            return -1;
        }
        return program.exitCode();
    }

    std::string Said() { return program.readAllStandardError().toStdString(); }

    ScopedEnv env_;
    QTemporaryDir runtime;
    QProcess program;
    std::string socketPath;
};

Bytes Message(const std::string& text)
{
    return ConversationMessage(text);
}

struct ConnectionCase {
    const char* name;
    std::vector<Bytes> connections; // each sent on a connection of its own
    std::vector<std::string> said;  // lines of standard error, in order
};

class ReportProgramConnections : public ReportProgramProcess,
                                 public testing::WithParamInterface<ConnectionCase> {};

TEST_P(ReportProgramConnections, TakesCompleteMessagesOnly)
{
    Start();
    for (const Bytes& bytes : GetParam().connections)
        ASSERT_TRUE(Send(bytes));
    ASSERT_EQ(Ended(), 0);
    std::string expected;
    for (const std::string& line : GetParam().said)
        expected += line + "\n";
    EXPECT_EQ(Said(), expected);
}

const ConnectionCase kConnectionCases[] = {
    {"TwoMessagesOnOneConnection",
     {Message("FIRST") + Message("SECOND")},
     {"line 1: not understood: FIRST", "line 1: not understood: SECOND"}},
    // A sender that broke off before the end of its message.
    {"ACutOffMessageIsNotRun", {"CUT", Message("DONE")}, {"line 1: not understood: DONE"}},
    {"AnEndlessMessageIsDroppedAndTheNextIsServed",
     {Bytes(ConversationMessageReader::kMaxMessageBytes + 10, 'x'), Message("AFTER")},
     {"line 1: not understood: AFTER"}},
    // One box for all of a transaction's problems, and not one per line.
    {"ManyBadLinesAreOneComplaint",
     {Message("A\r\nB\r\nC\r\nD\r\nE\r\nF\r\nG\r\nH\r\nI\r\nJ\r\nK\r\nL\r\n")},
     {"line 1: not understood: A", "line 2: not understood: B", "line 3: not understood: C",
      "line 4: not understood: D", "line 5: not understood: E", "line 6: not understood: F",
      "line 7: not understood: G", "line 8: not understood: H", "line 9: not understood: I",
      "line 10: not understood: J", "and 2 more problems"}},
};

INSTANTIATE_TEST_SUITE_P(Pfmads, ReportProgramConnections, testing::ValuesIn(kConnectionCases),
                         [](const testing::TestParamInfo<ConnectionCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ReportProgramProcess, ASilentConnectionIsDroppedAndDoesNotBlockOthers)
{
    Start();
    const auto silent = Connect();
    ASSERT_TRUE(silent);
    ASSERT_TRUE(Send(Message("AFTER")));
    // The silent one holds the program until it is dropped.
    ASSERT_TRUE(silent->waitForDisconnected(ReportConversationServer::kSilenceLimitMs + 10000));
    EXPECT_EQ(Ended(), 0);
    EXPECT_EQ(Said(), "line 1: not understood: AFTER\n");
}

TEST_F(ReportProgramProcess, ASocketLeftByAProgramThatDiedIsTakenOver)
{
    // A socket file nobody listens on any more.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);

    Start();
    ASSERT_TRUE(Send(Message("HELLO")));
    EXPECT_EQ(Ended(), 0);
    EXPECT_EQ(Said(), "line 1: not understood: HELLO\n");
}

TEST_F(ReportProgramProcess, ARunningReportProgramIsLeftToServe)
{
    QLocalServer running;
    ASSERT_TRUE(running.listen(QStringFromPathText(socketPath)));
    Start();
    EXPECT_EQ(Ended(), 0);
    EXPECT_EQ(Said(), "");
    // Still the running one's.
    QLocalSocket client;
    client.connectToServer(QStringFromPathText(socketPath));
    EXPECT_TRUE(client.waitForConnected(5000));
}

TEST_F(ReportProgramProcess, SomethingElseUnderTheNameIsLeftAlone)
{
    QFile other(QStringFromPathText(socketPath));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not a socket");
    other.close();
    Start();
    EXPECT_EQ(Ended(), 1);
    EXPECT_NE(Said().find("cannot serve"), std::string::npos);
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), "not a socket");
}

} // namespace
