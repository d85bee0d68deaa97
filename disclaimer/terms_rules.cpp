/*
 * Holds the terms window's rules that need no window: which typed text accepts the terms, which
 * layout belongs to a language, and which report folder to print that layout from.
 */
#include "disclaimer/terms_rules.h"

#include "platform/file_io.h"
#include "platform/program_dir.h"

bool IsAcceptanceText(std::string_view text)
{
    return text.size() == 2 && (text[0] == 'O' || text[0] == 'o') &&
           (text[1] == 'K' || text[1] == 'k');
}

std::string_view TermsLayoutFile(std::string_view languageName)
{
    return languageName == "GERMAN" || languageName == "DEUTSCH" ? "Disclaim.PFM"
                                                                 : "Disclaim_GB.PFM";
}

std::string TermsReportFolder(std::string_view layoutFile, const std::string& programDir,
                              const std::string& sharedFilesDir)
{
    const std::string inReport = "report/" + std::string(layoutFile);
    // The program folder is searched first, so a copy there wins over the shipped one; an empty
    // folder is skipped.
    for (const std::string& folder : {programDir, sharedFilesDir}) {
        if (!folder.empty() && !FindFileInFolders(inReport, {folder}).empty())
            return ResolvePath(folder + "report");
    }
    return programDir + "report";
}
