#include "platform/qt/program_dir.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cstdlib>

namespace {

// Without an application object (tools, early start-up) the kernel still
// knows where the program file is.
QString ExecutableFolder()
{
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

} // namespace

std::string ProgramDir()
{
    std::string dir;
    const char* home = std::getenv("TRANZOR_HOME");
    if (home != nullptr && *home != '\0') {
        dir = home;
    } else {
        dir = QFile::encodeName(ExecutableFolder()).toStdString();
    }
    if (dir.empty() || dir.back() != '/')
        dir.push_back('/');
    return dir;
}
