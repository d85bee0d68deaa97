#include "interchange/customer_file_reader.h"

#include "interchange/customer_line_source.h"
#include "interchange/customer_record_line.h"
#include "interchange/customer_text_line.h"
#include "text/text_helpers.h"

#include <algorithm>

namespace {

// ZIV 2000 codes of a customer block.
constexpr int kCodeTwoDigit = 5300000;
constexpr int kCodeNumber = 5300001;
constexpr int kCodeName = 5300002;
constexpr int kCodeFuel = 5351130;
constexpr std::size_t kCodeLength = 7;

void Reject(CustomerFileContent& content, CustomerFileFault fault, int line)
{
    content.fault = fault;
    content.faultLine = line;
}

// What rejects a file whatever the line says.
CustomerFileFault LineFault(std::string_view line, std::size_t maxLine)
{
    if (line.find('\0') != std::string_view::npos)
        return CustomerFileFault::NotText;
    if (line.size() > maxLine)
        return CustomerFileFault::LineTooLong;
    return CustomerFileFault::None;
}

// ReadZivCustomer: code lines up to the one that completes the record.
class ZivCustomerReader : public CustomerReader {
public:
    explicit ZivCustomerReader(bool fuelAsName) : fuelAsName_(fuelAsName) {}

    void ReadCustomer(CustomerLineSource& source, CustomerFileContent& content) const override
    {
        if (source.AtEnd())
            return;
        CustomerFields fields;
        // Reading past the end gives an empty line, whose code is 0: a block
        // the file cuts short rejects the file like any line with code 0.
        for (bool complete = false; !complete;) {
            const std::string_view line = source.ReadLine();
            // Lines of codes that are not read (remarks, addresses) may be
            // as long as they like: only a value that is taken could be cut.
            const bool binary = line.find('\0') != std::string_view::npos;
            const int code = binary ? 0 : TextToInt(line.substr(0, kCodeLength));
            CustomerFileFault fault = CustomerFileFault::None;
            if (binary)
                fault = CustomerFileFault::NotText;
            else if (code == 0)
                fault = CustomerFileFault::NotZiv2000;
            else if (TakesValue(code) && line.size() > kMaxCustomerLine)
                fault = CustomerFileFault::LineTooLong;
            if (fault != CustomerFileFault::None) {
                Reject(content, fault, source.LinesRead());
                break;
            }
            const std::string_view value = line.substr(std::min(kCodeLength, line.size()));
            switch (code) {
            case kCodeTwoDigit:
                fields.twoDigit = ZeroFilledTwoDigit(TrimCustomerValue(value.substr(0, 2)));
                break;
            case kCodeNumber:
                fields.number = value;
                break;
            case kCodeName:
                fields.name = value;
                complete = true;
                break;
            case kCodeFuel:
                if (fuelAsName_) {
                    fields.name = value;
                    complete = true;
                }
                break;
            default:
                break;
            }
        }
        // Also the record a rejection cut short: it shows what was read.
        content.recordLines.push_back(CustomerRecordLine(fields, true));
        content.linesRead = source.LinesRead();
    }

private:
    bool TakesValue(int code) const
    {
        return code == kCodeNumber || code == kCodeName || (code == kCodeFuel && fuelAsName_);
    }

    bool fuelAsName_;
};

// ReadTextCustomer: one line, one customer; a line without a name adds none.
class TextCustomerReader : public CustomerReader {
public:
    explicit TextCustomerReader(const CustomerLineLayout& layout) : layout_(layout) {}

    void ReadCustomer(CustomerLineSource& source, CustomerFileContent& content) const override
    {
        if (layout_.cut == CustomerLineLayout::Cut::None) {
            Reject(content, CustomerFileFault::NoSeparator, 0);
            return;
        }
        if (source.AtEnd())
            return;
        const std::string_view line = source.ReadLine();
        content.linesRead = source.LinesRead();
        const CustomerFileFault fault = LineFault(line, layout_.maxLine);
        if (fault != CustomerFileFault::None) {
            Reject(content, fault, source.LinesRead());
            return;
        }
        const CustomerFields fields = SplitCustomerLine(line, layout_);
        if (!fields.name.empty())
            content.recordLines.push_back(CustomerRecordLine(fields, false));
    }

private:
    CustomerLineLayout layout_;
};

} // namespace

std::unique_ptr<CustomerReader> MakeCustomerReader(const CustomerReadSettings& settings)
{
    if (settings.ziv2000)
        return std::make_unique<ZivCustomerReader>(settings.fuelAsName);
    return std::make_unique<TextCustomerReader>(CustomerLineLayoutFor(settings));
}

CustomerFileContent ReadCustomerRecords(std::string_view fileBytes,
                                        const CustomerReadSettings& settings)
{
    CustomerFileContent content;
    // "kein" has no rule that splits a line: nothing of the file is read.
    if (!settings.ziv2000 && settings.separator == SeparatorKind::None) {
        Reject(content, CustomerFileFault::NoSeparator, 0);
        return content;
    }
    CustomerLineSource source(fileBytes);
    const std::unique_ptr<CustomerReader> reader = MakeCustomerReader(settings);
    while (!source.AtEnd() && content.ok())
        reader->ReadCustomer(source, content);
    content.linesRead = source.LinesRead();
    return content;
}
