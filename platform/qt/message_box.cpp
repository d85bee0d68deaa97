#include "platform/qt/message_box.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringEncoder>
#include <cstdio>
#include <utility>

#include "platform/qt/cp1252.h"
#include "platform/system_calls.h"

namespace {

MessageAnswerer& InstalledAnswerer()
{
    static MessageAnswerer answerer;
    return answerer;
}

// No person at a screen: the offscreen platform, or no widget application.
bool NobodyToClick()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr)
        return true;
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

const char* KindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Info:
        return "Info";
    case MessageKind::Error:
        return "Error";
    case MessageKind::Question:
        return "Question";
    case MessageKind::Plain:
        return "Message";
    }
    return "Message";
}

// The terminal's encoding: Latin-1 for the old 8-bit locales, UTF-8 otherwise
// (also when the locale is unknown to the C library).
QByteArray ToTerminalEncoding(const QString& text)
{
    const std::string name = LocaleCodeset();
    const QString codeset = QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
    if (codeset.compare(QLatin1String("ISO-8859-1"), Qt::CaseInsensitive) == 0 ||
        codeset.compare(QLatin1String("ISO-8859-15"), Qt::CaseInsensitive) == 0) {
        QStringEncoder latin1(QStringConverter::Latin1);
        return latin1(text);
    }
    return text.toUtf8();
}

// One box as one line: the about box separates its lines by CR alone, the
// others may use CR LF or LF.
QString OneLine(const QString& text)
{
    QString line = text;
    line.replace(QLatin1String("\r\n"), QLatin1String(" | "));
    line.replace(QLatin1Char('\r'), QLatin1String(" | "));
    line.replace(QLatin1Char('\n'), QLatin1String(" | "));
    return line;
}

void WriteToStandardError(MessageKind kind, const std::string& text)
{
    const QByteArray line =
        QByteArray(KindName(kind)) + ": " + ToTerminalEncoding(OneLine(FromCp1252(text))) + "\n";
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

// The about box separates its lines by CR alone, which a dialog label would
// not break on.
QString DialogText(const std::string& text)
{
    QString body = FromCp1252(text);
    body.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    body.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return body;
}

bool ShowModal(MessageKind kind, const std::string& text)
{
    const QString caption = QStringLiteral("Tranzor");
    const QString body = DialogText(text);
    switch (kind) {
    case MessageKind::Info:
        QMessageBox::information(nullptr, caption, body);
        return false;
    case MessageKind::Error:
        QMessageBox::critical(nullptr, caption, body);
        return false;
    case MessageKind::Question:
        return QMessageBox::question(nullptr, caption, body, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::Yes) == QMessageBox::Yes;
    case MessageKind::Plain: {
        QMessageBox box(QMessageBox::NoIcon, caption, body, QMessageBox::Ok);
        box.exec();
        return false;
    }
    }
    return false;
}

bool Show(MessageKind kind, const std::string& text)
{
    if (const MessageAnswerer& answerer = InstalledAnswerer())
        return answerer(kind, text);
    if (NobodyToClick()) {
        WriteToStandardError(kind, text);
        // The default button: OK, and Yes for a Yes/No box.
        return kind == MessageKind::Question;
    }
    return ShowModal(kind, text);
}

} // namespace

MessageAnswerer SetMessageAnswerer(MessageAnswerer answerer)
{
    return std::exchange(InstalledAnswerer(), std::move(answerer));
}

void ShowInfo(const std::string& text)
{
    Show(MessageKind::Info, text);
}
void ShowError(const std::string& text)
{
    Show(MessageKind::Error, text);
}
bool AskYesNo(const std::string& text)
{
    return Show(MessageKind::Question, text);
}
void ShowPlain(const std::string& text)
{
    Show(MessageKind::Plain, text);
}

bool NobodyAtTheScreen()
{
    return NobodyToClick();
}

void WriteStatusToStandardError(const std::string& text)
{
    const QByteArray line = "Status: " + ToTerminalEncoding(OneLine(FromCp1252(text))) + "\n";
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}
