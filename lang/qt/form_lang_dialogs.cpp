/*
 * Runs the real file and language-name dialogs that the translation editor puts behind its dialog
 * members, converting between Qt strings and the CP1252 text the table keeps.
 */
#include "lang/qt/form_lang_dialogs.h"

#include "platform/qt/cp1252.h"

#include <QFileDialog>
#include <QInputDialog>

QStringList LanguageFileNameFilters()
{
    // The bracket pattern lets the language filter match the extension in any case, e.g. both
    // ".lng" and ".LNG".
    return {"Sprach-Datei -*.lng (*.[lL][nN][gG])", "Alle Dateien (*)"};
}

std::optional<QString> RunLanguageFileDialog(QWidget* parent, bool save,
                                             const TFormlang::FileDialogRequest& request)
{
    QFileDialog dialog(parent, QString(), request.initialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving allows a new name; opening accepts only an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(request.nameFilters);
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.proposedFile.isEmpty())
        dialog.selectFile(request.proposedFile);
    // Cancelling, or accepting with nothing selected, both give nothing.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

std::optional<std::string> RunLanguageNameDialog(QWidget* parent, const std::string& proposed)
{
    bool ok = false;
    const QString name = QInputDialog::getText(parent, "Sprachverwaltung",
                                               FromCp1252("Name der Sprache im Sprachmen\xFC:"),
                                               QLineEdit::Normal, FromCp1252(proposed), &ok);
    // Cancel gives nothing; an accepted empty text comes back as an empty string, which
    // ChooseLanguageName replaces with the file's base name.
    if (!ok)
        return std::nullopt;
    return ToCp1252(name);
}
