// The lines of a customer file held in memory. CR LF, LF and a lone CR each
// end a line (office programs write all three), and the last line needs no
// line end.
#pragma once

#include <string_view>

class CustomerLineSource {
public:
    explicit CustomerLineSource(std::string_view bytes) : bytes_(bytes) {}

    // True once the last line has been read: a file whose last line ends with
    // a line end holds no further, empty line.
    bool AtEnd() const { return pos_ >= bytes_.size(); }
    // The next line without its line end; at the end an empty line. Every
    // call counts, the empty line at the end too.
    std::string_view ReadLine();
    // Lines read so far (the counter the window shows).
    int LinesRead() const { return linesRead_; }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    int linesRead_ = 0;
};
