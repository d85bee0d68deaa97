// Process entry: single-instance guard, then the windows in their order.
#include "app/form_main.h"
#include "app/form_minfo.h"
#include "app/messages/default_messages.h"
#include "platform/qt/single_instance.h"
#include "platform/qt/termination_watch.h"
#include "platform/termination_signals.h"

#include <QApplication>

int main(int argc, char** argv)
{
    IgnoreFileSizeSignal();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Tranzor");
    if (!EnforceSingleInstance())
        return 0;

    QStringList args = QApplication::arguments();
    args.removeFirst();
    // The state the transfers share lives as long as the program.
    Session session(DefaultMessageCatalog());
    TFormMain formMain(session, args);
    // The protocol window and the translation window join here with their
    // subsystems; the info window is created but never shown.
    TFormMInfo formMInfo;
    // A logout or Ctrl+C aborts a transfer cleanly instead of killing it.
    TerminationWatch termination;
    QObject::connect(&termination, &TerminationWatch::terminationRequested, &formMain,
                     &TFormMain::TerminationRequested);
    formMain.show();
    const int status = app.exec();
    // The office software learns from the exit status how the transfer ended.
    return status != 0 ? status : session.ExitStatus();
}
