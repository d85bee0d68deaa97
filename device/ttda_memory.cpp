// Reading analyser memory and the identification derived from it.
#include "device/ttda.h"

#include "device/device_number.h"
#include "text/text_helpers.h"

#include <algorithm>

// Does its own handshake and session start, then fills `buffer`, which must hold `count` bytes; a
// command error stops the reading and keeps the bytes already read.
LinkResult Ttda::ReadMemoryBlock(unsigned char start, int count, unsigned char* buffer)
{
    BeginOperation();
    HandshakeOnLink();
    // The R000 session start's error decides whether any block is asked for.
    Command('R', 0, {});
    if (error_ == ErrorNone) {
        // One reply carries 16 bytes; the address wraps at 256.
        int i = 0;
        while (i < count) {
            const std::string reply =
                Command('R', 10500, ByteToHex(static_cast<unsigned char>((start + i) % 256)));
            if (error_ != ErrorNone)
                break;
            // The last request may want fewer than 16 bytes: count 20 from 0 reads 16, then 4 from
            // address 16.
            const int n = std::min(16, count - i);
            DecodeMemoryReply(reply, n, buffer + i);
            i += n;
        }
    }
    if (FastMode)
        FastModeOff();
    return Result();
}

std::string Ttda::ReadDeviceNumber()
{
    // Newer firmware answers R004 with the text itself; older firmware yields it from the 16 bytes
    // at address 16.
    if (ProtocolGeneration == 3) {
        BeginOperation();
        return Command('R', 4, {});
    }
    unsigned char block[16] = {};
    ReadMemoryBlock(16, 16, block);
    return DeviceIdFromBlock(block);
}
