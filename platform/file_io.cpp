#include "platform/file_io.h"

#include "platform/native_path.h"
#include "platform/system_calls.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// CP1252 upper case as Windows file names fold it: a-z, the accented letters
// 0xE0-0xFE (not the division sign 0xF7), and the four letters of 0x80-0x9F
// that have a case partner. The sharp s has no upper case of its own.
unsigned char FoldCase(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: // s caron
    case 0x9C: // oe
    case 0x9E: // z caron
        return static_cast<unsigned char>(c - 0x10);
    case 0xFF: // y diaeresis
        return 0x9F;
    default:
        return c;
    }
}

bool EqualNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(static_cast<unsigned char>(a[i])) !=
            FoldCase(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// A path in both spellings.
struct Resolved {
    std::string text;   // CP1252, for the program
    std::string native; // for the system
};

// The entry of `dir` whose name equals `name` (CP1252) ignoring case; an exact
// match first. A name found in no case comes back as given.
Resolved FindEntry(const fs::path& dir, const std::string& name)
{
    Resolved entry{name, NativePath(name)};
    std::error_code ec;
    // symlink_status: a dangling link is an entry of exactly that name too.
    if (fs::exists(fs::symlink_status(dir / entry.native, ec)))
        return entry;
    bool found = false;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string native = it->path().filename().string();
        const std::string text = TextFromNativePath(native);
        if (EqualNoCase(text, name) && (!found || text < entry.text)) {
            entry = {text, native}; // deterministic choice among case variants
            found = true;
        }
    }
    return entry;
}

Resolved Resolve(std::string_view path)
{
    std::string text(path);
#ifndef _WIN32
    std::replace(text.begin(), text.end(), '\\', '/');
#endif
    if (text.empty())
        return {};

    const bool absolute = text.front() == '/';
    Resolved result;
    if (absolute) {
        // push_back, not assignment: g++ 12 at -O3 warns falsely (-Wrestrict)
        // about assigning a literal here.
        result.text.push_back('/');
        result.native.push_back('/');
    }
    fs::path current = absolute ? fs::path("/") : fs::path();
    bool first = true;
    std::size_t start = absolute ? 1 : 0;
    while (start <= text.size()) {
        std::size_t slash = text.find('/', start);
        if (slash == std::string::npos)
            slash = text.size();
        const std::string part = text.substr(start, slash - start);
        start = slash + 1;

        Resolved resolved{part, NativePath(part)};
        if (!part.empty() && part != "." && part != "..")
            resolved = FindEntry(current.empty() ? fs::path(".") : current, part);
        if (!first) {
            result.text += '/';
            result.native += '/';
        }
        result.text += resolved.text;
        result.native += resolved.native;
        current /= resolved.native;
        first = false;
    }
    return result;
}

// The temporary file of a write is named after its target, the writing
// process and a counter of that process's writes:
// "VOM.DAT" + ".tranzor-" + pid + "-" + counter + ".tmp".
constexpr std::string_view kTempTag = ".tranzor-";
constexpr std::string_view kTempEnd = ".tmp";

std::string TempSuffix(long processId, unsigned counter)
{
    std::string suffix(kTempTag);
    suffix += std::to_string(processId);
    suffix += '-';
    suffix += std::to_string(counter);
    suffix += kTempEnd;
    return suffix;
}

bool IsNumber(std::string_view digits)
{
    return !digits.empty() && digits.size() <= 18 &&
           std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The id of the process that wrote `name` as a temporary file of the target
// named `targetName` (both file names without folder); none when `name` is
// not such a file.
std::optional<long> TempFileWriter(std::string_view name, std::string_view targetName)
{
    if (!name.starts_with(targetName))
        return std::nullopt;
    name.remove_prefix(targetName.size());
    if (!name.starts_with(kTempTag) || !name.ends_with(kTempEnd) ||
        name.size() < kTempTag.size() + kTempEnd.size())
        return std::nullopt;
    name.remove_prefix(kTempTag.size());
    name.remove_suffix(kTempEnd.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || !IsNumber(name.substr(0, dash)) ||
        !IsNumber(name.substr(dash + 1)))
        return std::nullopt;
    long processId = 0;
    std::from_chars(name.data(), name.data() + dash, processId);
    return processId;
}

// Removes the temporary files of `targetNative` that a write killed before
// its end has left: those whose writing process no longer runs. Temporary
// files of a running process (this one included) and those of other targets
// are never touched. Whatever cannot be removed stays, silently.
void RemoveTempFilesOfEndedWrites(const std::string& targetNative)
{
    const fs::path target(targetNative);
    const std::string targetName = target.filename().string();
    if (targetName.empty() || targetName == "." || targetName == "..")
        return;
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::vector<fs::path> leftovers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<long> writer =
            TempFileWriter(it->path().filename().string(), targetName);
        std::error_code typeError;
        if (writer && !ProcessMayBeRunning(*writer) &&
            it->symlink_status(typeError).type() == fs::file_type::regular)
            leftovers.push_back(it->path());
    }
    for (const fs::path& leftover : leftovers) {
        std::error_code ignored;
        fs::remove(leftover, ignored);
    }
}

} // namespace

std::string ResolvePath(std::string_view path)
{
    return Resolve(path).text;
}

bool ReadFileBytes(std::string_view path, std::string& bytes)
{
    const std::string native = Resolve(path).native;
    std::error_code ec;
    if (fs::is_directory(native, ec))
        return false; // reading a folder as a stream fails with an exception
    std::ifstream in(native, std::ios::binary);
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
    return PathKindOf(path) == PathKind::File;
}

PathKind PathKindOf(std::string_view path)
{
    std::error_code ec;
    const fs::file_status status = fs::status(Resolve(path).native, ec);
    switch (status.type()) {
    case fs::file_type::not_found:
        return PathKind::None;
    case fs::file_type::regular:
        return PathKind::File;
    case fs::file_type::directory:
        return PathKind::Folder;
    case fs::file_type::none:
    case fs::file_type::unknown:
        return PathKind::Unknown;
    default:
        return PathKind::Other;
    }
}

bool CreateFolders(std::string_view path)
{
    const std::string native = Resolve(path).native;
    std::error_code ec;
    fs::create_directories(native, ec);
    return fs::is_directory(native, ec);
}

std::vector<std::string> ListFiles(std::string_view folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    const std::string native = Resolve(folder).native;
    for (fs::directory_iterator it(native.empty() ? "." : native, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        names.push_back(TextFromNativePath(it->path().filename().string()));
    }
    return names;
}

std::string AbsolutePath(std::string_view path)
{
    std::string text(path);
#ifndef _WIN32
    std::replace(text.begin(), text.end(), '\\', '/');
#endif
    std::error_code ec;
    const fs::path full = fs::absolute(fs::path(NativePath(text)), ec);
    if (ec)
        return text;
    return TextFromNativePath(full.lexically_normal().string());
}

bool WriteFileAtomically(std::string_view path, std::string_view bytes, std::string* error)
{
    static std::atomic<unsigned> counter{0};
    Resolved target = Resolve(path);
    std::error_code linkError;
    if (fs::is_symlink(target.native, linkError)) {
        // Replace the file the link points to, not the link itself.
        const fs::path real = fs::canonical(target.native, linkError);
        if (!linkError) {
            target.native = real.string();
            target.text = TextFromNativePath(target.native);
        }
    }
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };

    // What an earlier write of this target left when its process was killed
    // goes now; it would otherwise stay for ever.
    RemoveTempFilesOfEndedWrites(target.native);

    // The process id keeps two copies of the program apart, the counter two
    // writes of one; a name taken all the same is stepped over.
    std::string tempText;
    std::string tempNative;
    std::string why;
    NewFileResult written = NewFileResult::NameTaken;
    for (int attempt = 0; attempt < 16 && written == NewFileResult::NameTaken; ++attempt) {
        const std::string suffix = TempSuffix(ProcessId(), counter++);
        tempText = target.text + suffix;
        tempNative = target.native + suffix;
        written = WriteNewFileDurably(tempNative, bytes, why);
    }
    if (written != NewFileResult::Written)
        return fail(tempText + ": " + why);

    std::error_code ec;
    // Keep the permissions of the file being replaced.
    const fs::file_status oldStatus = fs::status(target.native, ec);
    if (!ec && fs::exists(oldStatus))
        fs::permissions(tempNative, oldStatus.permissions(), fs::perm_options::replace, ec);
    ec.clear();
    fs::rename(tempNative, target.native, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(tempNative, ignored);
        return fail("cannot replace " + target.text + ": " + SystemErrorText(ec.value()));
    }
    return true;
}
