// Stores and small checks shared by the receive-run tests.
#pragma once

#include "link_harness.h"
#include "tools/analyser/analyser_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

inline const std::string kFixtures = TEST_FIXTURE_DIR;
inline const std::string kOldOutput = "output of an earlier run\r\n";

// `customers` customers with one type-2 measurement each.
inline AnalyserStore BigStore(int customers)
{
    AnalyserStore store;
    // Customer i gets the number KD(1000+i), so BigStore(3) holds KD1000, KD1001 and KD1002, each
    // with the same single measurement line.
    for (int i = 0; i < customers; ++i)
        store.customers.push_back(
            {"1;KD" + std::to_string(1000 + i) + ";Name;01;", {"2;2105031030;1;19.8;"}});
    return store;
}

inline void LoadTwoCustomers(ReceiveHarness& h)
{
    std::string error;
    // A failed ASSERT_TRUE returns only from this helper, with the loader's error text streamed
    // into the failure message.
    ASSERT_TRUE(LoadStoreFile(kFixtures + "/two_customers.store", h.model.store, error)) << error;
}

inline bool Contains(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}
