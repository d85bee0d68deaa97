// The report program: serves the conversation "<service> <topic>" (service =
// the name it was started under, "Pfmads" or "Pfmpdx"; topic = its argument,
// "Kommando" when none is given) on a local socket, and renders the layouts
// that the transactions name (see README.md). It ends when its last window
// and connection have closed after a transaction, or when nothing came within
// a minute of its start.
#include "platform/local_conversation.h"
#include "platform/qt/cp1252.h"
#include "tools/report/conversation_server.h"
#include "tools/report/report_service.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kIdleLimitMs = 60000;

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

    const std::string name = ConversationServerName(PathTextFromQString(service), ToCp1252(topic));
    ReportConversationServer server;
    switch (server.Listen(name)) {
    case ReportConversationServer::ListenResult::Listening:
        break;
    case ReportConversationServer::ListenResult::AlreadyServed:
        return 0;
    case ReportConversationServer::ListenResult::Failed:
        std::fprintf(stderr, "%s: cannot serve %s: %s\n", qPrintable(service),
                     QStringFromPathText(name).toLocal8Bit().constData(),
                     server.ErrorText().toLocal8Bit().constData());
        return 1;
    }

    ReportService reports(&app);
    reports.pdfOutput = qEnvironmentVariable("TRANZOR_REPORT_PDF");
    bool served = false;
    const auto endWhenIdle = [&] {
        if (served && reports.OpenWindows() == 0 && server.OpenConnections() == 0)
            QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };
    QObject::connect(&reports, &ReportService::windowsClosed, &app, endWhenIdle);
    QObject::connect(&server, &ReportConversationServer::connectionsClosed, &app, endWhenIdle);
    QObject::connect(&server, &ReportConversationServer::messageReceived, &app,
                     [&](const std::string& message) {
                         served = true;
                         reports.HandleTransaction(message);
                     });
    QTimer::singleShot(kIdleLimitMs, &app, [&] {
        if (!served)
            QCoreApplication::quit();
    });
    return app.exec();
}
