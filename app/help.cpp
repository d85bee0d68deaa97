// The menu "Hilfe": the manual in the language of the window.
#include "app/form_main.h"

#include "app/help_documents.h"
#include "app/open_document.h"
#include "lang/language_state.h"
#include "platform/program_dir.h"
#include "platform/qt/cp1252.h"

#include <QApplication>
#include <QFileInfo>

void TFormMain::mnHilfeClick()
{
    ShowHelp(PathTextFromQString(QFileInfo(QCoreApplication::applicationName()).fileName()));
}

void TFormMain::ShowHelp(const std::string& baseName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const std::string& candidate : HelpCandidates(language_.languageFile, baseName)) {
        const std::string found = FindShippedFile(candidate);
        if (found.empty())
            continue;
        OpenDocument(found);
        QApplication::restoreOverrideCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    ShowError(session_.Text(Msg::HelpFileWord) + " " + baseName + " " +
              session_.Text(Msg::HelpNotFound));
}
