/*
 * Builds the command lines that hand a layout to the report program, then joins them into the one
 * transaction text the conversation sends; ReportCommandList's result feeds ReportTransactionText.
 */
#include "disclaimer/report_commands.h"

std::string_view ReportServiceName(tpfmtyp typ)
{
    return typ == tpfmtyp::PDX ? "Pfmpdx" : "Pfmads";
}

std::vector<std::string> ReportCommandList(const ReportRequest& request)
{
    std::vector<std::string> commands;
    for (const std::string& p : request.parameter)
        commands.push_back("PAR " + p);
    if (request.copies != 1)
        commands.push_back("COPIES " + std::to_string(request.copies));
    if (!request.preview)
        commands.push_back("PRINT");
    std::string path = request.reportpath;
    // An empty path stays empty, giving "Execute Disclaim.PFM"; "C:\rep" becomes "C:\rep\" before
    // the file name, giving "Execute C:\rep\Disclaim.PFM".
    if (!path.empty() && path.back() != '\\')
        path.push_back('\\');
    commands.push_back("Execute " + path + request.reportfile);
    return commands;
}

std::string ReportTransactionText(const std::vector<std::string>& commands)
{
    std::string text;
    for (const std::string& line : commands)
        text += line + "\r\n";
    return text;
}
