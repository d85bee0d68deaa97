#include "interchange/test_customer_file.h"

#include <cstdio>

std::vector<std::string> TestCustomerLines()
{
    std::vector<std::string> lines;
    lines.reserve(kTestCustomerCount);
    for (int i = 1; i <= kTestCustomerCount; ++i) {
        char digits[8];
        std::snprintf(digits, sizeof digits, "%04d", i);
        lines.push_back("KD" + std::string(digits) + ";Name " + digits + ";" +
                        std::to_string(i % 3));
    }
    return lines;
}

std::string TestCustomerFileBytes()
{
    std::string bytes;
    for (const std::string& line : TestCustomerLines())
        bytes += line + "\r\n";
    return bytes;
}
