/*
 * Tests the scanning helpers against trees built in a QTemporaryDir, so the real /dev and sysfs
 * play no part. LinksTo returns the names of the links in a folder that resolve to a given device.
 * TtyDriver reads a tty's driver as the last component of its device/driver link. DeviceOfReport
 * combines a ReportedPort with the SerialFolders into a SerialDevice with converted texts, link
 * names, aliases and driver.
 */
#include "serial/port_scan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(PortScan, LinksToFindsEveryLinkNamingTheDevice)
{
    QTemporaryDir dir;
    // The tree lives under the temporary folder and is removed with it when dir goes out of scope.
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "dev" / "serial" / "by-id");
    // Empty files give the relative links something to resolve to.
    std::ofstream(root / "dev" / "ttyUSB0") << "";
    std::ofstream(root / "dev" / "ttyUSB1") << "";
    const fs::path byId = root / "dev" / "serial" / "by-id";
    // udev writes relative links.
    fs::create_symlink("../../ttyUSB0", byId / "usb-Silicon_Labs_Cable_0001-if00-port0");
    fs::create_symlink("../../ttyUSB1", byId / "usb-FTDI_FT232R_A9X1-if00-port0");
    // A second link to the same device; both names come back, in the order the expectation lists.
    fs::create_symlink("../../ttyUSB0", byId / "usb-Silicon_Labs_Cable_0001-if00-port0-alias");
    // A link to a missing node must match nothing and must not make the listing fail.
    fs::create_symlink("../../ttyUSB9", byId / "usb-dangling");

    EXPECT_EQ(LinksTo(byId.string(), (root / "dev" / "ttyUSB0").string()),
              (std::vector<std::string>{"usb-Silicon_Labs_Cable_0001-if00-port0",
                                        "usb-Silicon_Labs_Cable_0001-if00-port0-alias"}));
    EXPECT_EQ(LinksTo(byId.string(), (root / "dev" / "ttyUSB1").string()),
              (std::vector<std::string>{"usb-FTDI_FT232R_A9X1-if00-port0"}));
    EXPECT_TRUE(LinksTo(byId.string(), (root / "dev" / "ttyS0").string()).empty());
    // A missing folder gives an empty list rather than an error.
    EXPECT_TRUE(LinksTo((root / "missing").string(), (root / "dev" / "ttyUSB0").string()).empty());
}

TEST(PortScan, TtyDriverIsTheLastPartOfTheDriverLink)
{
    QTemporaryDir dir;
    const fs::path sys = dir.path().toStdString();
    // As sysfs lays it out: the tty's device links to its driver.
    fs::create_directories(sys / "bus" / "usb-serial" / "drivers" / "cp210x");
    fs::create_directories(sys / "class" / "tty" / "ttyUSB0" / "device");
    fs::create_directories(sys / "class" / "tty" / "pts0");
    // An absolute link to the driver folder; only its last component, cp210x, is expected back.
    fs::create_symlink(sys / "bus" / "usb-serial" / "drivers" / "cp210x",
                       sys / "class" / "tty" / "ttyUSB0" / "device" / "driver");
    const std::string classTty = (sys / "class" / "tty").string();

    EXPECT_EQ(TtyDriver(classTty, "ttyUSB0"), "cp210x");
    // pts0 exists but has no device/driver link, so its driver is empty; a tty that does not exist
    // gives the same result.
    EXPECT_EQ(TtyDriver(classTty, "pts0"), "");
    EXPECT_EQ(TtyDriver(classTty, "ttyUSB9"), "");
}

TEST(PortScan, ReportedPortBecomesADeviceWithCp1252TextsLinksAndDriver)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "by-id");
    fs::create_directories(root / "by-path");
    fs::create_directories(root / "drivers" / "cp210x");
    fs::create_directories(root / "class" / "tty" / "ttyUSB0" / "device");
    std::ofstream(root / "ttyUSB0") << "";
    fs::create_symlink("../ttyUSB0", root / "by-id" / "usb-Quorix_0001-if00-port0");
    fs::create_symlink("../ttyUSB0", root / "by-path" / "pci-0000:00:14.0-usb-0:2:1.0-port0");
    fs::create_symlink(root / "drivers" / "cp210x",
                       root / "class" / "tty" / "ttyUSB0" / "device" / "driver");
    // Fields in order: by-id folder, by-path folder, class/tty folder.
    const SerialFolders folders{(root / "by-id").string(), (root / "by-path").string(),
                                (root / "class" / "tty").string()};

    ReportedPort port;
    port.location = (root / "ttyUSB0").string();
    port.name = "ttyUSB0";
    port.vendorId = 0x10C4;
    port.productId = 0x8075;
    port.serialNumber = "0001";
    port.description = "Me\xC3\x9F"
                       "ger\xC3\xA4t \xE2\x82\xAC \xC5\x81"; // Meßgerät € Ł
    port.manufacturer = "Silicon Labs";
    // The links are resolved against location, and the driver is looked up by name in the class
    // folder.
    const SerialDevice d = DeviceOfReport(port, folders);

    EXPECT_EQ(d.path, port.location);
    EXPECT_EQ(d.vendorId, 0x10C4);
    EXPECT_EQ(d.productId, 0x8075);
    // CP1252 like every text of the program; what it lacks becomes '?'.
    EXPECT_EQ(d.description, "Me\xDF"
                             "ger\xE4t \x80 ?");
    EXPECT_EQ(d.serialNumber, "0001");
    EXPECT_EQ(d.manufacturer, "Silicon Labs");
    EXPECT_EQ(d.driver, "cp210x");
    EXPECT_EQ(d.byIdName, "usb-Quorix_0001-if00-port0");
    EXPECT_EQ(d.byPathName, "pci-0000:00:14.0-usb-0:2:1.0-port0");
    // Aliases are full link paths, the by-id one first and then the by-path one.
    EXPECT_EQ(d.aliases,
              (std::vector<std::string>{folders.byId + "/usb-Quorix_0001-if00-port0",
                                        folders.byPath + "/pci-0000:00:14.0-usb-0:2:1.0-port0"}));

    // Without ids (a board port) they stay 0, as "unknown".
    ReportedPort board;
    board.location = (root / "ttyS0").string();
    board.name = "ttyS0";
    // No link or driver exists for ttyS0 in these folders, so the device gets no aliases and no
    // driver.
    const SerialDevice b = DeviceOfReport(board, folders);
    EXPECT_EQ(b.vendorId, 0);
    EXPECT_EQ(b.productId, 0);
    EXPECT_TRUE(b.aliases.empty());
    EXPECT_EQ(b.driver, "");
}
