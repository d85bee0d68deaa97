// Read settings of the customer-file tests.
#pragma once

#include "interchange/customer_file_reader.h"

#include <string>
#include <utility>

// Ziv form, with fuelAsName off unless asked; the separator keeps its default, which the Ziv reads
// do not depend on.
inline CustomerReadSettings Ziv(bool fuelAsName = false)
{
    CustomerReadSettings settings;
    settings.ziv2000 = true;
    settings.fuelAsName = fuelAsName;
    return settings;
}

// Text form; the empty default quote means values are split without any quote handling.
inline CustomerReadSettings Text(SeparatorKind separator, std::string quote = "")
{
    CustomerReadSettings settings;
    settings.separator = separator;
    settings.stringDelimiter = std::move(quote);
    return settings;
}
