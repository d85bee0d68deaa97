// The service page "Tda": the store status query, a test customer file, and
// a viewer for any text file. No menu leads to it.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "interchange/test_customer_file.h"
#include "platform/file_io.h"
#include "platform/qt/cp1252.h"
#include "workflows/store_status.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// A file the viewer takes: far more than any customer or data file.
constexpr qint64 kMaxViewedFileBytes = 16 * 1024 * 1024;

} // namespace

std::optional<QString> TFormMain::RunTdaFileDialog(FilenameEdit::DialogKind kind)
{
    const FilenameEdit::DialogRequest request{kind, QString(), QString(), {}, 0};
    if (tdaDialogRunner_)
        return tdaDialogRunner_(request);
    QFileDialog dialog(this);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = kind == FilenameEdit::DialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

void TFormMain::BtnErzeugenClick()
{
    const std::string bytes = TestCustomerFileBytes();
    const std::optional<QString> chosen = RunTdaFileDialog(FilenameEdit::DialogKind::Save);
    if (!chosen || chosen->isEmpty())
        return;
    const std::string path = PathTextFromQString(*chosen);
    if (!WriteFileAtomically(path, bytes))
        ShowError(session_.Messages().Text(Msg::ConfigWriteError, {path}));
}

void TFormMain::BtnStatusClick()
{
    if (TransferRunning())
        return; // the analyser is busy with a run
    if (!storeStatus_)
        storeStatus_ = std::make_unique<StoreStatusQuery>(session_, Protocol());
    storeStatus_->BtnStatusClick();
}

void TFormMain::BtnOpenClick()
{
    const std::optional<QString> chosen = RunTdaFileDialog(FilenameEdit::DialogKind::Open);
    if (!chosen || chosen->isEmpty())
        return;
    const std::string path = PathTextFromQString(*chosen);
    if (QFileInfo(*chosen).size() > kMaxViewedFileBytes) {
        ShowError(session_.Messages().Text(Msg::FileTooLarge, {path}));
        return;
    }
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) {
        ShowError(session_.Messages().Text(Msg::FileUnreadable, {path}));
        return;
    }
    // Lines may end with CR LF, LF or a lone CR; the memo wants LF.
    QString text = FromCp1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui_->MemoDaten->setPlainText(text);
}

void TFormMain::BtnAbbruchTDAClick()
{
    ShowPage(ui_->TabDaten);
    session_.abortFlag = true;
}
