// The Windows device control block as this program fills it. QSerialPort does
// the real work; the block is kept as the record of the settings applied, so
// the line set-up can be checked without a device.
#pragma once

#include <cstdint>

// DTR/RTS control values of the block.
constexpr std::uint8_t DTR_CONTROL_DISABLE = 0;
constexpr std::uint8_t DTR_CONTROL_ENABLE = 1;
constexpr std::uint8_t DTR_CONTROL_HANDSHAKE = 2;
constexpr std::uint8_t RTS_CONTROL_DISABLE = 0;
constexpr std::uint8_t RTS_CONTROL_ENABLE = 1;
constexpr std::uint8_t RTS_CONTROL_HANDSHAKE = 2;

struct DeviceControlBlock {
    std::uint32_t DCBlength = 0;
    std::uint32_t BaudRate = 0;
    std::uint8_t fBinary = 0;
    std::uint8_t fParity = 0;
    std::uint8_t fOutxCtsFlow = 0;
    std::uint8_t fOutxDsrFlow = 0;
    std::uint8_t fDtrControl = 0; // two bits
    std::uint8_t fDsrSensitivity = 0;
    std::uint8_t fTXContinueOnXoff = 0;
    std::uint8_t fOutX = 0;
    std::uint8_t fInX = 0;
    std::uint8_t fErrorChar = 0;
    std::uint8_t fNull = 0;
    std::uint8_t fRtsControl = 0; // two bits
    std::uint8_t fAbortOnError = 0;
    std::uint16_t XonLim = 0;
    std::uint16_t XoffLim = 0;
    std::uint8_t ByteSize = 0;
    std::uint8_t Parity = 0;   // 0 none, 1 odd, 2 even, 3 mark, 4 space
    std::uint8_t StopBits = 0; // 0 one, 1 one and a half, 2 two
    char XonChar = 0;
    char XoffChar = 0;
    char ErrorChar = 0;
    char EofChar = 0;
    char EvtChar = 0;

    bool operator==(const DeviceControlBlock&) const = default;
};

// What the block is built from (the port object's line fields).
struct LineSettings {
    int BaudRate = 9600;
    int DataBits = 8;
    int Parity = 0;
    int StopBits = 0;
    int Handshake = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 DTR/DSR
    bool KeepErrorBytes = true;
    std::uint32_t FlowQueueSize = 0; // input queue size at the last open
};

// The block for these settings: the XON limit is a quarter of the input
// queue, the XOFF limit the rest; DTR and RTS stay off unless a handshake
// needs them.
DeviceControlBlock BuildDeviceControlBlock(const LineSettings& s);

// Line switches: set or clear the ENABLE bit of the DTR/RTS control bits.
void SwitchDtr(DeviceControlBlock& dcb, bool on);
void SwitchRts(DeviceControlBlock& dcb, bool on);
