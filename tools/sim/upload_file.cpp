/*
 * Keeps the --upload-file in step with the upload. WriteUploadFile writes each line with CR LF to
 * PATH.tmp and renames it over PATH, so a reader sees either the old or the new complete file.
 * RemoveUploadFile clears it at start-up, where a missing file counts as success.
 */
#include "tools/sim/upload_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

bool WriteUploadFile(const std::string& path, const std::vector<std::string>& lines,
                     std::string& error)
{
    const std::string temp = path + ".tmp";
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = temp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = true;
    for (const std::string& line : lines)
        ok = ok && std::fwrite(line.data(), 1, line.size(), f) == line.size() &&
             std::fwrite("\r\n", 1, 2, f) == 2;
    // errno is saved before fclose, which may overwrite it, so a write failure reports its own
    // cause.
    const int writeErrno = errno;
    if (std::fclose(f) != 0 || !ok) {
        error = temp + ": " + std::strerror(ok ? errno : writeErrno);
        std::remove(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool RemoveUploadFile(const std::string& path, std::string& error)
{
    // unlink, not remove: a folder given by mistake is never taken away.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT)
        return true;
    error = path + ": " + std::strerror(errno);
    return false;
}
