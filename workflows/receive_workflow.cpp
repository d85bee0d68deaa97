#include "workflows/receive_workflow.h"

#include "workflows/status_texts.h"
#include "workflows/time_stamp.h"
#include "workflows/transfer_log.h"

#include <exception>

std::string NoPermissionText(int portNumber)
{
    return "COM" + std::to_string(portNumber) +
           ": keine Berechtigung - der Benutzer muss in der Gruppe dialout sein "
           "(sudo usermod -aG dialout $USER, danach neu anmelden)";
}

ReceiveWorkflow::ReceiveWorkflow(ReceiveView& view, Ttda& tda) : view_(view), tda_(tda) {}

std::string ReceiveWorkflow::MainText(int index) const
{
    return view_.MessageText(MessageList::Main, index);
}

std::string ReceiveWorkflow::StampedText(const std::string& text) const
{
    return Stamped(view_.LocalTimeMs(), text);
}

void ReceiveWorkflow::BtnVomClick()
{
    // Download and conversion share the one port and the one RecordLines
    // with every other transfer.
    if (running_ || view_.TransferState() != 0 || view_.OtherTransferRunning())
        return;
    running_ = true;
    tda_.ProtocolGeneration = 2;
    view_.SetAbortFlag(false);
    view_.SetProgressMax(0);
    view_.SetAbortTdaVisible(true);
    view_.SetOkTdaVisible(false);
    try {
        RunSteps();
    } catch (...) {
        // Whatever went wrong, the port is let go and the program stays usable.
        try {
            tda_.ClosePort();
        } catch (...) {
        }
    }
    try {
        tda_.ClosePort();
        view_.EnableMainWindow();
    } catch (...) {
    }
    view_.SetTransferState(0);
    running_ = false;
}

void ReceiveWorkflow::RunSteps()
{
    view_.SetStatus(kCheckComportText);
    const int port = view_.PortNumber();
    const PortProbe probe = view_.ProbePort(port);
    if (!probe.ok) {
        if (probe.fault == PortFault::NoPermission)
            view_.SetStatus(NoPermissionText(port));
        view_.ShowInfo(view_.MessageText(MessageList::Msgdlg, kMsgPortOpenError));
        view_.EnableMainWindow();
        return;
    }

    view_.SetStatus(MainText(kMainCheckingVersion));
    tda_.PortNumber = port;
    tda_.FastMode = view_.MaxBaudRate();
    tda_.Identify();
    const std::string version = tda_.Reply.substr(0, 3);
    view_.SetStatus(tda_.Reply);
    if (version < kLowestVersion) {
        view_.SetStatus(kNoAnalyserText);
        return;
    }

    view_.ClearData();
    view_.ClearInfo();
    view_.AddInfoLine(StampedText(MainText(kMainReceived)));
    view_.ClearStatus();
    view_.SetStatus(StampedText(MainText(kMainPreparing)));
    view_.SetStatus(StampedText(MainText(kMainWaiting)));
    view_.SetElapsedText("");
    startTime_ = view_.LocalTimeMs();
    view_.SetStatus(StampedText(MainText(kMainReceiving)));
    view_.PauseTicks(1);

    if (tda_.ReceiveStore())
        view_.AppendData(tda_.RecordLines);

    if (tda_.ErrorCode != ErrorNone) {
        ReportDownloadFailure();
    } else if (view_.AbortFlag() || tda_.MeasurementCount < 1) {
        view_.SetStatus(StampedText(MainText(kMainAbort)));
    } else {
        view_.AddInfoLine(LongTimeText(view_.LocalTimeMs()) + " OK");
        view_.SetElapsedText("");
        if (ConvertReceivedData() && view_.AutoEnd()) {
            view_.ShowDataPage();
        } else {
            view_.SetAbortTdaVisible(false);
            view_.SetOkTdaVisible(true);
        }
        if (!view_.AbortFlag())
            view_.SetProgressToMax();
    }

    endTime_ = view_.LocalTimeMs();
    view_.SetElapsedText(ElapsedText(endTime_ - startTime_));
    SaveLog();
}

void ReceiveWorkflow::ReportDownloadFailure()
{
    view_.SetStatus(StampedText(view_.CounterText() + " " + MainText(kMainTransferring)));
    if (tda_.MeasurementCount == 0 && tda_.ErrorCode == ErrorCanceled)
        view_.SetStatus(StampedText(MainText(kMainNoData)));
    else
        view_.SetStatus(StampedText(view_.MessageText(MessageList::TdaError, tda_.ErrorCode)));
    view_.EnableMainWindow();
    if (view_.AutoEnd())
        view_.SetAutoTarget(kAutoTargetClose);
    view_.PauseTicks(1);
}

void ReceiveWorkflow::SaveLog()
{
    std::string why;
    if (SaveTransferLog(view_.DestFile(), view_.InfoLines(), &why))
        return;
    // The status line still tells the user, though the log itself is lost.
    view_.SetStatus(std::string(kTransferLogName) + " " + MainText(kMainCreateError));
}
