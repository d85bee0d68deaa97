// The window's one protocol object and the settings it takes from the window.
#include "app/form_main.h"

#include "app/main_transfer_host.h"
#include "device/event_loop_clock.h"
#include "device/ttda.h"
#include "serial/tserial.h"

void TFormMain::CreateSerialPort()
{
    if (tda_)
        return; // one link for the life of the window
    if (!host_)
        host_ = std::make_unique<MainTransferHost>(*this);
    auto serial = std::make_unique<TSerial>();
    serial_ = serial.get();
    tda_ = std::make_unique<Ttda>(std::move(serial), std::make_unique<EventLoopClock>(), *host_);
    SyncProtocol();
}

Ttda& TFormMain::Protocol()
{
    CreateSerialPort();
    return *tda_;
}

TransferHost& TFormMain::Host()
{
    if (!host_)
        host_ = std::make_unique<MainTransferHost>(*this);
    return *host_;
}

void TFormMain::SyncProtocol()
{
    if (!tda_)
        return; // CreateSerialPort hands everything over
    tda_->PortNumber = PortNumber;
    tda_->PortDelay = portDelay_;
    serial_->SetPortMap(portMap_);
}
