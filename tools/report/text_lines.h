// The lines of a transaction or layout text: ended by LF or CR LF, the last
// one with or without its end.
#pragma once

#include <string_view>
#include <vector>

std::vector<std::string_view> SplitLines(std::string_view text);
