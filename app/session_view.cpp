// How the main window shows the session: status line, counter, progress,
// log, the raw data lines and the transfer page's buttons.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"

#include <QCoreApplication>
#include <QDateTime>

void TFormMain::ShowStatus(const std::string& text)
{
    ui_->EditMsg->setText(FromCp1252(text));
}

void TFormMain::ShowCounter(const std::string& text)
{
    ui_->EditNr->setText(FromCp1252(text));
}

void TFormMain::ShowProgress(int value, int max)
{
    ui_->Progress->setVisible(true);
    // A range of 0..0 would make the bar an endless busy animation (a
    // repaint every frame for as long as the window is open): an empty
    // range shows as an empty bar.
    const int shownMax = max > 0 ? max : 1;
    if (ui_->Progress->maximum() != shownMax || ui_->Progress->minimum() != 0)
        ui_->Progress->setRange(0, shownMax);
    ui_->Progress->setValue(max > 0 ? value : 0);
}

void TFormMain::ShowLogLine(const std::string& line)
{
    ui_->MemoInfo->appendPlainText(FromCp1252(line));
}

void TFormMain::ClearLogView()
{
    ui_->MemoInfo->clear();
}

void TFormMain::ClearData()
{
    ui_->MemoDaten->clear();
}

void TFormMain::AppendData(const std::vector<std::string>& lines)
{
    // One append for the whole store keeps a large download quick to show.
    std::string joined;
    for (const std::string& line : lines) {
        if (!joined.empty())
            joined += '\n';
        joined += line;
    }
    if (!lines.empty())
        ui_->MemoDaten->appendPlainText(FromCp1252(joined));
}

void TFormMain::ShowTransferButtons(bool abortVisible, bool okVisible)
{
    ui_->BtnAbbruchTDA->setVisible(abortVisible);
    ui_->BtnOKTDA->setVisible(okVisible);
}

void TFormMain::ShowElapsed(const std::string& text)
{
    ui_->StatusBarZeit->showMessage(FromCp1252(text));
}

void TFormMain::ShowDataPage()
{
    ShowPage(ui_->TabDaten);
}

void TFormMain::EnableWindow()
{
    if (!isEnabled())
        setEnabled(true);
}

void TFormMain::BringToFront()
{
    raise();
    activateWindow();
}

void TFormMain::ShowInfo(const std::string& text)
{
    ::ShowInfo(text);
}

void TFormMain::ShowError(const std::string& text)
{
    ::ShowError(text);
}

void TFormMain::ProcessEvents()
{
    QCoreApplication::processEvents();
}

long long TFormMain::LocalTimeMs() const
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.toMSecsSinceEpoch() + static_cast<long long>(now.offsetFromUtc()) * 1000;
}
