// One timed run of the protocol engine against tranzor-sim on a
// pseudo-terminal: a download of a store file or an upload of customer lines,
// at 9600 baud or in fast mode (115200), held against the protocol's floor.
#pragma once

#include "bench/transfer/floor.h"

#include <QString>

#include <string>
#include <vector>

struct RunResult {
    bool ok = false;     // the run succeeded and brought exactly what it should
    std::string failure; // why not
    int lines = 0;       // lines downloaded or taken by the analyser
    double wallMs = 0;
    double cpuMs = 0;    // the engine's (this process)
    double simCpuMs = 0; // the simulator's, over its whole life
    FloorReport floor;
};

RunResult RunDownload(const QString& storeFile, bool fastMode);
RunResult RunUpload(const std::vector<std::string>& customerLines, bool fastMode);

// `count` customer lines as the readers make them: number, name with CP1252
// umlauts, two-character number.
std::vector<std::string> BenchCustomerLines(int count);
