// CP1252 <-> QString at the widget boundary, over the one code table in
// text/cp1252.h: bytes 0x80-0x9F are not Latin-1 (0x80 is the euro sign), and
// the five bytes undefined in CP1252 map to the C1 control characters of the
// same value so that no byte is lost on a round trip.
#pragma once

#include <QString>
#include <string>
#include <string_view>

QString FromCp1252(std::string_view bytes);
// Characters without a CP1252 byte become '?'.
std::string ToCp1252(const QString& text);

// The same for PATHS (a file chosen in a dialog, a command-line argument, a
// folder shown as a dialog's start): a character without a CP1252 byte becomes
// the escape of path text (platform/native_path.h) instead of '?', so the path
// names the same file. A byte that is not UTF-8 has no character; in the
// QString it is the lone surrogate U+DC80-U+DCFF of the same low byte (as
// Python's surrogateescape does it), so a field set from a path gives the
// path back unchanged. Any other lone surrogate is '?'.
std::string PathTextFromQString(const QString& path);
QString QStringFromPathText(std::string_view path);
