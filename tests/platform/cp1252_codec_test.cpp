// The std-only code table and UTF-8 conversions that the QString bridge and
// the file names are built on.
#include "text/cp1252.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

TEST(Cp1252Codec, CodePointAndByteAreInversesOverTheWholeTable)
{
    for (int b = 0; b < 256; ++b) {
        const char32_t c = Cp1252CodePoint(static_cast<unsigned char>(b));
        EXPECT_EQ(Cp1252Byte(c), b) << std::hex << b;
    }
    // No code point outside the table claims a byte: every byte has exactly
    // one code point and no other character is mistaken for it.
    int mapped = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
        const int b = Cp1252Byte(c);
        if (b >= 0) {
            ++mapped;
            EXPECT_EQ(Cp1252CodePoint(static_cast<unsigned char>(b)), c) << std::hex << unsigned(c);
        }
    }
    EXPECT_EQ(mapped, 256);
}

struct EncodeCase {
    unsigned char byte;
    std::string utf8;
};

TEST(Cp1252Codec, BytesBecomeTheirUtf8Sequences)
{
    const EncodeCase cases[] = {
        {0x00, std::string(1, '\0')}, {0x41, "A"},        {0x7F, "\x7F"},
        {0x80, "\xE2\x82\xAC"}, // euro sign
        {0x81, "\xC2\x81"},     // undefined: C1 control of the same value
        {0x8A, "\xC5\xA0"},     // S caron
        {0x8D, "\xC2\x8D"},           {0x8F, "\xC2\x8F"}, {0x90, "\xC2\x90"},
        {0x99, "\xE2\x84\xA2"},                           // trade mark
        {0x9D, "\xC2\x9D"},           {0x9F, "\xC5\xB8"}, // Y diaeresis
        {0xA0, "\xC2\xA0"},           {0xDC, "\xC3\x9C"}, // U umlaut
        {0xDF, "\xC3\x9F"},                               // sharp s
        {0xFF, "\xC3\xBF"},
    };
    for (const EncodeCase& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(Cp1252ToUtf8(byte), c.utf8) << std::hex << int(c.byte);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), byte) << std::hex << int(c.byte);
    }
}

TEST(Cp1252Codec, AllBytesSurviveTheWayThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = Cp1252ToUtf8(all);
    // Qt's encoder, given the same code points, is the independent reference.
    std::u32string points;
    for (char b : all)
        points.push_back(Cp1252CodePoint(static_cast<unsigned char>(b)));
    const QByteArray reference =
        QString::fromUcs4(points.data(), static_cast<qsizetype>(points.size())).toUtf8();
    EXPECT_EQ(utf8, reference.toStdString());
    EXPECT_EQ(Utf8ToCp1252(utf8), all);
}

// Every well-formed sequence of every length decodes to its character's
// byte, or to one '?' when CP1252 has none.
TEST(Cp1252Codec, EveryUnicodeCharacterDecodesToItsByteOrOneQuestionMark)
{
    int wrong = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF)
            continue; // surrogates are not characters
        // Led by a letter, or Qt takes U+FEFF for a byte-order mark and drops it.
        const char32_t text[] = {U'x', c};
        const std::string utf8 = QString::fromUcs4(text, 2).toUtf8().toStdString();
        const int b = Cp1252Byte(c);
        const std::string expected = {'x', b < 0 ? '?' : static_cast<char>(b)};
        if (Utf8ToCp1252(utf8) != expected && ++wrong <= 5)
            ADD_FAILURE() << "U+" << std::hex << unsigned(c);
    }
    EXPECT_EQ(wrong, 0);
}

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::string cp1252;
};

TEST(Cp1252Codec, Utf8WithoutABytePerCharacterGivesQuestionMarks)
{
    const DecodeCase cases[] = {
        {"plain text", "Abc 123", "Abc 123"},
        {"umlauts",
         "\xC3\x9C"
         "bung \xC3\xA4\xC3\xB6\xC3\x9F",
         "\xDC"
         "bung \xE4\xF6\xDF"},
        {"euro and quotes", "\xE2\x82\xAC \xE2\x80\x9Ex\xE2\x80\x9C", "\x80 \x84x\x93"},
        {"C1 control that CP1252 has no byte for", "\xC2\x80", "?"},
        {"A with macron",
         "a\xC4\x80"
         "b",
         "a?b"},
        {"CJK",
         "x\xE4\xB8\xAD"
         "y",
         "x?y"},
        {"outside the basic plane is one character",
         "1\xF0\x9F\x98\x80"
         "2",
         "1?2"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"two stray continuation bytes", "\x80\xBF", "??"},
        {"sequence cut at the end", "a\xE2\x82", "a?"},
        {"sequence cut by a plain character",
         "\xE2\x82"
         "A",
         "?A"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three-byte form", "\xE0\x80\xAF", "???"},
        {"encoded surrogate", "\xED\xA0\x80", "???"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
        {"lead byte F5", "\xF5\x80", "??"},
        {"Latin-1 text taken for UTF-8",
         "M\xFC"
         "ller",
         "M?ller"},
        {"embedded zero byte", std::string("a\0b", 3), std::string("a\0b", 3)},
        {"empty", "", ""},
    };
    for (const DecodeCase& c : cases)
        EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.name;
}

} // namespace
