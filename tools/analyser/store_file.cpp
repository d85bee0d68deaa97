#include "tools/analyser/analyser_model.h"

#include <fstream>
#include <sstream>

// Parses the store's line format, a one-letter tag followed by a blank and a value, into an
// AnalyserStore. C starts a customer, M adds a measurement to the last customer, and S sets the
// status override; empty lines and # lines are skipped.
bool ParseStoreText(std::string_view text, AnalyserStore& store, std::string& error)
{
    // The result is built aside and moved into `store` only at the end, so a failed parse leaves
    // the caller's store unchanged.
    AnalyserStore result;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        // A final line without '\n' is still read, and a trailing '\n' ends the loop without
        // producing an extra empty line.
        start = end + 1;
        // Empty lines and comment lines are counted too, so error numbers match the lines of the
        // file.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == '#')
            continue;
        const char tag = line.front();
        if (line.size() > 1 && line[1] != ' ') {
            error = "line " + std::to_string(lineNumber) + ": expected a blank after the tag";
            return false;
        }
        // A bare tag such as "C" gives an empty value, while "C x" gives "x".
        const std::string value(line.size() > 1 ? line.substr(2) : std::string_view());
        switch (tag) {
        case 'C':
            result.customers.push_back({value, {}});
            break;
        case 'M':
            if (result.customers.empty()) {
                error = "line " + std::to_string(lineNumber) + ": measurement before any customer";
                return false;
            }
            result.customers.back().measurements.push_back(value);
            break;
        case 'S':
            result.statusOverride = value;
            break;
        default:
            error = "line " + std::to_string(lineNumber) + ": unknown tag '" + std::string(1, tag) +
                    "' (expected C, M, S or #)";
            return false;
        }
    }
    store = std::move(result);
    return true;
}

bool LoadStoreFile(const std::string& path, AnalyserStore& store, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!ParseStoreText(text.str(), store, error)) {
        // An open failure already names the path; a parse error gets the path put in front of it
        // here.
        error = path + ": " + error;
        return false;
    }
    return true;
}
