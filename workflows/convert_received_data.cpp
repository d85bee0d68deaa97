// The conversion run after a download: format settings, the analyser's
// identification, the writers, and the run's status texts.
#include "workflows/receive_workflow.h"

#include "interchange/conversion.h"
#include "text/text_helpers.h"
#include "workflows/status_texts.h"
#include "workflows/time_stamp.h"

bool ReceiveWorkflow::ConvertReceivedData()
{
    FormatSettings settings =
        ApplyFormatSettings(view_.FormatControlsShown(), view_.CurrentFormatSettings());
    view_.SetFormatSettings(settings);
    view_.SetCounterText("");

    const bool ziv = view_.Ziv2000Mode();
    std::string deviceId;
    if (ziv)
        deviceId = tda_.ReadDeviceNumber();

    view_.SetAbortFlag(false);
    view_.SetTransferState(kTransferConverting);
    view_.ProcessEvents();
    view_.SetStatus(StampedText(kConvertingText));
    // The pause comes before any file is written: an abort seen in it must
    // not leave a fresh output file behind a run that reports "Abbruch".
    view_.PauseTicks(1);

    ConversionResult result;
    result.status = ConversionStatus::Aborted;
    if (view_.TransferState() == kTransferConverting) {
        const bool diagnoseOn = view_.DiagnoseOn();
        ConversionRequest request;
        request.recordLines = tda_.RecordLines;
        request.announcedCount = tda_.AnnouncedCount;
        request.protocolGeneration = tda_.ProtocolGeneration;
        request.deviceId = deviceId;
        request.ziv2000Mode = ziv;
        request.winChim = view_.WinChim();
        request.semicolonBox = view_.SemicolonBox();
        request.diagnoseOn = diagnoseOn;
        request.outputPath = view_.DestFile();
        request.today = LocalDateOf(view_.LocalTimeMs());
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
            view_.SetCounterText(IntToText(counter));
            view_.ProcessEvents();
            return !view_.AbortFlag();
        };
        result = ConvertRecordLines(request, settings);
        view_.SetFormatSettings(settings);
        if (tda_.RecordLines.size() > 1)
            view_.SetCounterText(IntToText(counter));

        for (const std::string& warning : result.warnings)
            view_.SetStatus(warning);
        if (result.diagnosisFailed)
            view_.SetDiagnoseOn(false);
        switch (result.status) {
        case ConversionStatus::Done:
            if (result.shortRead)
                view_.SetStatus(
                    StampedText(ShortReadText(result.linesConverted, request.announcedCount)));
            view_.SetTransferState(kTransferDone);
            break;
        case ConversionStatus::Aborted:
            view_.SetTransferState(kTransferAborted);
            break;
        case ConversionStatus::OutputNotWritten:
            // Neither "Fertig" nor "Abbruch": the status line keeps the failure.
            view_.SetStatus(result.errorText);
            if (!result.errorDetail.empty())
                view_.AddInfoLine(result.errorDetail);
            break;
        }
    }

    if (view_.TransferState() == kTransferDone)
        view_.SetStatus(StampedText(MainText(kMainDone)));
    tda_.ClosePort();
    if (view_.TransferState() == kTransferDone)
        view_.SetStatus(StampedText(MainText(kMainDone)));
    else if (view_.TransferState() == kTransferAborted)
        view_.SetStatus(StampedText(MainText(kMainAbort)));

    if (view_.AutoEnd())
        view_.SetAutoTarget(kAutoTargetClose);
    view_.SetTransferState(kTransferIdle);
    return result.ok();
}
