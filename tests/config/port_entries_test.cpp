/*
 * Tests ReadPortEntries, which maps port numbers to values from the Ports section of an IniFile.
 * Judging by the expected map, a key counts only as COM in any case followed by a decimal number
 * from 1 to 99, with leading zeros allowed, and a non-empty value. The first entry per number
 * wins. Entries in other sections, comments and any other key form are skipped.
 */
#include "config/ini_file.h"
#include "config/port_entries.h"

#include <gtest/gtest.h>

namespace {

TEST(PortEntries, WellFormedEntriesOnlyFirstOneCounts)
{
    const IniFile ini = IniFile::FromBytes("[Main]\r\nCOM9=/dev/main-not-ports\r\n"
                                           "[Ports]\r\n"
                                           "COM1=/dev/ttyUSB0\r\n"
                                           "com12 = /dev/pts/5\r\n"
                                           "COM99=/dev/last\r\n"
                                           "COM1=/dev/second\r\n"
                                           "COM0=/dev/zero-port\r\n"
                                           "COM100=/dev/too-high\r\n"
                                           "COM-3=/dev/negative\r\n"
                                           "COM=/dev/no-number\r\n"
                                           "COM4x=/dev/trailing\r\n"
                                           "COM 5=/dev/blank-inside\r\n"
                                           "LPT1=/dev/lp0\r\n"
                                           "COM6=\r\n"
                                           "; COM7=/dev/comment\r\n"
                                           "COM8\r\n"
                                           "COM02=\"/dev/with blank \"\r\n");
    // COM02 gives port 2 with its quoted trailing blank kept. The second COM1 and the empty COM6
    // are absent.
    const std::map<int, std::string> expected = {
        {1, "/dev/ttyUSB0"}, {2, "/dev/with blank "}, {12, "/dev/pts/5"}, {99, "/dev/last"}};
    EXPECT_EQ(ReadPortEntries(ini), expected);
}

TEST(PortEntries, NoSectionNoEntries)
{
    EXPECT_TRUE(ReadPortEntries(IniFile::FromBytes("[Main]\r\nComport=3\r\n")).empty());
    EXPECT_TRUE(ReadPortEntries(IniFile()).empty());
}

TEST(PortEntries, KeptIntactBySettingsWrites)
{
    const std::string file = "[Ports]\r\nCOM3=/dev/pts/2\r\n";
    IniFile ini = IniFile::FromBytes(file);
    // Writing a Main key appends a new section after the existing bytes, so the Ports entry stays
    // first and still reads.
    ini.WriteInteger("Main", "Comport", 3);
    EXPECT_EQ(ini.Bytes().substr(0, file.size()), file);
    EXPECT_EQ(ReadPortEntries(ini), (std::map<int, std::string>{{3, "/dev/pts/2"}}));
}

} // namespace
