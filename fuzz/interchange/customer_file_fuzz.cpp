// Arbitrary bytes as a customer file from the office software, read in every
// form and quote setting. Whatever the file holds, each record line has the
// three fields the analyser expects and no byte that would break the command
// line it travels in.
#include "interchange/customer_file_reader.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckRecords(const CustomerFileContent& content, bool ziv2000)
{
    for (const std::string& line : content.recordLines) {
        const auto fields = std::count(line.begin(), line.end(), ';');
        Check(fields == (ziv2000 ? 3 : 2));
        for (const char c : line)
            Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    }
    // A rejected file names a line it has, or the end it ran into.
    if (!content.ok())
        Check(content.faultLine >= 0 && content.faultLine <= content.linesRead + 1);
    Check(content.linesRead >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const SeparatorKind separators[] = {SeparatorKind::None, SeparatorKind::Comma,
                                        SeparatorKind::Semicolon, SeparatorKind::Tab,
                                        SeparatorKind::FixedWidth};
    const char* const quotes[] = {"", "\"", "'"};
    for (const bool fuelAsName : {false, true}) {
        CustomerReadSettings ziv;
        ziv.ziv2000 = true;
        ziv.fuelAsName = fuelAsName;
        CheckRecords(ReadCustomerRecords(bytes, ziv), true);
    }
    for (const SeparatorKind separator : separators) {
        for (const char* quote : quotes) {
            CustomerReadSettings text;
            text.separator = separator;
            text.stringDelimiter = quote;
            CheckRecords(ReadCustomerRecords(bytes, text), false);
            const std::string_view firstLine = bytes.substr(0, bytes.find_first_of("\r\n"));
            const CustomerFields fields = SplitCustomerLine(firstLine, text);
            Check(fields.twoDigit.size() <= firstLine.size() + 1);
        }
    }
    return 0;
}
