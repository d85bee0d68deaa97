#include "platform/qt/shell_open.h"

#include "platform/qt/cp1252.h"

#include <QDir>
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

constexpr int kQueryLimitMs = 3000;

// The desktop names no program for the document's type. Without xdg-mime
// nobody can tell, and xdg-open is left to try.
bool NoProgramForType(const QString& file)
{
    const QString mime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (mime.isEmpty())
        return false;
    // Programs open themselves.
    if (QFileInfo(file).isExecutable() && !QFileInfo(file).isDir())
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

int OpenWithDesktop(const std::string& path)
{
    const QString file = QStringFromPathText(path);
    const QFileInfo info(file);
    if (path.empty())
        return kShellFileNotFound;
    if (!info.exists())
        return info.absoluteDir().exists() ? kShellFileNotFound : kShellPathNotFound;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty() || NoProgramForType(info.absoluteFilePath()))
        return kShellNoAssociation;
    // The viewer outlives this program; a path of any length is one argument.
    return QProcess::startDetached(opener, {info.absoluteFilePath()}) ? kShellOpened
                                                                      : kShellNoAssociation;
}
