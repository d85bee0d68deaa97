// The window's one protocol object and the settings it takes from the session.
#include "app/form_main.h"

#include "device/event_loop_clock.h"
#include "device/ttda.h"
#include "serial/tserial.h"

void TFormMain::CreateSerialPort()
{
    if (tda_)
        return; // one link for the life of the window
    auto serial = std::make_unique<TSerial>();
    serial_ = serial.get();
    tda_ = std::make_unique<Ttda>(std::move(serial), std::make_unique<EventLoopClock>(), session_);
    SyncProtocol();
}

Ttda& TFormMain::Protocol()
{
    CreateSerialPort();
    return *tda_;
}

void TFormMain::SyncProtocol()
{
    if (!tda_)
        return; // CreateSerialPort hands everything over
    tda_->PortNumber = session_.portNumber;
    tda_->PortDelay = session_.portDelay;
    serial_->SetPortMap(session_.portMap);
}

PortProbe TFormMain::ProbePort(int portNumber)
{
    // Our own protocol object may still hold the port until its idle close;
    // the port is opened without sharing, so let go of it first.
    Protocol().ClosePort();
    PortProbe probe;
    probe.ok = ::ProbePort(portNumber, session_.portMap, &probe.fault, &probe.errorText);
    return probe;
}
