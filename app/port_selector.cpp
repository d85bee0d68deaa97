// The analyser's USB cable and the port list of the configuration page:
// found once at start-up, no refresh while the program runs.
#include "app/form_main.h"

#include "ui_form_main.h"

#include "app/comport_entries.h"
#include "platform/qt/cp1252.h"
#include "platform/qt/message_box.h"
#include "serial/cable_lookup.h"
#include "serial/port_list.h"

void TFormMain::ReadSerialDevices()
{
    session_.portMap =
        PortMap(session_.portMap.ExplicitEntries(), session_.portDiscovery->Devices());
    SyncProtocol();
}

void TFormMain::DetectUsbCable()
{
    CablePort = 0;
    CableFound = false;
    int n = 0;
    try {
        // The devices are read once; a later call (a discard that changed
        // [Ports]) looks again among those kept.
        if (!session_.portMap.DevicesLookedUp())
            ReadSerialDevices();
        n = FindUsbPort(kCableVendorId, kCableProductId);
    } catch (...) {
        // No device is known, but the [Ports] entries need none and stay
        // usable; asking again would be a refresh the program does not do.
        session_.portMap = PortMap(session_.portMap.ExplicitEntries(), {});
        SyncProtocol();
        ::ShowInfo(session_.Text(Msg::PortsUnreadable));
    }
    CablePort = n;
    if (n != 0) {
        CableFound = n >= kFirstComPort && n <= kLastComPort;
        if (!CableFound)
            CablePort = 0;
    }
    ShowCableLabel();
}

void TFormMain::ShowCableLabel()
{
    const std::string label =
        CableFound ? session_.Messages().Text(Msg::CableLabel, {std::to_string(CablePort)})
                   : session_.Text(Msg::NoCableLabel);
    ui_->LabelKeinUSBCable->setText(FromCp1252(label));
}

int TFormMain::FindUsbPort(std::uint16_t vendorId, std::uint16_t productId)
{
    const CableLookup cable = FindCable(session_.portMap, vendorId, productId);
    CableName = cable.name;
    return cable.port;
}

void TFormMain::ListPorts()
{
    QComboBox* list = ui_->EditComport;
    list->clear();
    for (const std::string& entry :
         PortListEntries(session_.portMap, CablePort, CableName, *session_.portDiscovery))
        list->addItem(FromCp1252(entry));
    // The first item added would otherwise be selected.
    list->setCurrentIndex(-1);
}

void TFormMain::EditComportChange()
{
    session_.portNumber = PortNumberOfEntry(ToCp1252(ui_->EditComport->currentText()));
    SyncProtocol();
}

void TFormMain::SelectComportEntry()
{
    std::vector<std::string> entries;
    for (int i = 0; i < ui_->EditComport->count(); ++i)
        entries.push_back(ToCp1252(ui_->EditComport->itemText(i)));
    ui_->EditComport->setCurrentIndex(FindPortEntry(entries, session_.portNumber));
}
