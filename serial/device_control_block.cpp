#include "serial/device_control_block.h"

DeviceControlBlock BuildDeviceControlBlock(const LineSettings& s)
{
    DeviceControlBlock d;
    d.DCBlength = 28;
    d.BaudRate = static_cast<std::uint32_t>(s.BaudRate);
    d.fBinary = 1;
    d.fParity = s.Parity > 0 ? 1 : 0;
    d.fOutxCtsFlow = s.Handshake == 2 ? 1 : 0;
    d.fOutxDsrFlow = s.Handshake == 3 ? 1 : 0;
    d.fDtrControl = s.Handshake == 3 ? DTR_CONTROL_HANDSHAKE : DTR_CONTROL_DISABLE;
    d.fDsrSensitivity = s.Handshake == 3 ? 1 : 0;
    d.fTXContinueOnXoff = 0;
    d.fOutX = s.Handshake == 1 ? 1 : 0;
    d.fInX = s.Handshake == 1 ? 1 : 0;
    d.fErrorChar = s.KeepErrorBytes ? 0 : 1;
    d.fNull = 0;
    d.fRtsControl = s.Handshake == 2 ? RTS_CONTROL_HANDSHAKE : RTS_CONTROL_DISABLE;
    d.fAbortOnError = 0;
    // The limits are 16-bit fields; a huge queue wraps as it does in the block.
    d.XonLim = static_cast<std::uint16_t>(s.FlowQueueSize / 4);
    d.XoffLim = static_cast<std::uint16_t>(s.FlowQueueSize - s.FlowQueueSize / 4);
    d.ByteSize = static_cast<std::uint8_t>(s.DataBits);
    d.Parity = static_cast<std::uint8_t>(s.Parity);
    d.StopBits = static_cast<std::uint8_t>(s.StopBits);
    d.XonChar = 0x11;
    d.XoffChar = 0x13;
    d.ErrorChar = '?';
    d.EofChar = 0x1A;
    d.EvtChar = 0;
    return d;
}

// The control fields are two bits wide: only the ENABLE bit is touched, so a
// handshake setting keeps its own bit.
void SwitchDtr(DeviceControlBlock& dcb, bool on)
{
    dcb.fDtrControl =
        on ? (dcb.fDtrControl | DTR_CONTROL_ENABLE) & 3 : dcb.fDtrControl & ~DTR_CONTROL_ENABLE & 3;
}

void SwitchRts(DeviceControlBlock& dcb, bool on)
{
    dcb.fRtsControl =
        on ? (dcb.fRtsControl | RTS_CONTROL_ENABLE) & 3 : dcb.fRtsControl & ~RTS_CONTROL_ENABLE & 3;
}
