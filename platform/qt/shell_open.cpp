#include "platform/qt/shell_open.h"

#include "platform/qt/cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

#include <utility>

namespace {

ShellOpener& InstalledOpener()
{
    static ShellOpener opener;
    return opener;
}

// xdg-mime is a small script that answers at once; one that hangs must not
// hold the window for long.
constexpr int kQueryLimitMs = 3000;

// The desktop names no program for the document's type. Without xdg-mime, or
// when it cannot tell, xdg-open is left to try.
bool NoProgramForType(const QString& file)
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty())
        return false;
    const QString type = QMimeDatabase().mimeTypeForFile(file).name();
    QProcess query;
    query.start(mime, {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(kQueryLimitMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
           query.readAllStandardOutput().trimmed().isEmpty();
}

// A program file the user may run; a document that merely carries the run
// bit (as every file on some mounted Windows drives does) is none.
bool IsProgram(const QFileInfo& info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    for (const char* kind : {"application/x-executable", "application/x-pie-executable",
                             "application/x-sharedlib", "application/x-shellscript"})
        if (type.inherits(QLatin1String(kind)))
            return true;
    return false;
}

std::string Native(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

QString FromNative(const std::string& path)
{
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

} // namespace

ShellOpener SetShellOpener(ShellOpener opener)
{
    return std::exchange(InstalledOpener(), std::move(opener));
}

int ShellOpen(const std::string& path)
{
    if (const ShellOpener& opener = InstalledOpener())
        return opener(path);
    return OpenWithDesktop(path);
}

bool LaunchDetached(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list.push_back(FromNative(argument));
    return QProcess::startDetached(FromNative(program), list);
}

int OpenWithDesktop(const std::string& path, const ProgramLauncher& launch)
{
    if (path.empty())
        return kShellFileNotFound;
    const QFileInfo info(QStringFromPathText(path));
    if (!info.exists())
        return info.absoluteDir().exists() ? kShellFileNotFound : kShellPathNotFound;
    const std::string file = Native(info.absoluteFilePath());
    if (IsProgram(info))
        return launch(file, {}) ? kShellOpened : kShellNoAssociation;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || NoProgramForType(info.absoluteFilePath()))
        return kShellNoAssociation;
    return launch(Native(opener), {file}) ? kShellOpened : kShellNoAssociation;
}
