/*
 * Turns analyser record lines into a ZIV 2000 file held in memory: WriteHeader first, then
 * WriteZivRecord once per line, then FinishRun. A customer line starts blockLines_ with its number
 * and resets measurementNumber_. Each measurement line adds its numbered values and is flushed at
 * once by FlushZivBlock, which writes the block number, the block and the identification line into
 * zivLines_. So only a customer's first measurement block carries the customer number.
 */
#include "interchange/ziv_writer.h"

#include "interchange/record_model.h"
#include "text/text_helpers.h"

#include <charconv>

namespace {

constexpr std::string_view kLineEnd = "\r\n";

void AppendLine(std::string& out, std::string_view code, std::string_view value)
{
    out += code;
    out += value;
    out += kLineEnd;
}

void AppendNumberLine(std::string& out, std::string_view code, int n)
{
    char digits[16];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    (void)ec;
    AppendLine(out, code, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

} // namespace

ZivWriter::ZivWriter(char decimalChar, int protocolGeneration, std::string_view deviceId)
    : decimalChar_(decimalChar), protocolGeneration_(protocolGeneration)
{
    identificationLine_ = "5356070";
    identificationLine_ += deviceId;
    identificationLine_ += kLineEnd;
}

void ZivWriter::WriteHeader(bool winChim, CalendarDate today)
{
    AppendLine(zivLines_, "00000002.02", "");
    AppendLine(zivLines_, "0010000code Page 1252", "");
    AppendLine(zivLines_, "0010001,", "");
    AppendLine(zivLines_, winChim ? "0010100jjjj-mm-tt" : "0010100JJJJ-MM-TT", "");
    AppendLine(zivLines_, "0040000", FormatIsoDate(today.year, today.month, today.day));
}

void ZivWriter::AddBlockLine(std::string_view code, std::string_view value)
{
    // An empty value gives no line at all.
    if (!value.empty())
        AppendLine(blockLines_, code, value);
}

void ZivWriter::WriteZivRecord(std::string_view line, std::string* comment)
{
    const RecordType type = ReadRecordType(line);
    if (type.kind == RecordKind::Customer) {
        blockLines_.clear();
        measurementNumber_ = 0;
        std::size_t pos = type.fieldsStart;
        const std::string_view number = NextField(line, pos);
        AddBlockLine("5300001", number);
        AddBlockLine("5300002", number);
        return;
    }
    // A no-record line discards a pending customer block but leaves measurementNumber_ as it was.
    if (type.kind == RecordKind::NoRecord) {
        blockLines_.clear();
        return;
    }

    // Unknown kinds also pass here. RuleAt gives them no rules, so their block holds only the
    // measurement number and the identification line, plus any comment lines.
    ++measurementNumber_;
    AppendNumberLine(blockLines_, "5356000", measurementNumber_);

    FieldWalk walk(line, type.fieldsStart);
    std::string_view value;
    int position = 0;
    while (walk.Next(value, position)) {
        if (comment)
            AppendComment(*comment, value, ZivCounter(type.kind, position));
        const FieldRule& rule = RuleAt(type.kind, position, protocolGeneration_);
        // The comment line above is written for every field, including an empty one or one without
        // a ZIV code.
        if (!rule.zivCode || value.empty())
            continue;
        switch (rule.form) {
        case ValueForm::Plain:
            AddBlockLine(rule.zivCode, value);
            break;
        // Only the first '.' changes: "12.5" with ',' becomes "12,5".
        case ValueForm::Decimal: {
            const std::size_t dot = value.find('.');
            if (dot == std::string_view::npos) {
                AddBlockLine(rule.zivCode, value);
            } else {
                blockLines_ += rule.zivCode;
                blockLines_ += value.substr(0, dot);
                blockLines_ += decimalChar_;
                blockLines_ += value.substr(dot + 1);
                blockLines_ += kLineEnd;
            }
            break;
        }
        // Only YYMMDD is used, prefixed with "20"; the hhmm part is not written to the ZIV file.
        case ValueForm::Date: {
            std::string date = "20";
            date += value.substr(0, 6);
            AddBlockLine(rule.zivCode, CompactDateToIso(date));
            break;
        }
        case ValueForm::Fuel:
            AddBlockLine(rule.zivCode, FuelName(value));
            break;
        case ValueForm::YesNo:
            AddBlockLine(rule.zivCode, YesNo(value));
            break;
        case ValueForm::Derived:
            AddBlockLine(rule.zivCode, DerivedValue(value));
            break;
        }
    }
    FlushZivBlock();
}

void ZivWriter::FlushZivBlock()
{
    // The block number line goes before the block and the identification line after it; then the
    // counter moves on.
    blockLines_ += identificationLine_;
    AppendNumberLine(zivLines_, "5300000", blockNumber_);
    zivLines_ += blockLines_;
    blockLines_.clear();
    ++blockNumber_;
}

void ZivWriter::FinishRun()
{
    // A customer line with no measurement leaves measurementNumber_ at 0, so its pending lines are
    // dropped here.
    if (!blockLines_.empty() && measurementNumber_ > 1)
        FlushZivBlock();
}
