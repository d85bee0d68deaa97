/*
 * Builds the path of the log in the data file's folder and its CR LF text, and replaces the log
 * file in one atomic write.
 */
#include "workflows/transfer_log.h"

#include "interchange/conversion.h"
#include "platform/file_io.h"

std::string TransferLogPath(std::string_view dataFile)
{
    return FolderOf(dataFile) + kTransferLogName;
}

std::string TransferLogText(const std::vector<std::string>& lines)
{
    std::string text;
    // An empty list gives an empty text, so saving it writes an empty log.
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

bool SaveTransferLog(std::string_view dataFile, const std::vector<std::string>& lines,
                     std::string* error)
{
    return WriteFileAtomically(TransferLogPath(dataFile), TransferLogText(lines), error);
}
