// The memo of the translation editor and the names around a saved file: the
// small text rules kept apart from the window so they can be read at a glance.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QTextDocument;

// The lines of a section as the memo shows them, one entry per line.
QString MemoTextFromLines(const std::vector<std::string>& lines);
// The memo's lines (CP1252). Every line break the user can type ends a line,
// a line break at the very end too (an empty last line); an empty memo holds no
// line. Characters are taken as typed, a non-breaking space included, so a
// section shown and committed unchanged keeps its bytes.
std::vector<std::string> LinesFromMemo(const QTextDocument& document);

// True when `line` can head a language file as its language name: not blank,
// and not a header, which a load would take for a section.
bool IsLanguageNameLine(std::string_view line);
// The file's name without folder and without its last extension
// ("/x/ENG_TRANZOR.LNG" -> "ENG_TRANZOR").
std::string FileBaseName(std::string_view path);
// `path` with "." + `extension` appended when its name has no extension.
std::string WithDefaultExtension(std::string_view path, std::string_view extension);
