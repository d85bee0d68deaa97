// The report program: serves the conversation "<service> <topic>" (service =
// the name it was started under, "Pfmads" or "Pfmpdx"; topic = its argument,
// "Kommando" when none is given) on a local socket, and renders the layouts
// that the transactions name (see README.md). It ends when its last window
// closes, after a transaction that left no window open, or when nothing came
// within a minute of its start.
#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"
#include "tools/report/report_service.h"

#include <QApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {

constexpr int kIdleLimitMs = 60000;
constexpr int kProbeLimitMs = 1000;

// Listens under `name`; a socket file left by a program that died is taken
// over, one that answers belongs to a running report program.
bool Listen(QLocalServer& server, const QString& name, bool& alreadyServed)
{
    alreadyServed = false;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    if (server.listen(name))
        return true;
    if (server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    QLocalSocket probe;
    probe.connectToServer(name);
    if (probe.waitForConnected(kProbeLimitMs)) {
        probe.abort();
        alreadyServed = true;
        return false;
    }
    QLocalServer::removeServer(name);
    return server.listen(name);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // The windows come and go with the transactions; the end is decided here.
    QApplication::setQuitOnLastWindowClosed(false);
    const QStringList args = QApplication::arguments();
    const QString service = QFileInfo(args.value(0)).fileName();
    const QString topic = args.value(1, QStringLiteral("Kommando"));
    QApplication::setApplicationName(service);

    const QString name =
        QStringFromPathText(ConversationServerName(PathTextFromQString(service), ToCp1252(topic)));
    QLocalServer server;
    bool alreadyServed = false;
    if (!Listen(server, name, alreadyServed)) {
        if (alreadyServed)
            return 0;
        std::fprintf(stderr, "%s: cannot serve %s: %s\n", qPrintable(service), qPrintable(name),
                     qPrintable(server.errorString()));
        return 1;
    }

    ReportService reports(&app);
    reports.pdfOutput = qEnvironmentVariable("TRANZOR_REPORT_PDF");
    bool served = false;
    const auto endWhenIdle = [&] {
        if (reports.OpenWindows() == 0)
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };
    QObject::connect(&reports, &ReportService::windowsClosed, &app, endWhenIdle);
    QTimer::singleShot(kIdleLimitMs, &app, [&] {
        if (!served)
            QCoreApplication::quit();
    });

    QObject::connect(&server, &QLocalServer::newConnection, &app, [&] {
        while (QLocalSocket* socket = server.nextPendingConnection()) {
            auto reader = std::make_shared<ConversationMessageReader>();
            const auto handle = [&, reader](const std::optional<std::string>& message) {
                if (!message)
                    return;
                served = true;
                reports.HandleTransaction(*message);
                endWhenIdle();
            };
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, reader, handle] {
                const QByteArray bytes = socket->readAll();
                reader->Append(std::string_view(bytes.constData(), bytes.size()));
                while (auto message = reader->Next())
                    handle(message);
            });
            QObject::connect(socket, &QLocalSocket::disconnected, socket, [socket, reader, handle] {
                const QByteArray bytes = socket->readAll();
                reader->Append(std::string_view(bytes.constData(), bytes.size()));
                while (auto message = reader->Next())
                    handle(message);
                handle(reader->Rest());
                socket->deleteLater();
            });
        }
    });
    return app.exec();
}
