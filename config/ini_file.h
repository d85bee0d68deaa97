// A Windows-style private-profile (INI) file held in memory, read and
// written the way the settings of this program have always been kept, with
// every byte that is not touched by a write left exactly as it was.
//
// Reading:
// - A line (ended by LF or CR LF; a lone CR is text, except at the very
//   end of the file) whose first
//   non-blank character is '[' starts a section; its name runs up to the
//   first ']' (or the end of the line) with blanks and tabs trimmed.
// - Inside a section, a line holding '=' is a key line: the key is the text
//   before the first '=', the value the text after it, both with blanks and
//   tabs trimmed; a value enclosed in a matching pair of '"' or '\'' loses
//   that pair (so `Diagnose=" Diagf "` reads " Diagf "). Lines beginning
//   with ';' and lines without '=' are kept but never read.
// - Section and key names are compared without regard to ASCII letter case.
//   When a name occurs more than once, the first occurrence in the file
//   counts (sections of the same name are searched in file order).
// - Integers are optional blanks, an optional sign and decimal digits, then
//   optional blanks: " 7" reads 7, "12abc", "", "0x10" and values outside
//   the int range read as the default. A boolean is an integer read with
//   default 1 or 0; any non-zero value is true ("yes" reads as the default).
//
// Writing a key replaces the value of its first occurrence in place (the
// text up to the '=' and the blanks after it are kept); a key not yet
// present is added after the last key line of the section's first
// occurrence (so before trailing comments, blank lines and the next
// section); a missing section is created at the end of the file, after a
// blank line. Added lines
// end like the file's first line (LF or CR LF); a file without any line end
// gets CR LF. A value is cut at its first CR or LF so that it can never add
// lines, and is quoted when it would otherwise not read back unchanged
// (blanks at its ends, or enclosed in a pair of quotes).
#pragma once

#include <string>
#include <string_view>
#include <vector>

class IniFile {
public:
    // An empty document bound to no file.
    IniFile() = default;

    // Reads the file at `path` (resolved without regard to case). A missing
    // file gives an empty document that Save() creates. A file that exists
    // but cannot be read also reads empty, but Save() then refuses to replace
    // it, so unreadable settings are never overwritten with a fragment.
    static IniFile Load(std::string_view path);
    // A document parsed from `bytes`, to be saved at `path` (may be empty).
    static IniFile FromBytes(std::string_view bytes, std::string_view path = {});

    // The file exists but could not be read (Load() only).
    bool Unreadable() const { return unreadable_; }
    // The full (absolute, case-resolved) name of the file, as shown in errors.
    const std::string& FileName() const { return fileName_; }
    // The whole document as it would be written.
    std::string Bytes() const;

    bool HasKey(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view def) const;
    int ReadInteger(std::string_view section, std::string_view key, int def) const;
    bool ReadBool(std::string_view section, std::string_view key, bool def) const;
    // Key/value pairs of the section (all occurrences of its name, in file
    // order, duplicates included), values read as ReadString does.
    std::vector<std::pair<std::string, std::string>> ReadSection(std::string_view section) const;

    // `section` and `key` are names without '=', '[', ']' or line breaks
    // (the program's own constants).
    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Writes the document whole to FileName() through a temporary file that
    // is renamed into place: on any failure the old file stays as it was.
    // Throws ConfigWriteError on failure.
    void Save() const;

private:
    struct Line {
        std::string text; // without its line end
        std::string end;  // "\r\n", "\n" or "" (last line without one)
    };
    static bool SectionName(std::string_view text, std::string_view& name);
    static bool KeyLine(std::string_view text, std::string_view& key, std::string_view& value);
    // Index of the first key line for section/key, or npos.
    size_t FindKey(std::string_view section, std::string_view key) const;
    std::string LineEnd() const;

    std::vector<Line> lines_;
    std::string fileName_;
    bool unreadable_ = false;
};
