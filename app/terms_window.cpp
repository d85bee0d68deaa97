// The terms of use at start-up: the terms window over the main window and its
// session, and the end of the program when they are refused.
#include "app/form_main.h"

#include "disclaimer/disclaimer_host.h"
#include "disclaimer/form_disclaim.h"
#include "platform/program_dir.h"
#include "platform/qt/message_box.h"

#include <QCoreApplication>
#include <QTimer>

namespace {

class MainWindowDisclaimerHost : public DisclaimerHost {
public:
    explicit MainWindowDisclaimerHost(TFormMain& form) : form_(form) {}

    bool DisclaimAccepted() const override { return form_.session().disclaimAccepted; }
    void AcceptDisclaimer() override { form_.session().disclaimAccepted = true; }
    std::string ProgramFolder() const override { return form_.session().programDir; }
    std::string SharedFilesFolder() const override { return SharedFilesDir(); }
    void ReportSettingsNotWritten(const std::string& fileName) override
    {
        ::ShowError(form_.session().Messages().Text(Msg::ConfigWriteError, {fileName}));
    }
    void ShowMainWindow() override
    {
        // The start-up shows it; it is hidden only when shown from elsewhere.
        if (!form_.isVisible())
            form_.show();
    }
    void CloseMainWindow() override { form_.RefuseTerms(); }

private:
    TFormMain& form_;
};

} // namespace

void TFormMain::ShowDisclaimer()
{
    if (NobodyToAcceptTerms && NobodyToAcceptTerms()) {
        // In the chosen language, which the main window's texts carry.
        TranslateForm();
        ::ShowError(session_.Text(Msg::TermsNotAccepted));
        RefuseTerms();
        return;
    }
    if (!formDisclaim_) {
        disclaimerHost_ = std::make_unique<MainWindowDisclaimerHost>(*this);
        formDisclaim_ = std::make_unique<TFormDisclaim>(*disclaimerHost_, language_);
    }
    if (formDisclaim_->isMinimized())
        formDisclaim_->showNormal();
    formDisclaim_->exec();
}

void TFormMain::RefuseTerms()
{
    if (termsRefused_)
        return;
    termsRefused_ = true;
    session_.lastOutcome = RunOutcome::TermsNotAccepted;
    Timer2->stop();
    // Closing the window from inside its own show would leave it half shown.
    if (!inFormShow_)
        EndAfterRefusal();
}

void TFormMain::EndAfterRefusal()
{
    // Not shown for a moment on the way out.
    hide();
    QTimer::singleShot(0, this, &QWidget::close);
    // Before the event loop runs, closing the last window does not end the
    // program by itself.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}
