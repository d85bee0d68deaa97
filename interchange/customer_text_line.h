// How one line of a text-form customer file (ZIV 1993 fixed columns or
// delimited) is cut into name, number and two-character number.
#pragma once

#include "interchange/customer_file_reader.h"

#include <cstddef>
#include <string_view>

struct CustomerLineLayout {
    enum class Cut { None, FixedColumns, Delimited };
    Cut cut = Cut::Delimited;
    char separator = ';'; // Delimited only
    char quote = '\0';    // '"' or '\'' when name and number may be quoted
    // Longer lines reject the file. Fixed-width lines may be longer: only the
    // first 58 columns count and office programs append columns of their own.
    std::size_t maxLine = kMaxCustomerLine;
};

// The layout of the settings' text form (the ZIV 2000 flag is not looked at).
CustomerLineLayout CustomerLineLayoutFor(const CustomerReadSettings& settings);

CustomerFields SplitCustomerLine(std::string_view line, const CustomerLineLayout& layout);
