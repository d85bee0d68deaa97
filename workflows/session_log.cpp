/*
 * Writes the session log beside the output file; on failure it marks the run as not written,
 * reports it, and puts a copy into the program folder.
 */
#include "workflows/session_log.h"

#include "platform/file_io.h"
#include "workflows/transfer_log.h"

void SaveSessionLog(Session& session)
{
    std::string why;
    if (SaveTransferLog(session.options.destFile, session.LogLines(), &why))
        return;
    session.lastOutcome = RunOutcome::OutputNotWritten;
    session.SetStatus(std::string(kTransferLogName) + " " + session.Text(Msg::CreateError));
    if (!why.empty())
        session.AddLogLine(why);
    const std::string fallback = session.programDir + kTransferLogName;
    // Resolved paths are compared so the copy is not written to the same place that just refused
    // it.
    if (!session.programDir.empty() &&
        ResolvePath(fallback) != ResolvePath(TransferLogPath(session.options.destFile)))
        WriteFileAtomically(fallback, TransferLogText(session.LogLines()));
}
