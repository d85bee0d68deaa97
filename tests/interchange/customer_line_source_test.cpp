// The lines of a customer file, whatever line ends the office program wrote.
#include "interchange/customer_line_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct LineCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

void PrintTo(const LineCase& c, std::ostream* os)
{
    *os << c.name;
}

class CustomerLineSourceTest : public ::testing::TestWithParam<LineCase> {};

// Reads at most one line more than expected, so a source that never reports AtEnd ends the loop
// and fails on the extra line instead of hanging.
TEST_P(CustomerLineSourceTest, ReadsEveryLineThenEmptyLinesAtTheEnd)
{
    const LineCase& c = GetParam();
    CustomerLineSource source(c.bytes);
    std::vector<std::string> lines;
    while (!source.AtEnd() && lines.size() <= c.lines.size())
        lines.emplace_back(source.ReadLine());
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(source.LinesRead(), static_cast<int>(c.lines.size()));

    // Reading at the end gives an empty line, and it counts.
    EXPECT_EQ(source.ReadLine(), "");
    EXPECT_TRUE(source.AtEnd());
    // The empty read past the end still advances LinesRead by one.
    EXPECT_EQ(source.LinesRead(), static_cast<int>(c.lines.size()) + 1);
}

// A lone CR, a lone LF and a CRLF each end one line. So "a\r\r\nb" gives a, an empty line and b.
// "a\n\rb" also gives three lines, because LF followed by CR is two ends, not one pair.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, CustomerLineSourceTest,
    ::testing::Values(
        LineCase{"Empty", "", {}}, LineCase{"NoLineEnd", "abc", {"abc"}},
        LineCase{"CrLfAtTheEnd", "abc\r\n", {"abc"}},
        LineCase{"CrLf", "a\r\nb\r\nc", {"a", "b", "c"}}, LineCase{"LfOnly", "a\nb\n", {"a", "b"}},
        LineCase{"CrOnly", "a\rb\r", {"a", "b"}},
        LineCase{"CrBeforeCrLf", "a\r\r\nb", {"a", "", "b"}},
        LineCase{"LfThenCr", "a\n\rb", {"a", "", "b"}}, LineCase{"OnlyALineEnd", "\r\n", {""}},
        LineCase{"BlankLineAtTheEnd", "a\n\n", {"a", ""}},
        LineCase{"BytesKept", std::string("\xFC\t\x00x\r\n", 5), {std::string("\xFC\t\x00x", 4)}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
