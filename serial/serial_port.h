// What the protocol engine needs of the analyser's port. TSerial implements it
// over a real serial device; the engine's unit tests implement it over an
// in-process analyser on virtual time.
//
// Call order: set PortNumber, BaudRate, KeepErrorBytes; Open; when not Failed,
// ApplySettings; SetDTR/SetRTS; then WriteText, DataAvailable, ReadChar; Close.
#pragma once

#include <string_view>

class SerialPort {
public:
    virtual ~SerialPort() = default;

    int PortNumber = 1;
    int BaudRate = 9600;
    bool KeepErrorBytes = true;

    // Opens the port (Active stays false until ApplySettings); sets Failed.
    virtual void Open() = 0;
    // Applies the line settings; on success Active becomes true; sets Failed.
    virtual void ApplySettings() = 0;
    virtual bool Active() const = 0;
    virtual bool Failed() const = 0;

    // Modem lines; only when Active. The settle time after a switch is the
    // caller's to wait, on its own clock.
    virtual void SetDTR(bool on) = 0;
    virtual void SetRTS(bool on) = 0;

    // Hands all bytes to the port; they have left it before the port is
    // closed or reopened at another baud rate.
    virtual void WriteText(std::string_view bytes) = 0;

    // Bytes received and waiting; 0 when not Active.
    virtual int QueuedInput() = 0;
    bool DataAvailable() { return QueuedInput() != 0; }
    // Reads up to `count` queued bytes; 0 when not Active.
    virtual int ReadBuffer(char* buffer, int count) = 0;
    // One queued byte, or 0 when none was read.
    unsigned char ReadChar()
    {
        char c = 0;
        return ReadBuffer(&c, 1) == 1 ? static_cast<unsigned char>(c) : 0;
    }

    // Closes when Active; otherwise nothing.
    virtual void Close() = 0;

    // The device went away while open (the cable was pulled): nothing more
    // will arrive until the port is closed and opened again.
    virtual bool LinkLost() const { return false; }
};
