#include "workflows/send_workflow.h"

#include "interchange/conversion.h"
#include "interchange/record_model.h"
#include "platform/file_io.h"
#include "workflows/analyser_checks.h"
#include "workflows/run_frame.h"
#include "workflows/session_log.h"
#include "workflows/time_stamp.h"
#include "workflows/transfer_log.h"

namespace {

// The pauses around reading the version reply, as older analysers need them.
constexpr int kVersionSettleMs = 50;

} // namespace

SendWorkflow::SendWorkflow(Session& session, Ttda& tda) : session_(session), tda_(tda) {}

void SendWorkflow::BtnZumClick()
{
    // The upload shares the one port and the one RecordLines with every
    // other transfer. A click during a run only gives the window back; the
    // port stays with the run (closing it under a command would lose the
    // analyser's reply to a customer line).
    if (running_ || session_.transferState != TransferState::Idle || otherTransferRunning) {
        View().EnableWindow();
        return;
    }
    running_ = true;
    logBegun_ = false;
    diagnoseOn_ = false;
    diagnoseLines_.clear();
    session_.lastOutcome = RunOutcome::None;
    tda_.ProtocolGeneration = 2;
    session_.abortFlag = false;
    session_.SetProgressMax(0);
    tda_.FastMode = session_.options.maxBaudRate;
    RunGuarded(
        session_, tda_, [this] { RunSteps(); }, logBegun_);
    session_.transferState = TransferState::Idle;
    running_ = false;
}

void SendWorkflow::RunSteps()
{
    if (!CheckAnalyserPort(session_))
        return;

    session_.SetStatus(session_.Text(Msg::CheckingVersion));
    tda_.PortNumber = session_.portNumber;
    tda_.Identify();
    tda_.Clock().SleepMs(kVersionSettleMs);
    const std::string version = tda_.Reply.substr(0, 3);
    tda_.Clock().SleepMs(kVersionSettleMs);
    if (version < kLowestVersion) {
        session_.SetStatus(session_.Text(Msg::NoAnalyser));
        session_.lastOutcome = RunOutcome::AnalyserError;
        return;
    }

    session_.ClearLog();
    logBegun_ = true;
    session_.AddLogLine(StampedText(session_, session_.Text(Msg::Sending)));
    View().ClearData();
    session_.ClearStatus();
    diagnoseOn_ = session_.diagnoseOn;
    if (diagnoseOn_) {
        // A reply may hold any byte up to its CR; the file's lines may not.
        tda_.TraceSink = [this](const std::string& line) {
            std::string scratch;
            diagnoseLines_.emplace_back(BlankControlBytes(line, scratch));
        };
    }
    View().ShowElapsed("");
    startTime_ = View().LocalTimeMs();
    View().PauseTicks(1);

    // The flag was cleared when the run began: set now, it is an abort that
    // came in the pause or before it (in the port or version check), and
    // reading the file would clear it and send everything.
    if (session_.abortFlag || session_.transferState == TransferState::Aborted) {
        // Aborted before the file was read: nothing is sent.
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Abort)));
        session_.lastOutcome = RunOutcome::Aborted;
        session_.transferState = TransferState::Idle;
    } else {
        ReadCustomerFile();
    }

    if (session_.options.autoEnd)
        session_.autoTarget = AutoTarget::Close;
    tda_.TraceSink = nullptr;
    if (diagnoseOn_)
        SaveDiagnoseFile();
    View().ShowElapsed("");
    if (session_.options.autoEnd)
        View().ShowDataPage();
    else
        View().ShowTransferButtons(false, true);
    endTime_ = View().LocalTimeMs();
    session_.AdvanceProgress();
    View().ShowElapsed(ElapsedText(endTime_ - startTime_));
    SaveLog();
}

void SendWorkflow::ReadCustomerFile()
{
    session_.SetStatus(StampedText(session_, session_.Text(Msg::OpeningPort)));
    session_.SetCounter("");
    std::string bytes;
    if (!LoadCustomerFile(bytes))
        return;

    tda_.RecordLines.clear();
    session_.transferState = TransferState::ReadingCustomerFile;
    session_.abortFlag = false;
    session_.SetStatus(StampedText(session_, session_.Text(Msg::Preparing)));
    session_.formatSettings =
        ApplyFormatSettings(session_.options.formatControls, session_.formatSettings);
    View().BringToFront();

    CustomerReadSettings settings;
    settings.ziv2000 = session_.ziv2000Mode;
    settings.fuelAsName = session_.options.fuelAsName;
    settings.separator = session_.formatSettings.separator;
    settings.stringDelimiter = session_.formatSettings.stringDelimiter;
    CustomerFileContent content = ReadCustomerRecords(bytes, settings);
    bytes.clear();
    session_.SetCounter(std::to_string(content.linesRead));
    tda_.RecordLines = std::move(content.recordLines);
    if (content.ok())
        session_.transferState = TransferState::CustomerFileRead;
    else
        RejectCustomerFile(content.fault, content.faultLine);

    View().ClearData();
    View().AppendData(tda_.RecordLines);

    if (session_.transferState == TransferState::CustomerFileRead) {
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Transferring)));
        session_.transferState = TransferState::Working;
        RunUpload();
    }
    View().PauseTicks(1);
    ShowFinalStatus();

    session_.transferState = TransferState::Idle;
    tda_.ClosePort();
    if (session_.options.autoEnd)
        session_.autoTarget = AutoTarget::Close;
}

bool SendWorkflow::LoadCustomerFile(std::string& bytes)
{
    const std::string& path = session_.options.sourceFile;
    if (!FileExists(path)) {
        session_.SetStatus(session_.Text(Msg::FileWord) + session_.options.sourceFileShown +
                           session_.Text(Msg::NotPresent));
        session_.lastOutcome = RunOutcome::CustomerFileError;
        return false;
    }
    if (!ReadFileBytes(path, bytes)) {
        session_.SetStatus(
            session_.Messages().Text(Msg::FileUnreadable, {session_.options.sourceFileShown}));
        session_.lastOutcome = RunOutcome::CustomerFileError;
        return false;
    }
    return true;
}

void SendWorkflow::RejectCustomerFile(CustomerFileFault fault, int line)
{
    const std::string lineText = std::to_string(line);
    std::string text;
    switch (fault) {
    case CustomerFileFault::None:
        return;
    case CustomerFileFault::NotZiv2000:
        text = session_.Text(Msg::NotZiv2000File);
        break;
    case CustomerFileFault::LineTooLong:
        text = session_.Messages().Text(Msg::LineTooLong, {lineText});
        break;
    case CustomerFileFault::NotText:
        text = session_.Messages().Text(Msg::NotTextFile, {lineText});
        break;
    case CustomerFileFault::NoSeparator:
        text = session_.Text(Msg::NoSeparator);
        break;
    }
    View().ShowInfo(text);
    // The box is gone once clicked; the log keeps why nothing was sent.
    session_.AddLogLine(StampedText(session_, text));
    session_.transferState = TransferState::Aborted;
    session_.abortFlag = true;
    session_.lastOutcome = RunOutcome::CustomerFileError;
    View().EnableWindow();
}

void SendWorkflow::RunUpload()
{
    const UploadResult result = tda_.SendCustomers();
    if (result.ok() && !result.AllConfirmed()) {
        // A customer line whose reply never came may be missing in the
        // analyser: no success, and the log names the first such line.
        session_.AddLogLine(StampedText(
            session_, session_.Messages().Text(Msg::LineUnconfirmed,
                                               {std::to_string(result.firstUnconfirmed)})));
        ReportUploadError(session_.Messages().ErrorText(ErrorTimeout), RunOutcome::TransferError);
    } else if (!result.ok()) {
        ReportUploadError(result.text, result.code == ErrorCanceled ? RunOutcome::Aborted
                                                                    : RunOutcome::TransferError);
    } else {
        if (result.MemoryFull()) {
            // The office software learns from the log and the exit status
            // which customers the analyser has not got.
            session_.AddLogLine(StampedText(session_, session_.Text(Msg::MemoryOverflow) + " " +
                                                          std::to_string(result.memoryFullAt)));
        }
        session_.SetStatus(StampedText(session_, session_.Messages().ErrorText(ErrorNone)));
        session_.transferState = TransferState::Done;
        session_.lastOutcome = result.MemoryFull() ? RunOutcome::MemoryFull : RunOutcome::Done;
    }
    View().EnableWindow();
}

void SendWorkflow::ReportUploadError(const std::string& errorText, RunOutcome outcome)
{
    session_.transferState = TransferState::UploadError;
    session_.SetStatus(StampedText(session_, session_.Text(Msg::ErrorWord) + " " + errorText));
    session_.lastOutcome = outcome;
}

void SendWorkflow::ShowFinalStatus()
{
    switch (session_.transferState) {
    case TransferState::Done:
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Done)));
        break;
    case TransferState::Aborted:
        session_.SetStatus(StampedText(session_, session_.Text(Msg::Abort)));
        // An abort seen in the last pause, after the upload.
        if (session_.lastOutcome != RunOutcome::CustomerFileError)
            session_.lastOutcome = RunOutcome::Aborted;
        break;
    case TransferState::UploadError:
        session_.SetStatus(StampedText(session_, session_.Text(Msg::TransferFailed)));
        break;
    case TransferState::Idle:
    case TransferState::CustomerFileRead:
    case TransferState::Working:
    case TransferState::ReadingCustomerFile:
        break;
    }
}

void SendWorkflow::SaveDiagnoseFile()
{
    const std::string path = FolderOf(session_.options.destFile) + kDiagnoseFileName;
    std::string why;
    if (WriteFileAtomically(path, TransferLogText(diagnoseLines_), &why))
        return;
    session_.SetStatus(std::string(kDiagnoseFileName) + " " + session_.Text(Msg::FileCreateError));
    if (!why.empty())
        session_.AddLogLine(why);
}

void SendWorkflow::SaveLog()
{
    SaveSessionLog(session_);
}
