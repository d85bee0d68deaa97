// Process entry: single-instance guard, then the windows in their order.
#include "app/form_main.h"
#include "app/form_minfo.h"
#include "app/messages/default_messages.h"
#include "app/translation_editor_link.h"
#include "lang/language_settings.h"
#include "lang/language_state.h"
#include "lang/qt/form_lang.h"
#include "platform/program_dir.h"
#include "platform/qt/cp1252.h"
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
    // The state the transfers share lives as long as the program, and so does
    // the language with its translation table.
    Session session(DefaultMessageCatalog());
    LanguageState language;
    language.programBaseName =
        ProgramBaseName(PathTextFromQString(QCoreApplication::applicationFilePath()));
    language.sharedFilesDir = SharedFilesDir();
    TFormMain formMain(session, language, args);
    // The protocol window comes with the first transfer. The translation
    // window stays hidden until capture mode or "-LANGUAGE" shows it; the
    // info window is created but never shown.
    TFormlang formlang(language);
    LinkTranslationEditor(formMain, formlang, language);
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
