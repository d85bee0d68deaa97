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
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code ec2;
        if (fs::weakly_canonical(entry.path(), ec2) == device && !ec2)
            names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string TtyDriver(const std::string& sysClassTty, const std::string& name)
{
    std::error_code ec;
    const fs::path target =
        fs::read_symlink(fs::path(sysClassTty) / name / "device" / "driver", ec);
    return ec ? std::string() : target.filename().string();
}

std::vector<SerialDevice> ScanSerialDevices()
{
    std::vector<SerialDevice> devices;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialDevice d;
        d.path = info.systemLocation().toStdString();
        if (info.hasVendorIdentifier())
            d.vendorId = info.vendorIdentifier();
        if (info.hasProductIdentifier())
            d.productId = info.productIdentifier();
        d.serialNumber = Utf8ToCp1252(info.serialNumber().toStdString());
        d.description = Utf8ToCp1252(info.description().toStdString());
        d.manufacturer = Utf8ToCp1252(info.manufacturer().toStdString());
        d.driver = TtyDriver("/sys/class/tty", info.portName().toStdString());
        for (const std::string& name : LinksTo("/dev/serial/by-id", d.path)) {
            if (d.byIdName.empty())
                d.byIdName = name;
            d.aliases.push_back("/dev/serial/by-id/" + name);
        }
        for (const std::string& name : LinksTo("/dev/serial/by-path", d.path)) {
            if (d.byPathName.empty())
                d.byPathName = name;
            d.aliases.push_back("/dev/serial/by-path/" + name);
        }
        devices.push_back(std::move(d));
    }
    return devices;
}
