/*
 * Finds the language files a user can pick: the .lng files of the program folder, then those of
 * the shared folder whose names, ignoring case, the program folder lacks. Each readable, non-empty
 * file gives its first line as the display name. Its file name goes into state.languageFileNames
 * at the same index, up to kMaxLanguageFiles entries.
 */
#include "lang/language_listing.h"

#include "platform/file_io.h"
#include "text/text_helpers.h"

#include <algorithm>

namespace {

bool IsLanguageFileName(std::string_view name)
{
    // The suffix is compared without regard to case, so ".lng" and ".Lng" match too.
    constexpr std::string_view kExtension = ".LNG";
    return name.size() >= kExtension.size() &&
           EqualIgnoringAsciiCase(name.substr(name.size() - kExtension.size()), kExtension);
}

// The folder's language files in name order, letter case aside: the order a
// Windows folder lists them in, the same on every machine.
std::vector<std::string> LanguageFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    for (std::string& name : ListFiles(folder)) {
        if (IsLanguageFileName(name))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string upperA = UpperAsciiLetters(a);
        const std::string upperB = UpperAsciiLetters(b);
        // Names that differ only in case are ordered by their bytes, so the result never depends
        // on the order ListFiles returns.
        return upperA != upperB ? upperA < upperB : a < b;
    });
    return names;
}

std::string WithSeparator(std::string folder)
{
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

} // namespace

std::vector<std::string> ListLanguageFiles(LanguageState& state)
{
    struct Found {
        std::string folder;
        std::string name;
    };
    std::vector<Found> candidates;
    const std::string ownFolder = WithSeparator(state.programDir);
    const std::vector<std::string> own = LanguageFilesIn(state.programDir);
    for (const std::string& name : own)
        candidates.push_back({ownFolder, name});
    const std::string sharedFolder = WithSeparator(state.sharedFilesDir);
    // The folders are compared as text after the separator is added, so "dir" and "dir/" count as
    // the same folder.
    if (!state.sharedFilesDir.empty() && sharedFolder != ownFolder) {
        for (const std::string& name : LanguageFilesIn(state.sharedFilesDir)) {
            const bool overridden = std::any_of(own.begin(), own.end(), [&](const std::string& o) {
                return EqualIgnoringAsciiCase(o, name);
            });
            if (!overridden)
                candidates.push_back({sharedFolder, name});
        }
    }

    std::vector<std::string> languageNames;
    state.languageFileNames.clear();
    for (const Found& found : candidates) {
        // Only files actually read count towards the limit, not candidates skipped because they
        // failed to read or were empty.
        if (static_cast<int>(languageNames.size()) >= kMaxLanguageFiles)
            break;
        std::string bytes;
        if (!ReadFileBytes(found.folder + found.name, bytes))
            continue;
        if (bytes.empty())
            continue; // no line, no language
        // The display name runs to the first CR or LF; a file with neither gives its whole
        // content.
        languageNames.push_back(bytes.substr(0, bytes.find_first_of("\r\n")));
        state.languageFileNames.push_back(found.name.substr(0, kMaxLanguageFileNameLength));
    }
    return languageNames;
}
