// The report client over the local socket, against a server of the test's own
// in place of the report program. Starting the report program and the waits
// for it are the test's too: nothing here sleeps.
#include "disclaimer/local_report_conversation.h"
#include "disclaimer/pfm_client.h"
#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

#include "tests/support/scoped_env.h"

namespace {

// Listens as the report program would and keeps what each connection sent.
class RecordingServer {
public:
    // The server's name is built from the service and the topic "Kommando" through
    // ConversationServerName, the same helper the test uses for socket names. Each new connection
    // gets its own slot in received_.
    bool Listen(const std::string& service)
    {
        const QString name = QStringFromPathText(ConversationServerName(service, "Kommando"));
        QObject::connect(&server_, &QLocalServer::newConnection, [this] {
            while (QLocalSocket* socket = server_.nextPendingConnection()) {
                received_.emplace_back();
                // Each connection's slot is captured by index rather than by reference, because
                // later emplace_back calls can move the vector's storage.
                const size_t index = received_.size() - 1;
                const auto take = [this, socket, index] {
                    received_[index] += socket->readAll().toStdString();
                };
                QObject::connect(socket, &QLocalSocket::readyRead, take);
                // On disconnect, the bytes still buffered are read before the connection counts as
                // closed. The wait loop quits once enough connections have closed.
                QObject::connect(socket, &QLocalSocket::disconnected, [this, socket, take, index] {
                    take();
                    closed_.push_back(index);
                    socket->deleteLater();
                    // loop_ is set only inside WaitForClosed, so closes that happen outside a wait
                    // just count.
                    if (loop_ != nullptr && closed_.size() >= want_)
                        loop_->quit();
                });
            }
        });
        return server_.listen(name);
    }

    // Runs the event loop until `n` connections have closed (at most 10 s).
    bool WaitForClosed(size_t n)
    {
        // If enough connections have already closed, the method returns without running a loop.
        // The 10 s single-shot timer bounds the wait, and the final check reports false on
        // timeout.
        if (closed_.size() < n) {
            QEventLoop loop;
            loop_ = &loop;
            want_ = n;
            QTimer::singleShot(10000, &loop, &QEventLoop::quit);
            loop.exec();
            loop_ = nullptr;
        }
        return closed_.size() >= n;
    }

    const std::vector<std::string>& Received() const { return received_; }

private:
    QLocalServer server_;
    std::vector<std::string> received_;
    // Holds the indices of closed connections in the order they closed; only its size is read.
    std::vector<size_t> closed_;
    QEventLoop* loop_ = nullptr;
    size_t want_ = 0;
};

struct LocalConversationTest : testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        // XDG_RUNTIME_DIR is pointed at this test's own temporary folder through ScopedEnv.
        env.Set("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData());
    }

    // A client whose report program "starts" by calling `onStart`, and
    // whose waits are counted, not slept.
    std::unique_ptr<TPFMClient> Client()
    {
        // The first callback stands in for starting the report program: it logs service and topic
        // and returns onStart's answer, or false if onStart is unset. The second callback adds
        // each wait to waitedMs instead of sleeping, and runs onWait so a test can bring a server
        // up mid-wait.
        auto conversation = std::make_unique<LocalReportConversation>(
            [this](const std::string& service, const std::string& topic) {
                starts.push_back(service + " " + topic);
                return onStart ? onStart() : false;
            },
            [this](int ms) {
                waitedMs += ms;
                if (onWait)
                    onWait();
            });
        return std::make_unique<TPFMClient>(nullptr, std::move(conversation));
    }

    QTemporaryDir runtime;
    ScopedEnv env;
    std::vector<std::string> starts;
    std::function<bool()> onStart;
    std::function<void()> onWait;
    int waitedMs = 0;
};

TEST_F(LocalConversationTest, TheRunningReportProgramGetsTheTextAsOneMessage)
{
    RecordingServer server;
    ASSERT_TRUE(server.Listen("Pfmads"));
    auto client = Client();
    client->Reportpath = "/home/anna/Tranzor/report";
    client->Reportfile = "Disclaim.PFM";
    client->PrintReport();
    ASSERT_TRUE(server.WaitForClosed(1));
    EXPECT_EQ(server.Received(),
              (std::vector<std::string>{
                  std::string("Execute /home/anna/Tranzor/report\\Disclaim.PFM\r\n") + '\0'}));
    EXPECT_TRUE(starts.empty());
    EXPECT_EQ(waitedMs, 0);
}

TEST_F(LocalConversationTest, EachPrintIsAConversationOfItsOwnAtItsService)
{
    RecordingServer ads;
    RecordingServer pdx;
    ASSERT_TRUE(ads.Listen("Pfmads"));
    ASSERT_TRUE(pdx.Listen("Pfmpdx"));
    auto client = Client();
    client->Reportfile = "a.PFM";
    client->PrintReport();
    client->Typ = tpfmtyp::PDX;
    client->Copies = 2;
    client->Reportfile = "b.PFM";
    client->PrintReport();
    // The two PDX prints each open their own connection with identical text, including the COPIES
    // line.
    client->PrintReport();
    ASSERT_TRUE(ads.WaitForClosed(1));
    ASSERT_TRUE(pdx.WaitForClosed(2));
    EXPECT_EQ(ads.Received(), (std::vector<std::string>{std::string("Execute a.PFM\r\n") + '\0'}));
    const std::string b = std::string("COPIES 2\r\nExecute b.PFM\r\n") + '\0';
    EXPECT_EQ(pdx.Received(), (std::vector<std::string>{b, b}));
}

TEST_F(LocalConversationTest, NoServerAndNoReportProgramEndsAtOnceWithoutAWord)
{
    auto client = Client();
    client->Reportfile = "Disclaim.PFM";
    QElapsedTimer clock;
    clock.start();
    testing::internal::CaptureStderr();
    client->PrintReport();
    const std::string said = testing::internal::GetCapturedStderr();
    // Exactly one start attempt is made; when it fails, no wait is counted and the call returns
    // well inside the start limit.
    EXPECT_EQ(starts, (std::vector<std::string>{"Pfmads Kommando"}));
    EXPECT_EQ(waitedMs, 0);
    // No waiting for a program that could not be started.
    EXPECT_LT(clock.elapsed(), LocalReportConversation::kStartLimitMs);
    // Not a word to the user: no box, no window, nothing in place of a box.
    EXPECT_EQ(said, "");
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->isVisible()) << widget->metaObject()->className();
}

TEST_F(LocalConversationTest, ASocketNameThatIsNotTheUsersOwnSocketIsNotSpokenTo)
{
    // A server elsewhere, and the name leading to it through a link.
    RecordingServer server;
    ASSERT_TRUE(server.Listen("Elsewhere"));
    const std::string name = ConversationServerName("Pfmads", "Kommando");
    // A symlink at the Pfmads socket name leads to another server's socket. The client must not
    // use it: it attempts a start, and because onStart is unset that start fails and no wait
    // follows.
    std::filesystem::create_symlink(ConversationServerName("Elsewhere", "Kommando"), name);
    auto client = Client();
    client->Reportfile = "Disclaim.PFM";
    client->PrintReport();
    // Not taken for a running report program: the client went on to start one.
    EXPECT_EQ(starts, (std::vector<std::string>{"Pfmads Kommando"}));
    EXPECT_EQ(waitedMs, 0);
}

TEST_F(LocalConversationTest, AStartedProgramThatNeverListensIsGivenUpWithinTheBound)
{
    onStart = [] { return true; };
    auto client = Client();
    client->Reportfile = "Disclaim.PFM";
    client->PrintReport();
    EXPECT_EQ(starts.size(), 1u);
    // The start succeeds but nothing ever listens, so the counted waits add up to exactly the
    // start limit.
    EXPECT_EQ(waitedMs, LocalReportConversation::kStartLimitMs);
}

TEST_F(LocalConversationTest, AStartedProgramIsAskedOnceMoreWhenItListens)
{
    RecordingServer server;
    onStart = [] { return true; };
    int waits = 0;
    // The program comes up during the third wait.
    onWait = [&] {
        // The server begins listening during the third counted wait. After that wait the client
        // connects, so the total is three retry intervals.
        if (++waits == 3) {
            ASSERT_TRUE(server.Listen("Pfmads"));
        }
    };
    auto client = Client();
    client->Reportpath = "r";
    client->Reportfile = "Disclaim_GB.PFM";
    client->PrintReport();
    ASSERT_TRUE(server.WaitForClosed(1));
    EXPECT_EQ(server.Received(),
              (std::vector<std::string>{std::string("Execute r\\Disclaim_GB.PFM\r\n") + '\0'}));
    EXPECT_EQ(waitedMs, 3 * LocalReportConversation::kRetryIntervalMs);
}

TEST_F(LocalConversationTest, TextIsSentAsItsCp1252Bytes)
{
    RecordingServer server;
    ASSERT_TRUE(server.Listen("Pfmads"));
    auto client = Client();
    // The path holds the byte \xFC; the server must receive that same byte unchanged.
    client->Reportpath = "/home/j\xFCrgen/report";
    client->Reportfile = "Disclaim.PFM";
    client->PrintReport();
    ASSERT_TRUE(server.WaitForClosed(1));
    ASSERT_EQ(server.Received().size(), 1u);
    EXPECT_EQ(server.Received()[0],
              std::string("Execute /home/j\xFCrgen/report\\Disclaim.PFM\r\n") + '\0');
}

} // namespace
