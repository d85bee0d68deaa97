/*
 * Builds the semicolon-joined record line of one customer and holds the trimming and zero-filling
 * that both customer readers share.
 */
#include "interchange/customer_record_line.h"

#include "interchange/customer_file_reader.h"
#include "text/text_helpers.h"

namespace {

// The length 33 is given because the literal starts with NUL, which would otherwise end the view
// at once.
constexpr std::string_view kBlankAndControlBytes{
    "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F"
    "\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1A\x1B\x1C\x1D\x1E\x1F\x20",
    33};

void AppendValue(std::string& line, std::string_view value)
{
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
            line += ' ';
        else if (c == ';')
            line += ',';
        else
            line += c;
    }
}

} // namespace

std::string_view TrimCustomerValue(std::string_view value)
{
    return TrimView(value, kBlankAndControlBytes);
}

std::string ZeroFilledTwoDigit(std::string_view value)
{
    std::string filled;
    // "7" becomes "07" and "" becomes "0"; a value of two or more characters is kept unchanged.
    if (value.size() < 2)
        filled += '0';
    filled += value;
    return filled;
}

std::string CustomerRecordLine(const CustomerFields& fields, bool zivForm)
{
    std::string line;
    // The extra 3 makes room for the two or three ';' separators.
    line.reserve(fields.number.size() + fields.name.size() + fields.twoDigit.size() + 3);
    AppendValue(line, fields.number);
    line += ';';
    AppendValue(line, fields.name);
    line += ';';
    AppendValue(line, fields.twoDigit);
    if (zivForm)
        line += ';';
    return line;
}
