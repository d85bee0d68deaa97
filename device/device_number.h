// The analyser's identification: the 16-byte block at memory address 16 and
// the text made of its device number ("KR" + year letter + month letter + "-"
// + four-digit serial, e.g. KRWC-1234).
#pragma once

#include <cstdint>
#include <string>

// Year letters for indexes 0..20, month letters for 1..12; outside: ".".
char YearLetter(int index);
char MonthLetter(int index);

// 1005031234 -> "KRWC-1234": characters 3-4 of the decimal number pick the
// year letter, characters 5-6 the month letter, the last four digits the serial.
std::string FormatDeviceNumber(std::int32_t n);

// What ReadDeviceNumber shows when the identification block does not check.
inline const std::string kUnknownDeviceId = "KR  -    ";

// Check value of a block: 123, plus each of bytes 0..13 plus 3, modulo 65536.
std::uint16_t IdentificationCheckValue(const unsigned char* block);
// The text for a 16-byte identification block: FormatDeviceNumber of its
// little-endian number in bytes 0..3 when the check value in bytes 14..15
// matches, otherwise kUnknownDeviceId.
std::string DeviceIdFromBlock(const unsigned char* block);

// The bytes of one memory read reply: up to `count` (at most 16) bytes, from
// the hex digit pairs of `reply`; a missing or unreadable pair gives 0.
void DecodeMemoryReply(const std::string& reply, int count, unsigned char* out);
