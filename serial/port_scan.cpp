/*
 * Turns each serial port Qt reports into a SerialDevice for the port map. ScanSerialDevices copies
 * Qt's fields into a ReportedPort and passes it to DeviceOfReport with the default system folders.
 * DeviceOfReport converts the texts from UTF-8 to CP1252, asks TtyDriver for the kernel driver,
 * and asks LinksTo for the by-id and by-path links that resolve to the device. The identity stays
 * empty, so the map works it out from these fields.
 */
#include "serial/port_scan.h"

#include "text/cp1252.h"

#include <QSerialPortInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::vector<std::string> LinksTo(const std::string& folder, const std::string& devicePath)
{
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path device = fs::weakly_canonical(devicePath, ec);
    // A missing or unreadable folder leaves its error in ec and gives no entries, so the result is
    // then an empty list, not an exception.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ec2;
        // Links whose target cannot be resolved are skipped. A link matches only when it resolves
        // to the same file as the device, so a chain of links through a udev name still counts.
        if (fs::weakly_canonical(entry.path(), ec2) == device && !ec2)
            names.push_back(entry.path().filename().string());
    }
    // Sorted so that the first name, which DeviceOfReport keeps as byIdName or byPathName, does
    // not depend on directory order.
    std::sort(names.begin(), names.end());
    return names;
}

std::string TtyDriver(const std::string& sysClassTty, const std::string& name)
{
    std::error_code ec;
    // The driver link under the tty's device points into the driver's folder, whose last part is
    // the name, such as cp210x. A terminal without that link gives an empty name.
    const fs::path target =
        fs::read_symlink(fs::path(sysClassTty) / name / "device" / "driver", ec);
    return ec ? std::string() : target.filename().string();
}

SerialDevice DeviceOfReport(const ReportedPort& port, const SerialFolders& folders)
{
    SerialDevice d;
    d.path = port.location;
    // A vendor or product Qt did not report becomes 0, which SerialDevice treats as unknown.
    d.vendorId = port.vendorId.value_or(0);
    d.productId = port.productId.value_or(0);
    d.serialNumber = Utf8ToCp1252(port.serialNumber);
    d.description = Utf8ToCp1252(port.description);
    d.manufacturer = Utf8ToCp1252(port.manufacturer);
    d.driver = TtyDriver(folders.sysClassTty, port.name);
    for (const std::string& name : LinksTo(folders.byId, d.path)) {
        if (d.byIdName.empty())
            d.byIdName = name;
        // Every link becomes an alias, by-id links before by-path ones, so the device can be found
        // under any of them.
        d.aliases.push_back(folders.byId + "/" + name);
    }
    for (const std::string& name : LinksTo(folders.byPath, d.path)) {
        if (d.byPathName.empty())
            d.byPathName = name;
        d.aliases.push_back(folders.byPath + "/" + name);
    }
    return d;
}

std::vector<SerialDevice> ScanSerialDevices()
{
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        ReportedPort port;
        port.location = info.systemLocation().toStdString();
        port.name = info.portName().toStdString();
        if (info.hasVendorIdentifier())
            port.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            port.productId = info.productIdentifier();
        port.serialNumber = info.serialNumber().toStdString();
        port.description = info.description().toStdString();
        port.manufacturer = info.manufacturer().toStdString();
        devices.push_back(DeviceOfReport(port));
    }
    return devices;
}
