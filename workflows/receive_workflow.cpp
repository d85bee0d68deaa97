/*
 * Runs a receive transfer, guarded against a second start while any transfer is busy. BtnVomClick
 * resets the run's state and hands RunSteps to RunGuarded, which closes the port and enables the
 * window afterwards. RunSteps checks the port and the analyser version, starts the transfer log,
 * and downloads the store. It then reports a failure, reports an abort, or converts the record
 * lines. Every path that reaches the download ends by showing the elapsed time and saving the log.
 */
#include "workflows/receive_workflow.h"

#include "workflows/analyser_checks.h"
#include "workflows/run_frame.h"
#include "workflows/session_log.h"
#include "workflows/time_stamp.h"

ReceiveWorkflow::ReceiveWorkflow(Session& session, Ttda& tda) : session_(session), tda_(tda) {}

void ReceiveWorkflow::BtnVomClick()
{
    // Download and conversion share the one port and the one RecordLines
    // with every other transfer.
    if (running_ || session_.transferState != TransferState::Idle || otherTransferRunning)
        return;
    running_ = true;
    logBegun_ = false;
    session_.lastOutcome = RunOutcome::None;
    tda_.ProtocolGeneration = 2;
    session_.abortFlag = false;
    session_.SetProgressMax(0);
    View().ShowTransferButtons(true, false);
    // logBegun_ goes by reference: RunGuarded reads it only when a step throws, so it sees whether
    // the log was already started.
    RunGuarded(
        session_, tda_, [this] { RunSteps(); }, logBegun_);
    // Reset here whatever state the steps left, including after an exception.
    session_.transferState = TransferState::Idle;
    running_ = false;
}

void ReceiveWorkflow::RunSteps()
{
    if (!CheckAnalyserPort(session_))
        return;

    session_.SetStatus(session_.Text(Msg::CheckingVersion));
    tda_.PortNumber = session_.portNumber;
    tda_.FastMode = session_.options.maxBaudRate;
    tda_.Identify();
    // String comparison of the first three bytes: a reply "1.2x" gives "1.2" and is rejected,
    // while "1.3x" passes; an empty reply gives "" and is rejected too.
    const std::string version = tda_.Reply.substr(0, 3);
    session_.SetStatus(tda_.Reply);
    if (version < kLowestVersion) {
        session_.SetStatus(session_.Text(Msg::NoAnalyser));
        session_.lastOutcome = RunOutcome::AnalyserError;
        return;
    }

    View().ClearData();
    session_.ClearLog();
    // Set only after ClearLog, so a failure before this point keeps the previous run's log instead
    // of saving an empty one.
    logBegun_ = true;
    session_.AddLogLine(StampedText(session_, session_.Text(Msg::Received)));
    session_.ClearStatus();
    session_.SetStatus(StampedText(session_, session_.Text(Msg::Preparing)));
    session_.SetStatus(StampedText(session_, session_.Text(Msg::Waiting)));
    View().ShowElapsed("");
    startTime_ = View().LocalTimeMs();
    session_.SetStatus(StampedText(session_, session_.Text(Msg::Receiving)));
    View().PauseTicks(1);

    const DownloadResult download = tda_.ReceiveStore();
    // An empty store and a failed customer line stop the run the way an
    // abort does: the pause that follows reports "Abbruch" as well.
    if (download.storeEmpty || download.customerLineFailed)
        session_.abortFlag = true;
    if (download.Complete())
        View().AppendData(tda_.RecordLines);

    // storeEmpty is tested before the abort flag set just above, so an empty store reports NoData
    // rather than Abbruch.
    if (download.storeEmpty || !download.ok()) {
        ReportDownloadFailure(download);
    } else if (session_.abortFlag || tda_.MeasurementCount < 1) {
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Abort)));
        session_.lastOutcome = RunOutcome::Aborted;
    } else {
        session_.AddLogLine(LongTimeText(View().LocalTimeMs()) + " OK");
        View().ShowElapsed("");
        // The data page appears only when the output file was written and autoEnd is on; otherwise
        // the transfer buttons return.
        if (ConvertReceivedData() && session_.options.autoEnd) {
            View().ShowDataPage();
        } else {
            View().ShowTransferButtons(false, true);
        }
        if (!session_.abortFlag)
            session_.FillProgress();
    }

    endTime_ = View().LocalTimeMs();
    View().ShowElapsed(ElapsedText(endTime_ - startTime_));
    SaveLog();
}

void ReceiveWorkflow::ReportDownloadFailure(const DownloadResult& result)
{
    session_.SetStatus(
        StampedText(session_, session_.Counter() + " " + session_.Text(Msg::Transferring)));
    // Empty store gives NoData, a canceled transfer gives Aborted, and any other failure gives
    // TransferError.
    session_.lastOutcome = result.storeEmpty              ? RunOutcome::NoData
                           : result.code == ErrorCanceled ? RunOutcome::Aborted
                                                          : RunOutcome::TransferError;
    if (result.storeEmpty)
        session_.SetStatus(StampedText(session_, session_.Text(Msg::NoData)));
    else
        session_.SetStatus(StampedText(session_, result.text));
    View().EnableWindow();
    if (session_.options.autoEnd)
        session_.autoTarget = AutoTarget::Close;
    View().PauseTicks(1);
}

void ReceiveWorkflow::SaveLog()
{
    SaveSessionLog(session_);
}
