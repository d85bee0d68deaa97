// What every transfer uses of the main window: the progress display, the
// abort button, the pause between steps and TimerAuto, which counts the
// pauses down, marks an automatic run and ends the program after it.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "platform/qt/cp1252.h"
#include "app/str_holder.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

namespace {

constexpr int kAbortEntry = 6;   // "Abbruch                 "
constexpr int kWaitingEntry = 9; // "Warte auf Daten       "

} // namespace

void TFormMain::BtnMainAbbruchClick()
{
    AbortFlag = true;
}

void TFormMain::SetProgressMax(int n)
{
    ui_->Progress->setVisible(true);
    ui_->Progress->setRange(0, n);
    QCoreApplication::processEvents();
}

void TFormMain::SetProgress(int i)
{
    ui_->Progress->setValue(i);
    ui_->EditNr->setText(QString::number(i));
    QCoreApplication::processEvents();
}

void TFormMain::PauseTicks(int n)
{
    const bool abortBefore = AbortFlag;
    if (n <= 0) {
        // No tick to wait for: only let the window catch up.
        WaitCount = 0;
        QCoreApplication::processEvents();
        return;
    }
    WaitCount = n;
    if (!TimerAuto->isActive())
        TimerAuto->start();
    // Blocks until the next event (a tick, a click) arrives, never spins.
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (WaitCount == 0)
            return;
        if (AbortFlag != abortBefore) {
            TransferState = 5;
            return;
        }
    }
}

void TFormMain::TimerAutoTimer()
{
    if (AutoTarget == 1 || AutoTarget == 2) {
        // An automatic run always ends the program when it is done.
        ui_->cBAutoende->setChecked(true);
        QCoreApplication::processEvents();
        AutoTarget = 3;
    }
    if (AutoTarget == 4)
        close();
    if (WaitCount > 0) {
        --WaitCount;
        if (AbortFlag) {
            TimerAuto->stop();
            SetStatusText(StrHolderMain->At(kAbortEntry));
        }
        ui_->LabelZeit->setText(AutoTarget != 0 ? QStringLiteral("-")
                                                : FromCp1252(StrHolderMain->At(kWaitingEntry) +
                                                             std::to_string(WaitCount)));
        QCoreApplication::processEvents();
    }
}
