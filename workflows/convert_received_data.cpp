// The conversion run after a download: format settings, the analyser's
// identification, the writers, and the run's status texts.
#include "workflows/receive_workflow.h"

#include "interchange/conversion.h"
#include "text/text_helpers.h"
#include "workflows/run_frame.h"
#include "workflows/time_stamp.h"

bool ReceiveWorkflow::ConvertReceivedData()
{
    FormatSettings settings =
        ApplyFormatSettings(session_.options.formatControls, session_.formatSettings);
    session_.formatSettings = settings;
    session_.SetCounter("");

    const bool ziv = session_.ziv2000Mode;
    std::string deviceId;
    if (ziv)
        deviceId = tda_.ReadDeviceNumber();

    session_.abortFlag = false;
    session_.transferState = TransferState::Working;
    View().ProcessEvents();
    session_.SetStatus(StampedText(session_, session_.Text(Msg::Converting)));
    // The pause comes before any file is written: an abort seen in it must
    // not leave a fresh output file behind a run that reports "Abbruch".
    View().PauseTicks(1);

    ConversionResult result;
    result.status = ConversionStatus::Aborted;
    session_.lastOutcome = RunOutcome::Aborted;
    if (session_.transferState == TransferState::Working) {
        ConversionRequest request;
        request.recordLines = tda_.RecordLines;
        request.announcedCount = tda_.AnnouncedCount;
        request.protocolGeneration = tda_.ProtocolGeneration;
        request.deviceId = deviceId;
        request.ziv2000Mode = ziv;
        request.winChim = session_.winChim;
        request.semicolonBox = session_.options.semicolonBox;
        request.diagnoseOn = session_.diagnoseOn;
        request.outputPath = session_.options.destFile;
        request.today = LocalDateOf(View().LocalTimeMs());
        // Showing the counter and handling clicks for every line would cost
        // more than converting it; a look every few hundred lines keeps the
        // window live and the abort button working.
        int counter = 0;
        int sinceLook = 0;
        request.progress = [&](int recordCounter) {
            counter = recordCounter;
            if (++sinceLook < kLinesPerEventPass)
                return true;
            sinceLook = 0;
            session_.SetCounter(IntToText(counter));
            View().ProcessEvents();
            return !session_.abortFlag;
        };
        result = ConvertRecordLines(request, settings);
        session_.formatSettings = settings;
        if (tda_.RecordLines.size() > 1)
            session_.SetCounter(IntToText(counter));

        // Side files that could not be written: the status line says which,
        // the log says why; the output is not affected.
        const std::string& createError = session_.Text(Msg::FileCreateError);
        if (result.diagnosisFailed) {
            session_.SetStatus(result.diagnosisFileName + " " + createError);
            if (!result.diagnosisError.empty())
                session_.AddLogLine(result.diagnosisError);
            session_.diagnoseOn = false;
        } else if (result.commentFailed) {
            session_.SetStatus(session_.Text(Msg::CommentFileError));
            if (!result.commentError.empty())
                session_.AddLogLine(result.commentError);
        }
        switch (result.status) {
        case ConversionStatus::Done:
            if (result.shortRead)
                session_.SetStatus(StampedText(
                    session_,
                    session_.Messages().Text(Msg::ShortRead, {IntToText(result.linesConverted),
                                                              IntToText(request.announcedCount)})));
            session_.transferState = TransferState::Done;
            session_.lastOutcome = RunOutcome::Done;
            break;
        case ConversionStatus::Aborted:
            session_.transferState = TransferState::Aborted;
            session_.lastOutcome = RunOutcome::Aborted;
            break;
        case ConversionStatus::OutputNotWritten:
            session_.lastOutcome = RunOutcome::OutputNotWritten;
            // Neither "Fertig" nor "Abbruch": the status line keeps the failure.
            session_.SetStatus(FileNameOf(request.outputPath) + " " + createError);
            if (!result.errorDetail.empty())
                session_.AddLogLine(result.errorDetail);
            break;
        }
    }

    if (session_.transferState == TransferState::Done)
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Done)));
    tda_.ClosePort();
    if (session_.transferState == TransferState::Done)
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Done)));
    else if (session_.transferState == TransferState::Aborted)
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Abort)));

    if (session_.options.autoEnd)
        session_.autoTarget = AutoTarget::Close;
    session_.transferState = TransferState::Idle;
    return result.ok();
}
