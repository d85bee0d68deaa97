// The two file-name fields hold paths. Inside the program a path is CP1252
// text like every other text; the platform layer spells it for the file
// system where the file is opened, so a folder such as /home/jürgen/ reads
// right in the field and names the right folder on the disk. A name with
// letters CP1252 lacks (/home/łukasz/) is held escaped in the text and shown
// with its own letters in the field (platform/qt/cp1252.h).
#include "app/form_main.h"

#include "ui_form_main.h"

#include "platform/qt/cp1252.h"

std::string TFormMain::DestFilePath() const
{
    return PathTextFromQString(ui_->EditDestfile->text());
}

std::string TFormMain::SourceFilePath() const
{
    return PathTextFromQString(ui_->EditFilename->text());
}

void TFormMain::SetDestFilePath(const std::string& path)
{
    ui_->EditDestfile->setText(QStringFromPathText(path));
}

void TFormMain::SetSourceFilePath(const std::string& path)
{
    ui_->EditFilename->setText(QStringFromPathText(path));
}
