// The settings file and the configuration page: loading the file into the
// controls, saving the controls, and the save/discard question.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "app/str_holder.h"
#include "config/config_write_error.h"
#include "config/ini_file.h"
#include "config/port_entries.h"
#include "config/settings.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"
#include "serial/port_map.h"

#include <algorithm>
#include <utility>

namespace {

void SelectListItem(QComboBox* list, int stored, int count)
{
    list->setCurrentIndex(ListItem(stored, count).value_or(-1));
}

} // namespace

void TFormMain::LoadConfig()
{
    const IniFile ini = IniFile::Load(SettingsFilePath(session_.programDir));
    const Settings s = LoadSettings(ini);
    ApplySettingsToControls(s);
    // The devices are read once at start-up (DetectUsbCable); a discard
    // reads the [Ports] entries again, and where they changed, the cable,
    // its label and the list follow them over the devices kept.
    PortMap map = session_.portMap.WithExplicitEntries(ReadPortEntries(ini));
    const bool entriesChanged = map.ExplicitEntries() != session_.portMap.ExplicitEntries();
    session_.portMap = std::move(map);
    SyncProtocol();
    if (entriesChanged && session_.portMap.DevicesLookedUp()) {
        DetectUsbCable();
        ListPorts();
    }
    // The port list shows the port the next transfer uses: after a discard
    // that is the file's port again, not an entry picked since.
    SelectComportEntry();
    ApplyZivMode();
}

void TFormMain::SetDiagnoseName(const QString& name)
{
    // Typing stops at ten characters, but a longer name from the file is
    // shown whole (the field would cut it otherwise).
    ui_->EditDiagnose->setMaxLength(
        std::max<int>(kDiagnoseTypedLength, static_cast<int>(name.size())));
    ui_->EditDiagnose->setText(name);
}

void TFormMain::ApplySettingsToControls(const Settings& s)
{
    // In the order the keys are read; each control's own handler runs.
    session_.portNumber = s.Comport;
    SelectListItem(ui_->EditTrennzeichen, s.Trennzeichen, kTrennzeichenItems);
    SelectListItem(ui_->EditStringDelim, s.Delimter, kDelimterItems);
    SelectListItem(ui_->EditDeziPunkt, s.Dezipunkt, kDezipunktItems);
    ui_->CBoxDiagnose->setChecked(s.Diag);
    SetDiagnoseName(FromCp1252(s.Diagnose));
    if (const auto item = ProtokollItem(s.Protokoll))
        ui_->RadioGrpZIV->setItemIndex(*item);
    else
        ui_->RadioGrpZIV->setItemIndex(-1);
    ui_->CBoxBrenninName->setChecked(s.BrennInName);
    ui_->CBoxMaxBaut->setChecked(s.Max);
    session_.portDelay = s.TDATIME;
    // An acceptance of this run stands, also when the file could not keep it.
    session_.disclaimAccepted = session_.disclaimAccepted || s.Disclaim;
    ui_->CBoxSemikol->setChecked(s.TrennzeichenVom);
    ui_->cBAutoende->setChecked(s.AutoEnde);
    session_.winChim = s.WinChim;
}

Settings TFormMain::SettingsFromControls() const
{
    Settings s;
    s.Comport = session_.portNumber;
    s.Trennzeichen = ui_->EditTrennzeichen->currentIndex();
    s.Delimter = ui_->EditStringDelim->currentIndex();
    s.Dezipunkt = ui_->EditDeziPunkt->currentIndex();
    s.Diag = ui_->CBoxDiagnose->isChecked();
    s.Diagnose = ToCp1252(ui_->EditDiagnose->text());
    s.Protokoll = ui_->RadioGrpZIV->itemIndex();
    s.BrennInName = ui_->CBoxBrenninName->isChecked();
    s.Max = ui_->CBoxMaxBaut->isChecked();
    s.TDATIME = session_.portDelay;
    s.Disclaim = session_.disclaimAccepted;
    s.TrennzeichenVom = ui_->CBoxSemikol->isChecked();
    s.AutoEnde = ui_->cBAutoende->isChecked();
    s.WinChim = session_.winChim;
    return s;
}

void TFormMain::SaveConfig()
{
    try {
        SaveSettingsFile(SettingsFilePath(session_.programDir), SettingsFromControls());
    } catch (const ConfigWriteError& error) {
        // Nothing was written; the changes stay unsaved.
        ::ShowError(session_.Messages().Text(Msg::ConfigWriteError, {error.FileName()}));
        return;
    }
    session_.configModified = false;
}

void TFormMain::AskSaveConfig()
{
    if (AskYesNo(session_.Text(Msg::SaveConfigQuestion))) {
        SaveConfig();
        return;
    }
    LoadConfig();
    session_.configModified = false;
}

void TFormMain::BtnSpeichernClick()
{
    AskSaveConfig();
}
