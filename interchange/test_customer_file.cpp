/*
 * Builds a sample customer file in memory: TestCustomerLines makes the lines, and
 * TestCustomerFileBytes joins them with CR LF after each one, the last included.
 */
#include "interchange/test_customer_file.h"

#include "text/text_helpers.h"

std::vector<std::string> TestCustomerLines()
{
    std::vector<std::string> lines;
    lines.reserve(kTestCustomerCount);
    for (int i = 1; i <= kTestCustomerCount; ++i) {
        const std::string digits = IntToZeroPadded(i, 4);
        // For example, i = 3 gives "KD0003;Name 0003;0".
        lines.push_back("KD" + digits + ";Name " + digits + ";" + std::to_string(i % 3));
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
