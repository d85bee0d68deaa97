// The report program's end of the conversation: a local socket under the
// service's name that takes messages (platform/local_conversation.h) from the
// program. It is open to any process of the user, so it takes no more than it
// needs: a few connections at once, each with a bounded message, and a
// connection that stays silent is dropped.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <string>

class ReportConversationServer : public QObject {
    Q_OBJECT
public:
    enum class ListenResult {
        Listening,
        AlreadyServed, // a running report program answers under the name
        Failed,        // see ErrorText()
    };

    static constexpr int kMaxConnections = 8;
    // A connection that sends nothing for this long has broken off.
    static constexpr int kSilenceLimitMs = 5000;

    explicit ReportConversationServer(QObject* parent = nullptr);

    // Listens under the socket path (CP1252 path text). A socket of this user
    // left by a report program that died is taken over; anything else under
    // the name is left alone.
    ListenResult Listen(const std::string& serverName);
    QString ErrorText() const { return error_; }
    // Connections not yet closed.
    int OpenConnections() const { return openConnections_; }

signals:
    // One complete message, in the order they came.
    void messageReceived(const std::string& text);
    // The last open connection closed.
    void connectionsClosed();

private:
    void Accept();

    QLocalServer server_;
    QString error_;
    int openConnections_ = 0;
};
