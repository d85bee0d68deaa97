// The conversion of a downloaded store into the file the office software
// imports (ZIV 2000 or CSV / fixed width), with the optional diagnosis file
// (the raw lines) and "Komment.DAT" (every field with its number).
//
// Status texts, the pause after the run and closing the port belong to the
// receive workflow; this function only converts and writes the files. Every
// file is written whole or not at all, and every write failure is reported
// in the result. A control byte inside a received line or the identification
// (LF, CR, NUL, any byte below 0x20 but TAB, and DEL) is written as a blank in
// every file, so no value can split or garble a line.
#pragma once

#include "interchange/format_settings.h"
#include "interchange/ziv_writer.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

struct ConversionRequest {
    // Line 0: the analyser's status reply; from line 1: the record lines.
    std::span<const std::string> recordLines;
    int announcedCount = 0;     // record lines the status reply announced
    int protocolGeneration = 2; // 3: newer firmware
    std::string deviceId;       // the analyser's identification (ZIV only)
    bool ziv2000Mode = true;    // false: CSV / fixed width
    bool winChim = false;       // lower-case date-format line in the ZIV header
    bool semicolonBox = false;  // CBoxSemikol: CSV values separated by ';'
    bool diagnoseOn = false;    // write the diagnosis file and "Komment.DAT"
    std::string outputPath;     // the output file (EditDestfile)
    CalendarDate today;         // date of the ZIV header
    // Called before each record line with the record counter (line index
    // div 2); returning false stops the run, and then no file is written.
    std::function<bool(int recordCounter)> progress;
};

enum class ConversionStatus {
    Done,            // output written
    Aborted,         // stopped through `progress`; no file touched
    OutputNotWritten // the output file could not be written
};

struct ConversionResult {
    ConversionStatus status = ConversionStatus::Done;
    int linesConverted = 0;
    // Fewer record lines arrived than the analyser announced; what arrived
    // was converted once and written.
    bool shortRead = false;
    // Why the system refused to write the output file (for the log).
    std::string errorDetail;
    // The diagnosis file could not be written (the run's diagnosis switch
    // goes off, as after a failed create); then the comment file is not
    // written either. The output is not affected by either.
    bool diagnosisFailed = false;
    std::string diagnosisFileName; // "Diagf.DAT"
    std::string diagnosisError;
    bool commentFailed = false;
    std::string commentError;

    bool ok() const { return status == ConversionStatus::Done; }
};

// `settings` comes from ApplyFormatSettings; the CSV writer may set its
// separator to ';' (see CsvWriter).
ConversionResult ConvertRecordLines(const ConversionRequest& request, FormatSettings& settings);

// Folder part of a path, with its trailing separator ("" when none).
std::string FolderOf(std::string_view path);
// The path without its folder.
std::string FileNameOf(std::string_view path);
