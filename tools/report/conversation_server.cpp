/*
 * Serves a local socket for the report program. Listen claims the socket name: it refuses a name
 * held by a socket that is not this user's, and it steps aside when a live server already answers.
 * Accept gives each new connection its own message reader and a single-shot silence timer.
 * Incoming bytes are fed to the reader and each complete message is emitted as messageReceived; a
 * connection whose bytes the reader refuses, or that stays silent too long, is aborted.
 * openConnections_ counts accepted connections until they disconnect, and connectionsClosed is
 * emitted when the count reaches zero.
 */
#include "tools/report/conversation_server.h"

#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace {

// How long the probe waits for a live server before the socket file is treated as left behind.
constexpr int kProbeLimitMs = 1000;

} // namespace

ReportConversationServer::ReportConversationServer(QObject* parent) : QObject(parent)
{
    // Only this user's processes may connect, and the pending queue is capped at the same number
    // as open connections.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.setMaxPendingConnections(kMaxConnections);
    connect(&server_, &QLocalServer::newConnection, this, &ReportConversationServer::Accept);
}

ReportConversationServer::ListenResult
ReportConversationServer::Listen(const std::string& serverName)
{
    const QString name = QStringFromPathText(serverName);
    // Checked before anything under the name is touched, so nothing belonging to another owner is
    // removed.
    if (!IsFreeOrOwnServerName(serverName)) {
        error_ = QStringLiteral("something that is not this user's socket has the name");
        return ListenResult::Failed;
    }
    // Asked first: listening with access options puts the new socket in
    // place of an old one, even of one a running report program serves.
    if (QFileInfo::exists(name)) {
        QLocalSocket probe;
        probe.connectToServer(name);
        // A successful connection means a running report program serves the name, so the probe is
        // dropped at once and this process does not serve.
        if (probe.waitForConnected(kProbeLimitMs)) {
            probe.abort();
            return ListenResult::AlreadyServed;
        }
        // No answer means the socket was left by a program that is gone; it is removed so that
        // listen can take the name.
        QLocalServer::removeServer(name);
    }
    if (server_.listen(name))
        return ListenResult::Listening;
    error_ = server_.errorString();
    return ListenResult::Failed;
}

void ReportConversationServer::Accept()
{
    // Drains every pending connection. Connections beyond kMaxConnections are aborted and freed
    // without being counted.
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        if (openConnections_ >= kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++openConnections_;
        // Shared by both handlers, so bytes left at disconnect go to the same reader as the
        // earlier bytes.
        auto reader = std::make_shared<ConversationMessageReader>();
        // Parented to the socket, so the timer is deleted with it; its timeout aborts the socket.
        auto* silence = new QTimer(socket);
        silence->setSingleShot(true);
        silence->start(kSilenceLimitMs);
        connect(silence, &QTimer::timeout, socket, &QLocalSocket::abort);
        // Takes what has come; false when the connection is to be dropped.
        const auto take = [this, socket, reader] {
            const QByteArray bytes = socket->readAll();
            const bool goOn = reader->Append(std::string_view(bytes.constData(), bytes.size()));
            while (auto message = reader->Next())
                emit messageReceived(*message);
            return goOn;
        };
        connect(socket, &QLocalSocket::readyRead, this, [socket, silence, take] {
            // Each delivery that the reader accepts restarts the silence timer.
            if (take())
                silence->start(kSilenceLimitMs);
            else
                socket->abort();
        });
        connect(socket, &QLocalSocket::disconnected, this, [this, socket, take] {
            // Bytes left without their end are no message: the sender broke off.
            if (socket->bytesAvailable() > 0)
                take();
            socket->deleteLater();
            // The count is decremented only here, matching the increment made when the connection
            // was accepted.
            if (--openConnections_ == 0)
                emit connectionsClosed();
        });
    }
}
