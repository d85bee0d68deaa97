// The identification text: letter tables, the memory block and its check value.
#include "device/device_number.h"
#include "device/store_counters.h"
#include "protocol_harness.h"

#include <gtest/gtest.h>

namespace {

struct NumberCase {
    std::int32_t n;
    const char* text;
};

class FormatDeviceNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(FormatDeviceNumberTest, LettersFromCharacters3To6)
{
    EXPECT_EQ(FormatDeviceNumber(GetParam().n), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    DeviceNumber, FormatDeviceNumberTest,
    ::testing::Values(NumberCase{1005031234, "KRWC-1234"}, NumberCase{1000011234, "KRPA-1234"},
                      NumberCase{1020120007, "KRNN-0007"},
                      // month 13 and year 21 are outside the tables
                      NumberCase{1005131234, "KRW.-1234"}, NumberCase{1021001234, "KR..-1234"},
                      // short numbers: the missing characters read as 0
                      NumberCase{12, "KRP.-0012"}, NumberCase{0, "KRP.-0000"},
                      NumberCase{123, "KRT.-0123"}, NumberCase{1234, "KR..-1234"},
                      // a negative serial part is clamped to 0
                      NumberCase{-1005031234, "KRP.-0000"}));

TEST(DeviceNumber, LetterTablesAtTheirEdges)
{
    // Years 0 to 20 and months 1 to 12 have letters; any value outside, negative included, gives
    // '.'.
    EXPECT_EQ(YearLetter(0), 'P');
    EXPECT_EQ(YearLetter(5), 'W');
    EXPECT_EQ(YearLetter(20), 'N');
    EXPECT_EQ(YearLetter(21), '.');
    EXPECT_EQ(YearLetter(-1), '.');
    EXPECT_EQ(MonthLetter(1), 'A');
    EXPECT_EQ(MonthLetter(12), 'N');
    EXPECT_EQ(MonthLetter(0), '.');
    EXPECT_EQ(MonthLetter(13), '.');
}

TEST(DeviceNumber, BlockWithWrongCheckValueGivesTheFallback)
{
    unsigned char block[16] = {0x42, 0x8F, 0xE7, 0x3B}; // 1005031234
    const std::uint16_t check = IdentificationCheckValue(block);
    // The check value is stored low byte first in bytes 14 and 15, the same layout the model's
    // Memory block uses.
    block[14] = check & 0xFF;
    block[15] = check >> 8;
    EXPECT_EQ(DeviceIdFromBlock(block), "KRWC-1234");
    // Flipping one bit of the stored check makes the block fail, and the result falls back to
    // blanks after "KR".
    block[15] ^= 1;
    EXPECT_EQ(DeviceIdFromBlock(block), "KR  -    ");
    const unsigned char zeros[16] = {};
    EXPECT_EQ(DeviceIdFromBlock(zeros), "KR  -    ") << "123 + 14 * 3 is not 0";
}

TEST(DeviceNumber, MemoryReplyPairsReadLeniently)
{
    // Pairs are read case-insensitively, and each pair's digits stop at the first non-hex
    // character. So "1Z" gives 0x01, "G1" or " 1" give 0, and a lone final "2" gives 0x02.
    const struct {
        const char* reply;
        int count;
        std::vector<int> bytes;
    } cases[] = {
        {"00FF1a7F", 4, {0x00, 0xFF, 0x1A, 0x7F}},
        {"1F2", 3, {0x1F, 0x02, 0x00}},
        {"G11ZZZ", 3, {0x00, 0x01, 0x00}},
        {"G1 1ZZ", 3, {0x00, 0x00, 0x00}},
        {"", 2, {0, 0}},
    };
    for (const auto& c : cases) {
        // Filling with 0xEE shows that all count bytes are written, with 0 wherever the reply has
        // no pair.
        std::vector<unsigned char> out(c.count, 0xEE);
        DecodeMemoryReply(c.reply, c.count, out.data());
        EXPECT_EQ(std::vector<int>(out.begin(), out.end()), c.bytes) << c.reply;
    }
}

TEST(DeviceNumber, ReadFromTheIdentificationBlock)
{
    ProtocolHarness h;
    // The block at memory offset 16 comes from a single R1050010; 1012121234 formats as
    // "KRDN-1234".
    h.model.settings.deviceNumber = 1012121234;
    EXPECT_EQ(h.tda->ReadDeviceNumber(), "KRDN-1234");
    EXPECT_TRUE(h.Sent("R1050010"));
    EXPECT_EQ(h.CountOf("R1050010"), 1);
}

TEST(DeviceNumber, WrongCheckValueOnTheAnalyser)
{
    ProtocolHarness h;
    h.model.settings.wrongCheckValue = true;
    EXPECT_EQ(h.tda->ReadDeviceNumber(), "KR  -    ");
    // A failed check gives the fallback text without setting an error.
    EXPECT_EQ(h.tda->LastError(), 0);
}

TEST(DeviceNumber, SilentAnalyserGivesTheFallback)
{
    ProtocolHarness h;
    h.model.faults.silent = true;
    EXPECT_EQ(h.tda->ReadDeviceNumber(), "KR  -    ");
}

TEST(DeviceNumber, NewerFirmwareAnswersR004)
{
    ProtocolHarness h;
    h.model.settings.identification = "KRXY-0042";
    // With generation 3 the text comes straight from R004, with no memory read.
    h.tda->ProtocolGeneration = 3;
    EXPECT_EQ(h.tda->ReadDeviceNumber(), "KRXY-0042");
    EXPECT_EQ(h.Commands(), (std::vector<std::string>{"R004"}));
}

TEST(DeviceNumber, MemoryBlockReadsSixteenBytesPerCommandAndWraps)
{
    ProtocolHarness h;
    std::vector<unsigned char> buffer(40, 0);
    EXPECT_TRUE(h.tda->ReadMemoryBlock(0xF0, 40, buffer.data()).ok());
    // 40 bytes from 0xF0 take three 16-byte reads after one R000; the second read wraps to address
    // 0.
    EXPECT_EQ(h.CommandsFrom("R000"),
              (std::vector<std::string>{"R000", "R10500F0", "R1050000", "R1050010"}));
    const std::vector<unsigned char> memory = h.model.Memory();
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(buffer[i], memory[(0xF0 + i) % 256]) << i;
}

TEST(DeviceNumber, MemoryReadInFastModeSwitchesBackAnyway)
{
    ProtocolHarness h;
    h.tda->FastMode = true;
    unsigned char block[16] = {};
    EXPECT_TRUE(h.tda->ReadMemoryBlock(16, 16, block).ok());
    // Even in fast mode the read ends with W90502, which reopens the port at 9600.
    EXPECT_EQ(h.Commands().back(), "W90502");
    EXPECT_EQ(h.port->OpenedBaudRates().back(), 9600);
}

TEST(DeviceNumber, AnEarlierErrorDoesNotStopTheNextRead)
{
    ProtocolHarness h;
    // This leaves LastError at ErrorCommand; the reads after it must still run.
    h.tda->Command('X', 1, {}); // a failed command of an earlier operation
    ASSERT_EQ(h.tda->LastError(), ErrorCommand);
    unsigned char block[16] = {};
    const LinkResult result = h.tda->ReadMemoryBlock(16, 16, block);
    EXPECT_TRUE(result.ok());
    EXPECT_TRUE(h.Sent("R1050010"));
    EXPECT_EQ(h.tda->ReadDeviceNumber(), FormatDeviceNumber(h.model.settings.deviceNumber));
}

TEST(DeviceNumber, FailedReadCarriesTheErrorText)
{
    ProtocolHarness h;
    h.port->failOpen = true;
    unsigned char block[16] = {};
    const LinkResult result = h.tda->ReadMemoryBlock(16, 16, block);
    EXPECT_EQ(result.code, ErrorRs232);
    EXPECT_EQ(result.text, "Fehler: RS 232");
}

TEST(StoreCounters, FourLenientFields)
{
    const struct {
        const char* reply;
        StoreCounters expected;
    } cases[] = {
        {"10;25;2;7", {10, 25, 2, 7}},  {"", {0, 0, 0, 0}},          {"10;;2", {10, 0, 2, 0}},
        {"a5;b6;c7;d8x", {5, 6, 7, 8}}, {"1;2;3;4;5", {1, 2, 3, 4}}, {"-3;x;;", {-3, 0, 0, 0}},
        {"12 ;340", {12, 340, 0, 0}},
    };
    // Fields split on ';'. Leading letters are skipped and text after the digits is ignored.
    // Missing or empty fields read 0, a fifth field is ignored, and "-3" keeps its sign.
    for (const auto& c : cases) {
        const StoreCounters s = ParseStoreCounters(c.reply);
        EXPECT_EQ(s.recordCount, c.expected.recordCount) << c.reply;
        EXPECT_EQ(s.announcedCount, c.expected.announcedCount) << c.reply;
        EXPECT_EQ(s.customerCount, c.expected.customerCount) << c.reply;
        EXPECT_EQ(s.measurementCount, c.expected.measurementCount) << c.reply;
    }
}

} // namespace
