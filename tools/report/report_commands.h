// The commands the report program takes in one transaction: text lines ended
// by CR LF (or LF), command words in any letter case.
//
//   PAR <value>       a report parameter; the layout shows the n-th as {PARn}
//   COPIES <n>        number of copies, 1..999
//   PRINT             print at once instead of showing the preview
//   Execute <file>    render the layout <file>: the path may be written the
//                     Windows way ('\' between folders) and is found without
//                     regard to letter case
//
// Each Execute renders with the PAR, COPIES and PRINT lines given since the
// previous Execute (or the start of the transaction). Empty lines are passed
// over; anything else is a problem to report, and does not stop the rest.
// A transaction renders at most kMaxJobs layouts and reports at most
// kMaxProblems problems: the program sends one or two, and anything that
// sends hundreds must not bury the screen in previews and boxes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ReportJob {
    std::vector<std::string> parameters;
    int copies = 1;
    bool print = false; // else the preview
    std::string layout; // as written after "Execute "
};

struct ReportCommands {
    std::vector<ReportJob> jobs;
    std::vector<std::string> problems; // one text per line not understood
};

inline constexpr size_t kMaxJobs = 16;
inline constexpr size_t kMaxProblems = 10;

ReportCommands ParseReportCommands(std::string_view text);

inline constexpr int kMaxCopies = 999;
