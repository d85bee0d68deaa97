#include "platform/file_io.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]);
        unsigned char y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z')
            x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z')
            y = static_cast<unsigned char>(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

// The entry of `dir` whose name equals `name` ignoring case; exact match first.
std::string FindEntry(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return name;
    std::string found;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name)) {
            if (found.empty() || entry < found)
                found = entry; // deterministic choice among case variants
        }
    }
    return found.empty() ? name : found;
}

} // namespace

std::string ResolvePath(std::string_view path)
{
    std::string text(path);
#ifndef _WIN32
    std::replace(text.begin(), text.end(), '\\', '/');
#endif
    if (text.empty())
        return text;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t slash = text.find('/', start);
        if (slash == std::string::npos)
            slash = text.size();
        parts.push_back(text.substr(start, slash - start));
        start = slash + 1;
    }

    const bool absolute = text.front() == '/';
    fs::path current = absolute ? fs::path("/") : fs::path();
    std::string result = absolute ? "/" : "";
    bool first = true;
    for (size_t i = absolute ? 1 : 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        std::string resolved = part;
        if (!part.empty() && part != "." && part != "..") {
            fs::path dir = current.empty() ? fs::path(".") : current;
            resolved = FindEntry(dir, part);
        }
        if (!first)
            result += '/';
        result += resolved;
        current /= resolved;
        first = false;
    }
    return result;
}

bool ReadFileBytes(std::string_view path, std::string& bytes)
{
    const std::string resolved = ResolvePath(path);
    std::error_code ec;
    if (fs::is_directory(resolved, ec))
        return false; // reading a folder as a stream fails with an exception
    std::ifstream in(resolved, std::ios::binary);
    if (!in)
        return false;
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return false;
    bytes = std::move(data);
    return true;
}

bool FileExists(std::string_view path)
{
    std::error_code ec;
    return fs::is_regular_file(ResolvePath(path), ec);
}

bool WriteFileAtomically(std::string_view path, std::string_view bytes, std::string* error)
{
    static std::atomic<unsigned> counter{0};
    std::string target = ResolvePath(path);
    std::error_code linkError;
    if (fs::is_symlink(target, linkError)) {
        // Replace the file the link points to, not the link itself.
        fs::path real = fs::canonical(target, linkError);
        if (!linkError)
            target = real.string();
    }
    std::string temp = target + ".tmp" + std::to_string(counter++);
#ifndef _WIN32
    temp += '-';
    temp += std::to_string(static_cast<long>(getpid()));
#endif
    auto fail = [&](const std::string& why) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        if (error)
            *error = why;
        return false;
    };

    std::FILE* file = std::fopen(temp.c_str(), "wb");
    if (!file)
        return fail("cannot create " + temp);
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (std::fflush(file) == 0) && ok;
#ifndef _WIN32
    ok = ok && fsync(fileno(file)) == 0;
#endif
    ok = (std::fclose(file) == 0) && ok;
    if (!ok)
        return fail("cannot write " + target);

    std::error_code ec;
    // Keep the permissions of the file being replaced.
    fs::file_status oldStatus = fs::status(target, ec);
    if (!ec && fs::exists(oldStatus))
        fs::permissions(temp, oldStatus.permissions(), fs::perm_options::replace, ec);
    ec.clear();
    fs::rename(temp, target, ec);
    if (ec)
        return fail("cannot replace " + target + ": " + ec.message());
    return true;
}
