// The service page "Tda": the store status query, a test customer file, and
// a viewer for any text file. No menu leads to it.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "interchange/test_customer_file.h"
#include "platform/file_io.h"
#include "platform/qt/cp1252.h"
#include "workflows/store_status.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A file the viewer takes: far more than any customer or data file.
constexpr qint64 kMaxViewedFileBytes = 16 * 1024 * 1024;

} // namespace

std::optional<QString> TFormMain::RunTdaFileDialog(FilenameEdit::DialogKind kind)
{
    // No filter and no file name to start from.
    const FilenameEdit::DialogRequest request{kind, QString(), QString(), {}, 0};
    return tdaDialogRunner_ ? tdaDialogRunner_(request)
                            : FilenameEdit::ShowFileDialog(this, request);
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
    // A close asked for during the query waited for its end.
    if (closeAfterTransfer_)
        close();
}

void TFormMain::BtnOpenClick()
{
    const std::optional<QString> chosen = RunTdaFileDialog(FilenameEdit::DialogKind::Open);
    if (!chosen || chosen->isEmpty())
        return;
    const std::string path = PathTextFromQString(*chosen);
    // Only a regular file: a device or a pipe never ends.
    QFile file(*chosen);
    if (!QFileInfo(*chosen).isFile() || !file.open(QIODevice::ReadOnly)) {
        ShowError(session_.Messages().Text(Msg::FileUnreadable, {path}));
        return;
    }
    // Read to one byte past the limit, as a file may grow meanwhile.
    const QByteArray bytes = file.read(kMaxViewedFileBytes + 1);
    if (bytes.size() > kMaxViewedFileBytes) {
        ShowError(session_.Messages().Text(Msg::FileTooLarge, {path}));
        return;
    }
    // Lines may end with CR LF, LF or a lone CR; the memo wants LF.
    QString text = FromCp1252(std::string_view(bytes.constData(), bytes.size()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    ui_->MemoDaten->setPlainText(text);
}

void TFormMain::BtnAbbruchTDAClick()
{
    ShowPage(ui_->TabDaten);
    session_.abortFlag = true;
}
