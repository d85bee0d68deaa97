#include "app/message_lists.h"

#include "tranzor_version.h"

#include <cstdio>
#include <iterator>

std::string AboutText()
{
    // From the version of project() in CMakeLists.txt: 1.4.8 reads
    // "Version. 1.4,008 w24" (major.minor, a comma, the patch number in three
    // digits).
    char version[48];
    std::snprintf(version, sizeof version, "Version. %d.%d,%03d w24", TRANZOR_VERSION_MAJOR,
                  TRANZOR_VERSION_MINOR, TRANZOR_VERSION_PATCH);
    const char* lines[] = {
        "",
        "Service-Programm",
        "Tranzor",
        "",
        "-> csv Datei erstellen",
        "+ ZIV Protokoll 2000   ",
        "",
        version,
    };
    std::string text = lines[0];
    for (size_t i = 1; i < std::size(lines); ++i)
        text += std::string("\r") + lines[i];
    return text;
}
