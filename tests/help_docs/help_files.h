// The two manuals: where the sources are and where a build ships them.
#pragma once

#include "platform/program_dir.h"

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

struct Manual {
    const char* page;   // "Tranzor.htm"
    const char* pdf;    // "Tranzor.pdf"
    const char* prefix; // its pictures: "images/de_..."
};

// Test output names the manual, not its bytes.
inline void PrintTo(const Manual& manual, std::ostream* out)
{
    *out << manual.page;
}

inline const Manual kGermanManual{"Tranzor.htm", "Tranzor.pdf", "images/de_"};
inline const Manual kEnglishManual{"Tranzor_GB.htm", "Tranzor_GB.pdf", "images/en_"};

inline std::string SourceHelpDir()
{
    return std::string(TRANZOR_SOURCE_DIR) + "/resources/help/";
}

// share/tranzor/Hilfe/ of the build, found as the program in build/app/
// finds it; empty when the build has no shared-files folder.
inline std::string ShippedHelpDir()
{
    const std::string shared = SharedFilesDirFor(std::string(TRANZOR_BINARY_DIR) + "/app/");
    return shared.empty() ? shared : shared + "Hilfe/";
}

inline bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}
