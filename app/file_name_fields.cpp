// The two file-name fields hold paths. Inside the program a path is CP1252
// text like every other text; the platform layer spells it for the file
// system where the file is opened, so a folder such as /home/jürgen/ reads
// right in the field and names the right folder on the disk.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "platform/qt/cp1252.h"

std::string TFormMain::DestFilePath() const
{
    return ToCp1252(ui_->EditDestfile->text());
}

std::string TFormMain::SourceFilePath() const
{
    return ToCp1252(ui_->EditFilename->text());
}

void TFormMain::SetDestFilePath(const std::string& path)
{
    ui_->EditDestfile->setText(FromCp1252(path));
}

void TFormMain::SetSourceFilePath(const std::string& path)
{
    ui_->EditFilename->setText(FromCp1252(path));
}
