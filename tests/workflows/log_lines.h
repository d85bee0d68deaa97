// Log and status lines with their time stamps replaced by "@", so that runs
// compare whatever virtual time they took.
#pragma once

#include "platform/file_io.h"

#include <regex>
#include <string>
#include <vector>

inline std::string Marked(const std::string& line)
{
    static const std::regex stamp("^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]( .*)$");
    std::smatch m;
    return std::regex_match(line, m, stamp) ? "@" + m[1].str() : line;
}

inline std::vector<std::string> Marked(const std::vector<std::string>& lines)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        out.push_back(Marked(line));
    return out;
}

// The lines of a CR LF file; every line must end with CR LF.
inline std::vector<std::string> FileLines(const std::string& path, bool* wellFormed = nullptr)
{
    std::string bytes;
    std::vector<std::string> lines;
    bool ok = ReadFileBytes(path, bytes);
    std::size_t start = 0;
    while (ok && start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ok = false;
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    if (wellFormed)
        *wellFormed = ok;
    return lines;
}

inline std::string FileText(const std::string& path)
{
    std::string bytes;
    return ReadFileBytes(path, bytes) ? bytes : std::string("<missing>");
}
