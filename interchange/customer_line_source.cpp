/*
 * Splits bytes held in memory into lines one call at a time, advancing a position and counting
 * every call.
 */
#include "interchange/customer_line_source.h"

std::string_view CustomerLineSource::ReadLine()
{
    ++linesRead_;
    const std::size_t start = pos_;
    std::size_t end = start;
    while (end < bytes_.size() && bytes_[end] != '\n' && bytes_[end] != '\r')
        ++end;
    pos_ = end;
    if (pos_ < bytes_.size()) {
        ++pos_;
        // CR LF counts as one line end.
        if (bytes_[end] == '\r' && pos_ < bytes_.size() && bytes_[pos_] == '\n')
            ++pos_;
    }
    return bytes_.substr(start, end - start);
}
