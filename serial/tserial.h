// The analyser's serial port: one serial device opened by COM number through
// the port map, 8N1 without flow control by default. No framing, buffering or
// timing of its own; the protocol engine polls it. Waits belong to the caller,
// which runs its event loop: received bytes arrive through it (readyRead of
// Device()), and QueuedInput also picks up bytes already in the driver.
#pragma once

#include "serial/device_control_block.h"
#include "serial/port_map.h"
#include "serial/serial_port.h"

#include <QSerialPort>

#include <cstdint>
#include <string>

// Why the last Open/ApplySettings/line switch failed, or the link was lost.
enum class PortFault {
    None,
    AlreadyActive,    // Open on an active port
    NoDevice,         // the COM number names no device (outside 1..99)
    NotFound,         // the device does not exist
    NoPermission,     // the user may not open it (not in the dialout group)
    Busy,             // another program holds it
    SettingsRejected, // the device refused the line settings
    LineSwitchFailed, // DTR/RTS could not be switched
    Lost,             // the device went away while open (cable pulled)
    Other,
};

class TSerial : public SerialPort {
public:
    TSerial();
    ~TSerial() override;
    TSerial(const TSerial&) = delete;
    TSerial& operator=(const TSerial&) = delete;

    // Line fields besides PortNumber, BaudRate and KeepErrorBytes.
    int DataBits = 8;
    int Parity = 0;    // 0 none, 1 odd, 2 even, 3 mark, 4 space
    int StopBits = 0;  // 0 one, 1 one and a half, 2 two
    int Handshake = 0; // 0 none, 1 XON/XOFF, 2 RTS/CTS, 3 DTR/DSR (not supported here)
    std::uint32_t InQueueSize = 2048;
    std::uint32_t OutQueueSize = 2048;
    std::uint32_t FlowQueueSize = 0; // InQueueSize as it was at the last Open

    // COM number -> device; by default only the ttyS rule.
    void SetPortMap(PortMap map) { portMap_ = std::move(map); }
    const PortMap& GetPortMap() const { return portMap_; }

    void Open() override;
    void ApplySettings() override;
    bool Active() const override { return active_; }
    bool Failed() const override { return failed_; }
    void SetDTR(bool on) override;
    void SetRTS(bool on) override;
    void WriteText(std::string_view bytes) override;
    int QueuedInput() override;
    int ReadBuffer(char* buffer, int count) override;
    void Close() override;

    // Writes `count` bytes; they have left the program's buffer on return.
    void WriteBuffer(const char* buffer, int count);

    // The file descriptor of the open device; 0 when none.
    long long Handle() const;
    // The settings last applied, with the line switches since.
    const DeviceControlBlock& ControlBlock() const { return dcb_; }
    // The device the last Open tried.
    const std::string& DevicePath() const { return devicePath_; }
    // False once the device refused a DTR/RTS switch as unsupported (a
    // pseudo-terminal); such a refusal does not make the port fail.
    bool ModemLinesSupported() const { return modemLines_; }
    // The device went away while open; reads give 0 until Close.
    bool LinkLost() const override { return lost_; }

    PortFault LastFault() const { return fault_; }
    // One line for the status log, naming the device and the cause.
    std::string LastErrorText() const { return errorText_; }

    // For waiting on readyRead in the caller's event loop.
    QSerialPort* Device() { return &port_; }

private:
    void Fail(PortFault fault, const std::string& text);
    bool SwitchLine(bool dtr, bool on);
    void Release();

    QSerialPort port_;
    PortMap portMap_;
    DeviceControlBlock dcb_{};
    std::string devicePath_;
    bool active_ = false;
    bool failed_ = false;
    bool modemLines_ = true;
    bool lost_ = false;
    unsigned session_ = 0; // counts releases of the device
    PortFault fault_ = PortFault::None;
    std::string errorText_;
};

// Opens COM `portNumber` through `map` and closes it at once: true when it
// could be opened. `fault`, when given, receives the reason of a failure.
bool ProbePort(int portNumber, const PortMap& map, PortFault* fault = nullptr,
               std::string* errorText = nullptr);
