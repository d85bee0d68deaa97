/*
 * Decides where the program keeps its own files and where it finds the files it ships with. Paths
 * arrive from the environment and the system in native spelling and are turned into CP1252 text,
 * then back to native form only when a system call needs it. ProgramDir and SharedFilesDir both
 * start from ExecutableDir. FindShippedFile searches the first of these before the second.
 */
#include "platform/program_dir.h"

#include "platform/file_io.h"
#include "platform/native_path.h"
#include "platform/system_calls.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The value of an environment variable as CP1252 text; empty when unset.
std::string EnvironmentText(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? TextFromNativePath(value) : std::string();
}

std::string WithTrailingSlash(std::string dir)
{
    // An empty value becomes "/", so an unset HOME gives "/.local/share/tranzor/".
    if (dir.empty() || dir.back() != '/')
        dir.push_back('/');
    return dir;
}

// $XDG_DATA_HOME/tranzor; a relative XDG_DATA_HOME is not a place the
// desktop's other programs would look, so it is ignored.
std::string UserDataFolder()
{
    const std::string dataHome = EnvironmentText("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is used; a relative one falls back to HOME.
    if (!dataHome.empty() && dataHome.front() == '/')
        return WithTrailingSlash(dataHome) + "tranzor/";
    return WithTrailingSlash(EnvironmentText("HOME")) + ".local/share/tranzor/";
}

} // namespace

std::string ExecutableDir()
{
    const std::string file = ExecutableFile();
    if (file.empty())
        return {};
    // The parent is taken from the native spelling returned by the system and only then converted
    // to text.
    return WithTrailingSlash(TextFromNativePath(fs::path(file).parent_path().string()));
}

std::string ProgramDirFor(std::string_view executableFolder)
{
    const std::string home = EnvironmentText("TRANZOR_HOME");
    if (!home.empty())
        return WithTrailingSlash(home);
    // MayWriteFolder asks for both write and search permission, which creating a file inside the
    // folder needs.
    if (!executableFolder.empty() && MayWriteFolder(NativePath(executableFolder)))
        return WithTrailingSlash(std::string(executableFolder));
    const std::string userFolder = UserDataFolder();
    // A folder that cannot be made shows later, when a file in it is written.
    CreateFolders(userFolder);
    return userFolder;
}

std::string ProgramDir()
{
    return ProgramDirFor(ExecutableDir());
}

std::string SharedFilesDirFor(std::string_view executableFolder)
{
    if (executableFolder.empty())
        return {};
    // ResolvePath matches each folder regardless of case. The ".." stays in the text until the
    // existence check below has passed.
    const std::string folder =
        ResolvePath(WithTrailingSlash(std::string(executableFolder)) + "../share/tranzor");
    if (PathKindOf(folder) != PathKind::Folder)
        return {};
    // Normalising the native spelling removes the "..", so "/opt/tranzor/bin/../share/tranzor"
    // becomes "/opt/tranzor/share/tranzor".
    const fs::path normal = fs::path(NativePath(folder)).lexically_normal();
    return WithTrailingSlash(TextFromNativePath(normal.string()));
}

std::string SharedFilesDir()
{
    return SharedFilesDirFor(ExecutableDir());
}

std::string FindFileInFolders(std::string_view name, const std::vector<std::string>& folders)
{
    if (name.empty())
        return {};
    for (const std::string& folder : folders) {
        // An empty folder would become "/" after the slash is added and so search the root; it is
        // skipped instead.
        if (folder.empty())
            continue;
        const std::string path = ResolvePath(WithTrailingSlash(folder) + std::string(name));
        // FileExists accepts only a regular file, so a folder with the wanted name is passed over.
        if (FileExists(path))
            return path;
    }
    return {};
}

std::string FindShippedFile(std::string_view name)
{
    // An empty SharedFilesDir, meaning no installed folder, is skipped by the empty-folder check.
    return FindFileInFolders(name, {ProgramDir(), SharedFilesDir()});
}
