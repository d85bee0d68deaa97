// A customer file to try a send run with: 2000 customers in the delimited
// text form the customer-file reader takes ("KD0001;Name 0001;1"), lines
// ended by CR LF.
#pragma once

#include <string>
#include <vector>

inline constexpr int kTestCustomerCount = 2000;

// Line i (1-based): "KD" + i and "Name " + i with four digits each, then
// i mod 3.
std::vector<std::string> TestCustomerLines();
// The file's bytes.
std::string TestCustomerFileBytes();
