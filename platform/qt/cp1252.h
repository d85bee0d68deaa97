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
