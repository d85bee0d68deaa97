// The menu "Hilfe": the manual in the language of the window.
#include "app/form_main.h"

#include "app/help_documents.h"
#include "app/open_document.h"
#include "lang/language_state.h"
#include "platform/program_dir.h"
#include "platform/qt/cp1252.h"

#include <QApplication>
#include <QFileInfo>
#include <QScopeGuard>

void TFormMain::mnHilfeClick()
{
    ShowHelp(PathTextFromQString(QFileInfo(QCoreApplication::applicationName()).fileName()));
}

void TFormMain::ShowHelp(const std::string& baseName)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto normalCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    // The user's own copy in the program folder first, then the shipped one.
    const std::vector<std::string> folders = {session_.programDir, language_.sharedFilesDir};
    for (const std::string& candidate : HelpCandidates(language_.languageFile, baseName)) {
        const std::string found = FindFileInFolders(candidate, folders);
        if (!found.empty()) {
            OpenDocument(found);
            return;
        }
    }
    normalCursor.dismiss();
    QApplication::restoreOverrideCursor();
    ShowError(session_.Text(Msg::HelpFileWord) + " " + baseName + " " +
              session_.Text(Msg::HelpNotFound));
}
