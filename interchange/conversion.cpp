#include "interchange/conversion.h"

#include "interchange/csv_writer.h"
#include "interchange/record_model.h"
#include "platform/file_io.h"
#include "text/text_helpers.h"

namespace {

std::size_t LastSeparator(std::string_view path)
{
    return path.find_last_of("/\\");
}

} // namespace

std::string FolderOf(std::string_view path)
{
    const std::size_t cut = LastSeparator(path);
    return cut == std::string_view::npos ? std::string() : std::string(path.substr(0, cut + 1));
}

std::string FileNameOf(std::string_view path)
{
    const std::size_t cut = LastSeparator(path);
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

ConversionResult ConvertRecordLines(const ConversionRequest& request, FormatSettings& settings)
{
    ConversionResult result;
    const auto& lines = request.recordLines;

    std::string diagnosis;
    std::string comment;
    std::string* commentSink = request.diagnoseOn ? &comment : nullptr;
    if (request.diagnoseOn) {
        // The diagnosis file is the input with CR LF; the comment file is
        // about twice the input (each field with its number).
        std::size_t inputBytes = 0;
        for (const std::string& line : lines)
            inputBytes += line.size() + 2;
        diagnosis.reserve(inputBytes);
        comment.reserve(inputBytes * 2);
    }
    // A control byte received inside a value (LF, CR, NUL, ...) would split
    // or garble a line of every file written here, so each line from the
    // analyser is read with its control bytes as blanks. A line without one
    // is used as received, without a copy.
    std::string cleaned;
    if (request.diagnoseOn && !lines.empty()) {
        diagnosis += BlankControlBytes(lines[0], cleaned);
        diagnosis += "\r\n";
    }

    ZivWriter ziv(settings.decimalChar, request.protocolGeneration,
                  BlankControlBytes(request.deviceId, cleaned));
    CsvWriter csv(settings, request.semicolonBox, request.protocolGeneration);
    if (request.ziv2000Mode)
        ziv.WriteHeader(request.winChim, request.today);

    // One pass: a store that announced more lines than arrived is converted
    // once, never again from the start.
    for (std::size_t index = 1; index < lines.size(); ++index) {
        if (request.progress && !request.progress(static_cast<int>(index / 2))) {
            result.status = ConversionStatus::Aborted;
            return result;
        }
        const std::string_view line = BlankControlBytes(lines[index], cleaned);
        if (request.diagnoseOn) {
            diagnosis += line;
            diagnosis += "\r\n";
        }
        if (request.ziv2000Mode)
            ziv.WriteZivRecord(line, commentSink);
        else
            csv.ParseCsvRecord(line, commentSink);
        ++result.linesConverted;
    }
    result.shortRead = result.linesConverted < request.announcedCount;

    if (request.ziv2000Mode) {
        ziv.FinishRun();
    } else if (csv.RowPending()) {
        csv.WriteCsvLine();
    }

    std::string why;
    const std::string output = request.ziv2000Mode ? ziv.TakeZivLines() : csv.TakeOutput();
    if (!WriteFileAtomically(request.outputPath, output, &why)) {
        result.status = ConversionStatus::OutputNotWritten;
        result.errorDetail = why;
    }

    if (request.diagnoseOn) {
        const std::string folder = FolderOf(request.outputPath);
        result.diagnosisFileName = settings.diagnoseName + ".DAT";
        if (!WriteFileAtomically(folder + result.diagnosisFileName, diagnosis, &why)) {
            result.diagnosisFailed = true;
            result.diagnosisError = why;
        } else if (!WriteFileAtomically(folder + "Komment.DAT", comment, &why)) {
            result.commentFailed = true;
            result.commentError = why;
        }
    }
    return result;
}
