// The value rules both customer-file readers share, and the record line that
// carries one customer to the analyser: number;name;two-character number, a
// ZIV 2000 record with one more ';' at the end.
#pragma once

#include <string>
#include <string_view>

struct CustomerFields;

// Without leading and trailing blanks and control bytes (0x00 to 0x20).
std::string_view TrimCustomerValue(std::string_view value);

// A two-character number shorter than 2 characters gets a '0' in front (an
// empty one becomes "0").
std::string ZeroFilledTwoDigit(std::string_view value);

// The record line. The line travels as one command line whose fields the
// analyser splits at ';': control bytes inside a value are written as blanks
// and a ';' inside a value as ','; every other byte is kept.
std::string CustomerRecordLine(const CustomerFields& fields, bool zivForm);
