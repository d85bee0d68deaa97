#include "serial/tserial.h"

#include <QElapsedTimer>
#include <QTimer>

#include "platform/serial_device.h"

namespace {

// Maps a failed QSerialPort::open to a fault. Qt reports both "no access
// rights" and "held by another program" as PermissionError; the device's
// access rights tell them apart.
PortFault OpenFault(const QSerialPort& port, const std::string& path, std::string& text)
{
    switch (port.error()) {
    case QSerialPort::DeviceNotFoundError:
        text = path + ": no such device";
        return PortFault::NotFound;
    case QSerialPort::PermissionError:
        if (DeviceDeniesAccess(path)) {
            text = path + ": no permission: add the user to the dialout group "
                          "(sudo usermod -aG dialout $USER, then log in again)";
            return PortFault::NoPermission;
        }
        text = path + ": in use by another program";
        return PortFault::Busy;
    default:
        text = path + ": " + port.errorString().toStdString();
        return PortFault::Other;
    }
}

QSerialPort::DataBits ToDataBits(int bits)
{
    switch (bits) {
    case 5:
        return QSerialPort::Data5;
    case 6:
        return QSerialPort::Data6;
    case 7:
        return QSerialPort::Data7;
    default:
        return QSerialPort::Data8;
    }
}

} // namespace

TSerial::TSerial()
{
    // A device that goes away while open (USB cable pulled, the far end of a
    // pseudo-terminal closed) shows as ResourceError. Qt also reports a read
    // that merely found nothing (EAGAIN) that way, so the loss is confirmed
    // on the device itself: a hung-up terminal refuses even tcgetattr.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError e) {
                         if (e != QSerialPort::ResourceError || !port_.isOpen() || lost_)
                             return;
                         if (!TerminalHungUp(static_cast<int>(port_.handle()))) {
                             port_.clearError();
                             return;
                         }
                         lost_ = true;
                         fault_ = PortFault::Lost;
                         errorText_ = devicePath_ + ": device lost (cable pulled?)";
                         // Let go of the dead device once back in the event loop
                         // (not inside Qt's own notification), so its notifier
                         // cannot keep firing; Active stays until Close.
                         const unsigned session = session_;
                         QTimer::singleShot(0, &port_, [this, session] {
                             if (lost_ && session == session_ && port_.isOpen())
                                 port_.close();
                         });
                     });
}

TSerial::~TSerial()
{
    Close();
    Release();
}

void TSerial::Fail(PortFault fault, const std::string& text)
{
    failed_ = true;
    fault_ = fault;
    errorText_ = text;
}

void TSerial::Release()
{
    ++session_;
    if (port_.isOpen())
        port_.close();
    port_.clearError();
    lost_ = false;
}

void TSerial::Open()
{
    failed_ = false;
    if (active_) {
        Fail(PortFault::AlreadyActive, devicePath_ + ": already open");
        return;
    }
    fault_ = PortFault::None;
    errorText_.clear();
    Release();
    FlowQueueSize = InQueueSize;

    devicePath_ = portMap_.DevicePath(PortNumber);
    if (devicePath_.empty()) {
        Fail(PortFault::NoDevice, "COM" + std::to_string(PortNumber) + " names no device");
        return;
    }
    port_.setPortName(QString::fromStdString(devicePath_));
    // The read buffer plays the driver's input queue.
    port_.setReadBufferSize(InQueueSize);
    if (!port_.open(QIODevice::ReadWrite)) {
        std::string text;
        PortFault fault = OpenFault(port_, devicePath_, text);
        port_.clearError();
        Fail(fault, text);
    }
}

void TSerial::ApplySettings()
{
    failed_ = false;
    if (!port_.isOpen()) {
        Fail(PortFault::Other, devicePath_ + ": not open");
        return;
    }
    LineSettings s;
    s.BaudRate = BaudRate;
    s.DataBits = DataBits;
    s.Parity = Parity;
    s.StopBits = StopBits;
    s.Handshake = Handshake;
    s.KeepErrorBytes = KeepErrorBytes;
    s.FlowQueueSize = FlowQueueSize;
    dcb_ = BuildDeviceControlBlock(s);

    static const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity,
                                                   QSerialPort::EvenParity, QSerialPort::MarkParity,
                                                   QSerialPort::SpaceParity};
    static const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop,
                                                  QSerialPort::TwoStop};
    bool ok = BaudRate > 0 && Parity >= 0 && Parity <= 4 && StopBits >= 0 && StopBits <= 2 &&
              DataBits >= 5 && DataBits <= 8 && Handshake >= 0 && Handshake <= 2;
    ok = ok && port_.setBaudRate(BaudRate);
    ok = ok && port_.setDataBits(ToDataBits(DataBits));
    ok = ok && port_.setParity(parities[Parity]);
    ok = ok && port_.setStopBits(stops[StopBits]);
    ok = ok && port_.setFlowControl(Handshake == 1   ? QSerialPort::SoftwareControl
                                    : Handshake == 2 ? QSerialPort::HardwareControl
                                                     : QSerialPort::NoFlowControl);
    // Bytes with a parity error are always kept as received: the link runs
    // without parity, and Qt offers no replacement character.
    if (!ok) {
        std::string why = port_.error() == QSerialPort::NoError
                              ? std::string("unsupported line settings")
                              : port_.errorString().toStdString();
        // The handle is released at once: nothing can use a port whose
        // settings were refused, and the next Open starts afresh.
        Release();
        Fail(PortFault::SettingsRejected, devicePath_ + ": line settings rejected: " + why);
        return;
    }
    active_ = true;
    // The block leaves DTR and RTS off unless a handshake drives them.
    if (Handshake != 3)
        SwitchLine(true, (dcb_.fDtrControl & DTR_CONTROL_ENABLE) != 0);
    if (Handshake != 2)
        SwitchLine(false, (dcb_.fRtsControl & RTS_CONTROL_ENABLE) != 0);
    failed_ = false;
}

bool TSerial::SwitchLine(bool dtr, bool on)
{
    bool ok = dtr ? port_.setDataTerminalReady(on) : port_.setRequestToSend(on);
    if (ok)
        return true;
    if (port_.error() == QSerialPort::UnsupportedOperationError) {
        // A pseudo-terminal has no modem lines; the link works without them.
        modemLines_ = false;
        port_.clearError();
        return true;
    }
    if (!lost_)
        Fail(PortFault::LineSwitchFailed, devicePath_ + ": cannot switch " +
                                              (dtr ? "DTR: " : "RTS: ") +
                                              port_.errorString().toStdString());
    else
        failed_ = true;
    port_.clearError();
    return false;
}

void TSerial::SetDTR(bool on)
{
    if (!active_)
        return;
    SwitchDtr(dcb_, on);
    failed_ = !SwitchLine(true, on);
}

void TSerial::SetRTS(bool on)
{
    if (!active_)
        return;
    SwitchRts(dcb_, on);
    // Under RTS/CTS handshake the driver owns the line.
    failed_ = Handshake == 2 ? false : !SwitchLine(false, on);
}

void TSerial::WriteText(std::string_view bytes)
{
    WriteBuffer(bytes.data(), static_cast<int>(bytes.size()));
}

void TSerial::WriteBuffer(const char* buffer, int count)
{
    if (!active_ || lost_ || count <= 0)
        return;
    port_.write(buffer, count);
    // Hand everything to the driver before returning, so a Close or a baud
    // change right after cannot cut the text off. The limit is the bytes'
    // wire time plus a second.
    const qint64 limit = 1000 + qint64(count) * 10 * 1000 / (BaudRate > 0 ? BaudRate : 9600);
    QElapsedTimer clock;
    clock.start();
    while (port_.bytesToWrite() > 0 && !lost_) {
        qint64 left = limit - clock.elapsed();
        if (left <= 0 || !port_.waitForBytesWritten(int(left)))
            break;
    }
    if (port_.error() == QSerialPort::TimeoutError)
        port_.clearError();
}

int TSerial::QueuedInput()
{
    if (!active_ || lost_)
        return 0;
    if (port_.bytesAvailable() == 0) {
        // Take what the driver holds now, without waiting for the event loop.
        if (PendingInputBytes(static_cast<int>(port_.handle())) > 0) {
            port_.waitForReadyRead(0);
            if (port_.error() == QSerialPort::TimeoutError)
                port_.clearError();
        }
    }
    if (lost_)
        return 0;
    qint64 n = port_.bytesAvailable();
    return n > 0x7fffffff ? 0x7fffffff : static_cast<int>(n);
}

int TSerial::ReadBuffer(char* buffer, int count)
{
    if (!active_ || lost_ || count <= 0)
        return 0;
    if (port_.bytesAvailable() == 0 && QueuedInput() == 0)
        return 0;
    qint64 n = port_.read(buffer, count);
    return n > 0 ? static_cast<int>(n) : 0;
}

void TSerial::Close()
{
    if (!active_)
        return;
    if (!lost_ && port_.isOpen()) {
        // Let the last bytes leave the wire before the line is given up.
        port_.flush();
        DrainOutput(static_cast<int>(port_.handle()));
    }
    Release();
    active_ = false;
}

long long TSerial::Handle() const
{
    return port_.isOpen() ? static_cast<long long>(port_.handle()) : 0;
}

bool ProbePort(int portNumber, const PortMap& map, PortFault* fault, std::string* errorText)
{
    PortFault f = PortFault::None;
    std::string text;
    const std::string path = map.DevicePath(portNumber);
    bool ok = false;
    if (path.empty()) {
        f = PortFault::NoDevice;
        text = "COM" + std::to_string(portNumber) + " names no device";
    } else {
        QSerialPort port;
        port.setPortName(QString::fromStdString(path));
        ok = port.open(QIODevice::ReadWrite);
        if (ok)
            port.close();
        else
            f = OpenFault(port, path, text);
    }
    if (fault)
        *fault = f;
    if (errorText)
        *errorText = text;
    return ok;
}
