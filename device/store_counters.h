// The analyser's store counters as its status reply ("R301") gives them:
// four ';'-separated fields, each read leniently.
#pragma once

#include <string_view>

struct StoreCounters {
    int recordCount = 0;
    int announcedCount = 0; // record lines a download brings after the status line
    int customerCount = 0;
    int measurementCount = 0;
};

// "10;25;2;7" -> 10, 25, 2, 7; a missing or unreadable field gives 0.
StoreCounters ParseStoreCounters(std::string_view reply);
