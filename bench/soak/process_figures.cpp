/*
 * Takes the resident size in kB from the VmRSS line of /proc/self/status and counts the entries of
 * /proc/self/fd as open files.
 */
#include "bench/soak/process_figures.h"

#include <filesystem>
#include <fstream>
#include <string>

ProcessFigures CurrentProcessFigures()
{
    ProcessFigures figures;
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            figures.residentKb = std::stol(line.substr(6));
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++figures.openFiles;
    return figures;
}
