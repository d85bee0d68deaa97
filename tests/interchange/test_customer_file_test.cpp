// The service page's test customer file: its lines, and that the send run's
// reader takes every one of them.
#include "interchange/test_customer_file.h"

#include "tests/interchange/customer_test_settings.h"

#include <gtest/gtest.h>

namespace {

TEST(TestCustomerFile, HasTwoThousandNumberedCustomers)
{
    const std::vector<std::string> lines = TestCustomerLines();
    ASSERT_EQ(lines.size(), 2000u);
    const struct {
        size_t number; // 1-based
        const char* line;
    } cases[] = {
        {1, "KD0001;Name 0001;1"},    {2, "KD0002;Name 0002;2"},    {3, "KD0003;Name 0003;0"},
        {1000, "KD1000;Name 1000;1"}, {2000, "KD2000;Name 2000;2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lines[c.number - 1], c.line) << c.number;
}

TEST(TestCustomerFile, EveryLineEndsWithCrLfAndTheSendRunReadsThemAll)
{
    const std::string bytes = TestCustomerFileBytes();
    // 2000 lines of 18 characters and CR LF, no LF without its CR.
    EXPECT_EQ(bytes.size(), 2000u * 20u);
    size_t lineEnds = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\n') {
            ++lineEnds;
            EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << i;
        }
    EXPECT_EQ(lineEnds, 2000u);
    EXPECT_EQ(bytes.substr(0, 20), "KD0001;Name 0001;1\r\n");
    EXPECT_EQ(bytes.substr(bytes.size() - 20), "KD2000;Name 2000;2\r\n");
    const CustomerFileContent content = ReadCustomerRecords(bytes, Text(SeparatorKind::Semicolon));
    ASSERT_TRUE(content.ok()) << content.faultLine;
    ASSERT_EQ(content.recordLines.size(), 2000u);
    // The reader's record: number, name, two-digit number; the text form
    // has the name first.
    EXPECT_EQ(content.recordLines[999], "Name 1000;KD1000;01");
}

} // namespace
