#include "platform/qt/single_instance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cstdlib>
#include <memory>

#include "platform/locale_value.h"
#include "platform/qt/message_box.h"
#include "platform/system_calls.h"

namespace {

// The lock file sits in the user's session folder, which is per user and per
// session like the named mutex it stands for. The shared temp folder needs the
// user id in the name, or one user's copy would refuse every other user.
QString LockFilePath()
{
    // Without an application object the kernel still knows the program file.
    const QString programFile =
        QCoreApplication::instance() != nullptr
            ? QCoreApplication::applicationFilePath()
            : QFile::decodeName(QByteArray::fromStdString(ExecutableFile()));
    const QString programName = QFileInfo(programFile).fileName();
    const char* runtimeDir = std::getenv("XDG_RUNTIME_DIR");
    if (runtimeDir != nullptr && *runtimeDir != '\0' && QFileInfo(runtimeDir).isDir()) {
        return QDir(QString::fromLocal8Bit(runtimeDir)).filePath(programName + ".lock");
    }
    return QDir(QDir::tempPath()).filePath(programName + "-" + QString::number(UserId()) + ".lock");
}

} // namespace

bool EnforceSingleInstance()
{
    // Held until the process ends; the kernel drops the file lock of a copy
    // that dies, and QLockFile then removes the file as stale.
    static std::unique_ptr<QLockFile> lock;
    if (lock)
        return true;

    auto candidate = std::make_unique<QLockFile>(LockFilePath());
    // Age alone never makes a lock stale: a copy may run for days. Only a
    // holder that is no longer alive (and so no longer holds the file lock)
    // lets the next start take over.
    candidate->setStaleLockTime(0);
    if (candidate->tryLock(0)) {
        lock = std::move(candidate);
        return true;
    }
    if (candidate->error() != QLockFile::LockFailedError) {
        // No lock file can be made (folder missing or read-only): the guard
        // is a convenience and must not keep the program from starting.
        return true;
    }
    ShowPlain(SecondInstanceMessage(LocaleValueFromEnvironment()));
    return false;
}
