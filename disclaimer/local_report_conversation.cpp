#include "disclaimer/local_report_conversation.h"

#include "disclaimer/report_program.h"
#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"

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

bool LocalReportConversation::TryConnect(const QString& name)
{
    socket_->abort();
    socket_->connectToServer(name);
    return socket_->waitForConnected(kSocketLimitMs);
}

bool LocalReportConversation::Connect(const std::string& service, const std::string& topic)
{
    Close();
    const QString name = QStringFromPathText(ConversationServerName(service, topic));
    if (TryConnect(name))
        return true;
    if (!start_ || !start_(service, topic))
        return false;
    for (int waited = 0; waited < kStartLimitMs; waited += kRetryIntervalMs) {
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
