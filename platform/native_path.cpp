/*
 * Both path conversions hand off to the CP1252 module's path-text routines; HasTextSpelling checks
 * a native path by a round trip.
 */
#include "platform/native_path.h"

#include "text/cp1252.h"

std::string NativePath(std::string_view text)
{
    return PathTextToUtf8(text);
}

std::string TextFromNativePath(std::string_view native)
{
    return Utf8ToPathText(native);
}

bool HasTextSpelling(std::string_view native)
{
    return NativePath(TextFromNativePath(native)) == native;
}
