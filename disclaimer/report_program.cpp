/*
 * Looks up the report program by its service name, first in given folders and then on the PATH,
 * and starts it detached with the topic as its one argument; StartReportProgram searches the
 * executable's folder, then the installation's bin folder.
 */
#include "disclaimer/report_program.h"

#include "platform/program_dir.h"
#include "platform/qt/cp1252.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>

namespace {

bool MayRun(const std::string& path)
{
    const QFileInfo file(QStringFromPathText(path));
    return file.isFile() && file.isExecutable();
}

} // namespace

std::string InstalledProgramsFolder(std::string_view sharedFilesDir)
{
    if (sharedFilesDir.empty())
        return {};
    std::string folder(sharedFilesDir);
    // The slash lets "../../bin" climb two levels whether or not the folder ended in one:
    // "<prefix>/share/tranzor" gives "<prefix>/bin/".
    if (folder.back() != '/')
        folder.push_back('/');
    const std::filesystem::path bin =
        std::filesystem::path(folder + "../../bin").lexically_normal();
    return bin.string() + "/";
}

std::string FindReportProgramIn(std::string_view service, const std::vector<std::string>& folders)
{
    if (service.empty())
        return {};
    for (const std::string& folder : folders) {
        const std::string found = FindFileInFolders(service, {folder});
        // A match the user may not run is passed over, and the next folder is tried.
        if (!found.empty() && MayRun(found))
            return found;
    }
    const QString name = FromCp1252(service);
    // The PATH is searched with the name as given, then in lower case, so "Pfmads" also finds
    // "pfmads".
    for (const QString& candidate : {name, name.toLower()}) {
        const QString found = QStandardPaths::findExecutable(candidate);
        if (!found.isEmpty())
            return PathTextFromQString(found);
    }
    return {};
}

bool StartReportProgram(const std::string& service, const std::string& topic)
{
    return StartReportProgramIn(service, topic,
                                {ExecutableDir(), InstalledProgramsFolder(SharedFilesDir())});
}

bool StartReportProgramIn(const std::string& service, const std::string& topic,
                          const std::vector<std::string>& folders)
{
    const std::string program = FindReportProgramIn(service, folders);
    if (program.empty())
        return false;
    return QProcess::startDetached(QStringFromPathText(program), {FromCp1252(topic)});
}
