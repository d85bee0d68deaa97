#include "serial/port_scan.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

TEST(PortScan, LinksToFindsEveryLinkNamingTheDevice)
{
    QTemporaryDir dir;
    const fs::path root = dir.path().toStdString();
    fs::create_directories(root / "dev" / "serial" / "by-id");
    std::ofstream(root / "dev" / "ttyUSB0") << "";
    std::ofstream(root / "dev" / "ttyUSB1") << "";
    const fs::path byId = root / "dev" / "serial" / "by-id";
    // udev writes relative links.
    fs::create_symlink("../../ttyUSB0", byId / "usb-Silicon_Labs_Cable_0001-if00-port0");
    fs::create_symlink("../../ttyUSB1", byId / "usb-FTDI_FT232R_A9X1-if00-port0");
    fs::create_symlink("../../ttyUSB0", byId / "usb-Silicon_Labs_Cable_0001-if00-port0-alias");
    fs::create_symlink("../../ttyUSB9", byId / "usb-dangling");

    EXPECT_EQ(LinksTo(byId.string(), (root / "dev" / "ttyUSB0").string()),
              (std::vector<std::string>{"usb-Silicon_Labs_Cable_0001-if00-port0",
                                        "usb-Silicon_Labs_Cable_0001-if00-port0-alias"}));
    EXPECT_EQ(LinksTo(byId.string(), (root / "dev" / "ttyUSB1").string()),
              (std::vector<std::string>{"usb-FTDI_FT232R_A9X1-if00-port0"}));
    EXPECT_TRUE(LinksTo(byId.string(), (root / "dev" / "ttyS0").string()).empty());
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
    fs::create_symlink(sys / "bus" / "usb-serial" / "drivers" / "cp210x",
                       sys / "class" / "tty" / "ttyUSB0" / "device" / "driver");
    const std::string classTty = (sys / "class" / "tty").string();

    EXPECT_EQ(TtyDriver(classTty, "ttyUSB0"), "cp210x");
    EXPECT_EQ(TtyDriver(classTty, "pts0"), "");
    EXPECT_EQ(TtyDriver(classTty, "ttyUSB9"), "");
}
