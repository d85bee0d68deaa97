/*
 * Adapts the main window to the ReceiveView interface: most methods forward to one field, widget
 * or helper of the form, so the transfer state, abort flag and auto target live on the form
 * itself. The diagnosis and WinChim flags are the process-wide ones. Text crosses each widget as
 * CP1252 bytes, converted with FromCp1252 going in and ToCp1252 coming out. Information and error
 * boxes and the memory-overflow text come from the form's host object.
 */
#include "app/main_receive_view.h"

#include "ui_form_main.h"

#include "app/cp1252.h"
#include "app/form_main.h"
#include "app/process_flags.h"
#include "app/str_holder.h"
#include "device/ttda.h"

#include <QCoreApplication>
#include <QDateTime>

bool MainReceiveView::AbortFlag() const
{
    return form_.AbortFlag;
}
void MainReceiveView::SetAbortFlag(bool on)
{
    form_.AbortFlag = on;
}
bool MainReceiveView::Ziv2000Mode() const
{
    return form_.Ziv2000Mode;
}
void MainReceiveView::SetProgressMax(int n)
{
    form_.SetProgressMax(n);
}
void MainReceiveView::SetProgress(int i)
{
    form_.SetProgress(i);
}
void MainReceiveView::ShowInfo(const std::string& text)
{
    form_.Host().ShowInfo(text);
}
void MainReceiveView::ShowError(const std::string& text)
{
    form_.Host().ShowError(text);
}
std::string MainReceiveView::MemoryOverflowText() const
{
    return form_.Host().MemoryOverflowText();
}

void MainReceiveView::SetStatus(const std::string& text)
{
    form_.SetStatusText(text);
}
std::string MainReceiveView::CounterText() const
{
    return ToCp1252(form_.ui().EditNr->text());
}
void MainReceiveView::SetCounterText(const std::string& text)
{
    form_.ui().EditNr->setText(FromCp1252(text));
}
void MainReceiveView::ClearStatus()
{
    form_.ClearStatus();
}
void MainReceiveView::ClearInfo()
{
    form_.ui().MemoInfo->clear();
}
void MainReceiveView::AddInfoLine(const std::string& line)
{
    form_.ui().MemoInfo->appendPlainText(FromCp1252(line));
}
std::vector<std::string> MainReceiveView::InfoLines() const
{
    const QString text = form_.ui().MemoInfo->toPlainText();
    std::vector<std::string> lines;
    // QString::split on an empty string yields one empty element, so an empty memo returns no
    // lines rather than one blank line. A trailing newline still gives a final empty entry:
    // "a\nb\n" becomes {"a", "b", ""}.
    if (text.isEmpty())
        return lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(ToCp1252(line));
    return lines;
}
void MainReceiveView::ClearData()
{
    form_.ui().MemoDaten->clear();
}
void MainReceiveView::AppendData(const std::vector<std::string>& lines)
{
    // One append for the whole store keeps a large download quick to show.
    std::string joined;
    // A separator is added only once joined holds something, so leading empty lines vanish while
    // inner ones stay: {"", "a", "", "b"} joins to "a\n\nb".
    for (const std::string& line : lines) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    // An empty list adds nothing, not even a blank line.
    if (!lines.empty())
        form_.ui().MemoDaten->appendPlainText(FromCp1252(joined));
}
void MainReceiveView::SetAbortTdaVisible(bool visible)
{
    form_.ui().BtnAbbruchTDA->setVisible(visible);
}
void MainReceiveView::SetOkTdaVisible(bool visible)
{
    form_.ui().BtnOKTDA->setVisible(visible);
}
void MainReceiveView::SetElapsedText(const std::string& text)
{
    form_.ui().StatusBarZeit->showMessage(FromCp1252(text));
}
void MainReceiveView::SetProgressToMax()
{
    // Reads the bar's own maximum, so this fills it whatever range was set before.
    form_.ui().Progress->setValue(form_.ui().Progress->maximum());
}
void MainReceiveView::ShowDataPage()
{
    form_.ShowPage(form_.ui().TabDaten);
}
void MainReceiveView::EnableMainWindow()
{
    if (!form_.isEnabled())
        form_.setEnabled(true);
}

void MainReceiveView::PauseTicks(int n)
{
    form_.PauseTicks(n);
}
void MainReceiveView::ProcessEvents()
{
    // Lets queued window events be handled inside a caller's long loop.
    QCoreApplication::processEvents();
}

int MainReceiveView::TransferState() const
{
    return form_.TransferState;
}
void MainReceiveView::SetTransferState(int state)
{
    form_.TransferState = state;
}
int MainReceiveView::AutoTarget() const
{
    return form_.AutoTarget;
}
void MainReceiveView::SetAutoTarget(int target)
{
    form_.AutoTarget = target;
}

bool MainReceiveView::AutoEnd() const
{
    return form_.ui().cBAutoende->isChecked();
}
int MainReceiveView::PortNumber() const
{
    return form_.PortNumber;
}
std::string MainReceiveView::DestFile() const
{
    return form_.DestFilePath();
}
bool MainReceiveView::MaxBaudRate() const
{
    return form_.ui().CBoxMaxBaut->isChecked();
}
bool MainReceiveView::SemicolonBox() const
{
    return form_.ui().CBoxSemikol->isChecked();
}
bool MainReceiveView::WinChim() const
{
    // The leading :: selects the process-wide flag from process_flags.h rather than this member of
    // the same name, so the value is shared with the settings file and the converters.
    return ::WinChim;
}
bool MainReceiveView::DiagnoseOn() const
{
    return ::DiagnoseOn;
}
void MainReceiveView::SetDiagnoseOn(bool on)
{
    ::DiagnoseOn = on;
}
FormatControls MainReceiveView::FormatControlsShown() const
{
    FormatControls controls;
    // Selected item indices are reported, not texts; a combo box with nothing selected gives -1.
    controls.separatorItem = form_.ui().EditTrennzeichen->currentIndex();
    controls.decimalItem = form_.ui().EditDeziPunkt->currentIndex();
    controls.stringDelimiterItem = form_.ui().EditStringDelim->currentIndex();
    controls.diagnoseText = ToCp1252(form_.ui().EditDiagnose->text());
    return controls;
}

std::string MainReceiveView::MessageText(MessageList list, int index) const
{
    // Any list value other than Main or Msgdlg selects the protocol-error holder.
    const StrHolder* holder = list == MessageList::Main     ? form_.StrHolderMain
                              : list == MessageList::Msgdlg ? form_.StrHolderMsgdlg
                                                            : form_.StrHolderTDaError;
    // An out-of-range index returns an empty string instead of reaching At; for example, index 20
    // on a holder of 14 entries gives {}.
    if (index < 0 || index >= holder->Count())
        return {};
    return holder->At(index);
}

long long MainReceiveView::LocalTimeMs() const
{
    const QDateTime now = QDateTime::currentDateTime();
    // The UTC offset is added to the epoch milliseconds, so the result counts local wall-clock
    // time. At an offset of +3600 s it is 3,600,000 ms larger than toMSecsSinceEpoch().
    return now.toMSecsSinceEpoch() + static_cast<long long>(now.offsetFromUtc()) * 1000;
}

PortProbe MainReceiveView::ProbePort(int portNumber)
{
    // Our own protocol object may still hold the port until its idle close;
    // the port is opened without sharing, so let go of it first.
    form_.Protocol().ClosePort();
    PortProbe probe;
    // The free ::ProbePort works on the form's port map and writes the fault and error text
    // through the two pointers. Its return value becomes probe.ok.
    probe.ok = ::ProbePort(portNumber, form_.PortMapForProbe(), &probe.fault, &probe.errorText);
    return probe;
}
