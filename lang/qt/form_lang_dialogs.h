// The real dialogs of the translation editor, behind its dialog seams.
#pragma once

#include "lang/qt/form_lang.h"

#include <QStringList>
#include <optional>
#include <string>

class QWidget;

// The editor's file filter "Sprach-Datei -*.lng|*.lng|Alle Dateien|*.*" as Qt
// name filters; the extension matches without regard to case (ENG_TRANZOR.LNG).
QStringList LanguageFileNameFilters();

std::optional<QString> RunLanguageFileDialog(QWidget* parent, bool save,
                                             const TFormlang::FileDialogRequest& request);
std::optional<std::string> RunLanguageNameDialog(QWidget* parent, const std::string& proposed);
