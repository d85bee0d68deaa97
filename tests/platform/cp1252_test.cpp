#include "platform/qt/cp1252.h"

#include <gtest/gtest.h>

namespace {

struct ByteCase {
    unsigned char byte;
    char16_t unicode;
};

// The bytes 0x80-0x9F are where CP1252 and Latin-1 part ways.
const ByteCase kByteCases[] = {
    {0x00, 0x0000}, {0x41, u'A'},   {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081}, {0x82, 0x201A},
    {0x84, 0x201E}, {0x85, 0x2026}, {0x8A, 0x0160}, {0x8C, 0x0152}, {0x8D, 0x008D}, {0x8E, 0x017D},
    {0x8F, 0x008F}, {0x90, 0x0090}, {0x93, 0x201C}, {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122},
    {0x9A, 0x0161}, {0x9D, 0x009D}, {0x9E, 0x017E}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB0, 0x00B0},
    {0xC4, 0x00C4}, {0xDF, 0x00DF}, {0xE4, 0x00E4}, {0xFC, 0x00FC}, {0xFF, 0x00FF},
};

TEST(Cp1252, EachByteMapsToItsCharacterAndBack)
{
    for (const ByteCase& c : kByteCases) {
        const std::string byte(1, static_cast<char>(c.byte));
        const QString text = FromCp1252(byte);
        ASSERT_EQ(text.size(), 1) << std::hex << int(c.byte);
        EXPECT_EQ(text.at(0).unicode(), c.unicode) << std::hex << int(c.byte);
        EXPECT_EQ(ToCp1252(QString(QChar(c.unicode))), byte) << std::hex << int(c.byte);
    }
}

TEST(Cp1252, AllBytesSurviveARoundTrip)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = FromCp1252(all);
    EXPECT_EQ(text.size(), 256);
    EXPECT_EQ(ToCp1252(text), all);
}

TEST(Cp1252, GermanTextReadsAsUnicode)
{
    EXPECT_EQ(FromCp1252("Me\xDF"
                         "ger\xE4t \x80"),
              QString::fromUtf8("Meßgerät €"));
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Müller Straße")), "M\xFCller Stra\xDF"
                                                            "e");
}

TEST(Cp1252, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u0100b")), "a?b"); // A with macron
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\u4E2Dy")), "x?y"); // CJK
    EXPECT_EQ(ToCp1252(QString::fromUtf8("1\U0001F600"
                                         "2")),
              "1?2"); // outside the BMP
    // A surrogate half on its own is not a character either.
    QString lone = QStringLiteral("a");
    lone.append(QChar(0xD800));
    EXPECT_EQ(ToCp1252(lone), "a?");
}

TEST(Cp1252, EmptyAndEmbeddedZeroBytes)
{
    EXPECT_TRUE(FromCp1252("").isEmpty());
    EXPECT_TRUE(ToCp1252(QString()).empty());
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(FromCp1252(withZero).size(), 3);
    EXPECT_EQ(ToCp1252(FromCp1252(withZero)), withZero);
}

} // namespace
