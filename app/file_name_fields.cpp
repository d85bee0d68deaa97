// The two file-name fields hold paths: they show them decoded with the
// local file-name encoding, so a folder such as /home/jürgen/ reads right,
// and hand them back as the bytes the file system knows.
#include "app/form_main.h"

#include "ui_form_main.h"

#include <QFile>

namespace {

std::string NativePath(const QString& shown)
{
    return QFile::encodeName(shown).toStdString();
}

QString ShownPath(const std::string& native)
{
    return QFile::decodeName(QByteArray::fromStdString(native));
}

} // namespace

std::string TFormMain::DestFilePath() const
{
    return NativePath(ui_->EditDestfile->text());
}

std::string TFormMain::SourceFilePath() const
{
    return NativePath(ui_->EditFilename->text());
}

void TFormMain::SetDestFilePath(const std::string& path)
{
    ui_->EditDestfile->setText(ShownPath(path));
}

void TFormMain::SetSourceFilePath(const std::string& path)
{
    ui_->EditFilename->setText(ShownPath(path));
}
