// What every transfer uses of the main window: the abort button, the pause
// between steps and TimerAuto, which counts the pauses down, marks an
// automatic run and ends the program after it.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "device/event_wait.h"
#include "platform/qt/cp1252.h"

#include <QCoreApplication>
#include <QTimer>

void TFormMain::BtnMainAbbruchClick()
{
    session_.abortFlag = true;
}

void TFormMain::SetProgressMax(int n)
{
    session_.SetProgressMax(n);
}

void TFormMain::SetProgress(int i)
{
    session_.SetProgress(i);
}

void TFormMain::PauseTicks(int n)
{
    const bool abortBefore = session_.abortFlag;
    if (n <= 0) {
        // No tick to wait for: only let the window catch up.
        WaitCount = 0;
        QCoreApplication::processEvents();
        return;
    }
    WaitCount = n;
    if (!TimerAuto->isActive())
        TimerAuto->start();
    WaitInEventLoop([&] { return WaitCount == 0 || session_.abortFlag != abortBefore; });
    if (WaitCount != 0)
        session_.transferState = TransferState::Aborted;
}

void TFormMain::TimerAutoTimer()
{
    if (session_.autoTarget == AutoTarget::Send || session_.autoTarget == AutoTarget::Receive) {
        // An automatic run always ends the program when it is done.
        ui_->cBAutoende->setChecked(true);
        session_.autoTarget = AutoTarget::Running;
    }
    if (session_.autoTarget == AutoTarget::Close) {
        closingByItself_ = true;
        close();
    }
    if (WaitCount > 0) {
        --WaitCount;
        if (session_.abortFlag) {
            TimerAuto->stop();
            SetStatusText(session_.Text(Msg::Abort));
        }
        ui_->LabelZeit->setText(
            session_.autoTarget != AutoTarget::None
                ? QStringLiteral("-")
                : FromCp1252(session_.Text(Msg::Waiting) + std::to_string(WaitCount)));
    }
    // An idle window wakes nobody: the timer runs again with the next pause
    // or the next close an automatic run asks for.
    if (WaitCount == 0 && session_.autoTarget != AutoTarget::Send &&
        session_.autoTarget != AutoTarget::Receive && session_.autoTarget != AutoTarget::Close)
        TimerAuto->stop();
}
