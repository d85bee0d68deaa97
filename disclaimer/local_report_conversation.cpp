#include "disclaimer/local_report_conversation.h"

#include "disclaimer/report_program.h"
#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocalSocket>
#include <QTimer>

void LocalReportConversation::WaitInEventLoop(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    // No clicks meanwhile: a second print would start a second conversation
    // inside this one.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

LocalReportConversation::LocalReportConversation()
    : LocalReportConversation(&StartReportProgram, &WaitInEventLoop)
{
}

LocalReportConversation::LocalReportConversation(ProgramStarter start, Wait wait)
    : start_(std::move(start)), wait_(std::move(wait)), socket_(std::make_unique<QLocalSocket>())
{
}

LocalReportConversation::~LocalReportConversation() = default;

bool LocalReportConversation::TryConnect(const std::string& serverName)
{
    socket_->abort();
    // Another user's file under the name gets no text of ours.
    if (!IsFreeOrOwnServerName(serverName))
        return false;
    socket_->connectToServer(QStringFromPathText(serverName));
    return socket_->waitForConnected(kSocketLimitMs);
}

bool LocalReportConversation::Connect(const std::string& service, const std::string& topic)
{
    Close();
    const std::string name = ConversationServerName(service, topic);
    if (TryConnect(name))
        return true;
    if (!start_ || !start_(service, topic))
        return false;
    // The bound holds in waits and on the clock: a connection attempt may
    // take its own time too.
    QElapsedTimer clock;
    clock.start();
    for (int waited = 0; waited < kStartLimitMs && clock.elapsed() < kStartLimitMs;
         waited += kRetryIntervalMs) {
        if (wait_)
            wait_(kRetryIntervalMs);
        if (TryConnect(name))
            return true;
    }
    socket_->abort();
    return false;
}

void LocalReportConversation::Execute(const std::string& text)
{
    if (socket_->state() != QLocalSocket::ConnectedState)
        return;
    const std::string bytes = ConversationMessage(text);
    socket_->write(bytes.data(), static_cast<qint64>(bytes.size()));
    // Handed to the system; what the report program makes of it is its own.
    socket_->waitForBytesWritten(kSocketLimitMs);
}

void LocalReportConversation::Close()
{
    if (socket_->state() == QLocalSocket::UnconnectedState)
        return;
    socket_->disconnectFromServer();
    if (socket_->state() != QLocalSocket::UnconnectedState)
        socket_->abort();
}
