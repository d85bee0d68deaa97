/*
 * Presents the main window to the analyser operations and transfer runs through the ReceiveView
 * interface. Nearly every method reads or writes a single form field, widget or process-wide flag,
 * converting text between CP1252 std::string and QString at each widget. Information and error
 * boxes go straight to the free message-box functions. The memory-overflow text is a fixed entry
 * of the main string holder. The format settings are held in this object, so they survive from one
 * run to the next.
 */
#include "app/main_transfer_host.h"

#include "ui_form_main.h"

#include "platform/qt/cp1252.h"
#include "app/form_main.h"
#include "platform/qt/message_box.h"
#include "app/process_flags.h"
#include "app/str_holder.h"
#include "device/ttda.h"

#include <QCoreApplication>
#include <QDateTime>

bool MainTransferHost::AbortFlag() const
{
    return form_.AbortFlag;
}
void MainTransferHost::SetAbortFlag(bool on)
{
    form_.AbortFlag = on;
}
bool MainTransferHost::Ziv2000Mode() const
{
    return form_.Ziv2000Mode;
}
void MainTransferHost::SetProgressMax(int n)
{
    form_.SetProgressMax(n);
}
void MainTransferHost::SetProgress(int i)
{
    form_.SetProgress(i);
}
void MainTransferHost::ShowInfo(const std::string& text)
{
    ::ShowInfo(text);
}
void MainTransferHost::ShowError(const std::string& text)
{
    ::ShowError(text);
}
std::string MainTransferHost::MemoryOverflowText() const
{
    constexpr int kMemoryOverflowEntry = 17; // "Speicherüberlauf bei Datensatz"
    // At is called without the Count check that MessageText makes, so the main holder must have at
    // least 18 entries.
    return form_.StrHolderMain->At(kMemoryOverflowEntry);
}

void MainTransferHost::SetStatus(const std::string& text)
{
    form_.SetStatusText(text);
}
std::string MainTransferHost::CounterText() const
{
    return ToCp1252(form_.ui().EditNr->text());
}
void MainTransferHost::SetCounterText(const std::string& text)
{
    form_.ui().EditNr->setText(FromCp1252(text));
}
void MainTransferHost::ClearStatus()
{
    form_.ClearStatus();
}
void MainTransferHost::ClearInfo()
{
    form_.ui().MemoInfo->clear();
}
void MainTransferHost::AddInfoLine(const std::string& line)
{
    form_.ui().MemoInfo->appendPlainText(FromCp1252(line));
}
std::vector<std::string> MainTransferHost::InfoLines() const
{
    const QString text = form_.ui().MemoInfo->toPlainText();
    std::vector<std::string> lines;
    // An empty memo would split into one empty string, so it returns an empty vector instead. A
    // trailing newline still yields a last empty line: "x\n" gives {"x", ""}.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToCp1252(line));
    return lines;
}
void MainTransferHost::ClearData()
{
    form_.ui().MemoDaten->clear();
}
void MainTransferHost::AppendData(const std::vector<std::string>& lines)
{
    // One append for the whole store keeps a large download quick to show.
    std::string joined;
    for (const std::string& line : lines) {
        // The newline goes in only after the first non-empty text, so leading empty lines drop out
        // while later ones survive: {"", "p", "", "q"} becomes "p\n\nq".
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    // Nothing is appended for an empty list.
    if (!lines.empty())
        form_.ui().MemoDaten->appendPlainText(FromCp1252(joined));
}
void MainTransferHost::SetAbortTdaVisible(bool visible)
{
    form_.ui().BtnAbbruchTDA->setVisible(visible);
}
void MainTransferHost::SetOkTdaVisible(bool visible)
{
    form_.ui().BtnOKTDA->setVisible(visible);
}
void MainTransferHost::SetElapsedText(const std::string& text)
{
    form_.ui().StatusBarZeit->showMessage(FromCp1252(text));
}
void MainTransferHost::SetProgressToMax()
{
    // Uses whatever maximum the bar currently has, so the bar is full regardless of the earlier
    // range.
    form_.ui().Progress->setValue(form_.ui().Progress->maximum());
}
void MainTransferHost::ShowDataPage()
{
    form_.ShowPage(form_.ui().TabDaten);
}
void MainTransferHost::EnableMainWindow()
{
    if (!form_.isEnabled())
        form_.setEnabled(true);
}

void MainTransferHost::PauseTicks(int n)
{
    form_.PauseTicks(n);
}
void MainTransferHost::ProcessEvents()
{
    // Handles pending window events while a caller's loop is still running.
    QCoreApplication::processEvents();
}

int MainTransferHost::TransferState() const
{
    return form_.TransferState;
}
void MainTransferHost::SetTransferState(int state)
{
    form_.TransferState = state;
}
int MainTransferHost::AutoTarget() const
{
    return form_.AutoTarget;
}
void MainTransferHost::SetAutoTarget(int target)
{
    form_.AutoTarget = target;
}

bool MainTransferHost::AutoEnd() const
{
    return form_.ui().cBAutoende->isChecked();
}
int MainTransferHost::PortNumber() const
{
    return form_.PortNumber;
}
std::string MainTransferHost::DestFile() const
{
    return form_.DestFilePath();
}
bool MainTransferHost::MaxBaudRate() const
{
    return form_.ui().CBoxMaxBaut->isChecked();
}
bool MainTransferHost::SemicolonBox() const
{
    return form_.ui().CBoxSemikol->isChecked();
}
bool MainTransferHost::WinChim() const
{
    // :: reaches the shared flag from process_flags.h, not this method, so every reader of that
    // flag sees the same value.
    return ::WinChim;
}
bool MainTransferHost::DiagnoseOn() const
{
    return ::DiagnoseOn;
}
// Writes the process-wide flag, so the change is visible beyond this object.
void MainTransferHost::SetDiagnoseOn(bool on)
{
    ::DiagnoseOn = on;
}
FormatControls MainTransferHost::FormatControlsShown() const
{
    FormatControls controls;
    // These are the combo boxes' current indices, -1 where no item is chosen.
    controls.separatorItem = form_.ui().EditTrennzeichen->currentIndex();
    controls.decimalItem = form_.ui().EditDeziPunkt->currentIndex();
    controls.stringDelimiterItem = form_.ui().EditStringDelim->currentIndex();
    controls.diagnoseText = ToCp1252(form_.ui().EditDiagnose->text());
    return controls;
}

std::string MainTransferHost::MessageText(MessageList list, int index) const
{
    // Main and Msgdlg pick their own holders; any other value falls through to the protocol-error
    // holder.
    const StrHolder* holder = list == MessageList::Main     ? form_.StrHolderMain
                              : list == MessageList::Msgdlg ? form_.StrHolderMsgdlg
                                                            : form_.StrHolderTDaError;
    // Negative indices and indices at or beyond Count() give an empty string.
    if (index < 0 || index >= holder->Count())
        return {};
    return holder->At(index);
}

long long MainTransferHost::LocalTimeMs() const
{
    const QDateTime now = QDateTime::currentDateTime();
    // Adding offsetFromUtc() in milliseconds shifts the epoch time to local wall-clock time: at
    // UTC+2 the result is 7,200,000 ms ahead of the epoch value.
    return now.toMSecsSinceEpoch() + static_cast<long long>(now.offsetFromUtc()) * 1000;
}

PortProbe MainTransferHost::ProbePort(int portNumber)
{
    // Our own protocol object may still hold the port until its idle close;
    // the port is opened without sharing, so let go of it first.
    form_.Protocol().ClosePort();
    PortProbe probe;
    // ::ProbePort gets the form's port map and fills fault and errorText through pointers; its
    // result is stored in ok.
    probe.ok = ::ProbePort(portNumber, form_.PortMapForProbe(), &probe.fault, &probe.errorText);
    return probe;
}
