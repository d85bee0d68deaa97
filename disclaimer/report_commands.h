// The command list that hands a report layout to the report program, and the
// service that receives it. The report program renders, previews and prints;
// the program only says which layout, how often, and whether to preview.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which service of the report program is addressed.
enum class tpfmtyp { ADS = 0, PDX = 1 };

// "Pfmads" for ADS, "Pfmpdx" for PDX.
std::string_view ReportServiceName(tpfmtyp typ);
inline constexpr std::string_view kReportTopic = "Kommando";

struct ReportRequest {
    std::vector<std::string> parameter; // one "PAR" line each, in order
    int copies = 1;                     // "COPIES n" unless 1
    bool preview = true;                // "PRINT" when false
    std::string reportpath;             // folder of the layout
    std::string reportfile;             // the layout's file name
};

// "PAR " + p for each parameter, "COPIES " + n when n != 1, "PRINT" without
// preview, and last always "Execute " + path + '\' (added when the path is
// not empty and does not end in one) + file.
std::vector<std::string> ReportCommandList(const ReportRequest& request);

// The command lines as one transaction text: each followed by CR LF.
std::string ReportTransactionText(const std::vector<std::string>& commands);
