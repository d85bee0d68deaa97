// ZIV 2000 output: lines of a seven-digit field code followed by the value,
// grouped into one block per measurement. A block reads "5300000" + block
// number, the customer number twice (first measurement of a customer only),
// "5356000" + measurement number, the measurement's values in position order
// and the identification line "5356070" + the analyser's identification.
#pragma once

#include <string>
#include <string_view>

struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
};

class ZivWriter {
public:
    ZivWriter(char decimalChar, int protocolGeneration, std::string_view deviceId);

    // The file header; `winChim` selects the lower-case date-format line.
    void WriteHeader(bool winChim, CalendarDate today);
    // Converts one record line. `comment` (when given) receives one line per
    // field of a measurement line: the value, a blank and the field number.
    void WriteZivRecord(std::string_view line, std::string* comment = nullptr);
    // Moves the block under construction, closed by the identification line,
    // into the output.
    void FlushZivBlock();
    // End of a run: a block left over after more than one measurement is
    // written; a customer line without a measurement is dropped.
    void FinishRun();

    // The whole file so far, CR LF after every line.
    const std::string& ZivLines() const { return zivLines_; }
    std::string TakeZivLines() { return std::move(zivLines_); }
    bool BlockEmpty() const { return blockLines_.empty(); }
    int BlockNumber() const { return blockNumber_; }
    int MeasurementNumber() const { return measurementNumber_; }

private:
    void AddBlockLine(std::string_view code, std::string_view value);

    char decimalChar_;
    int protocolGeneration_;
    std::string identificationLine_;
    std::string zivLines_;
    std::string blockLines_;
    int blockNumber_ = 1;
    int measurementNumber_ = 0;
};
