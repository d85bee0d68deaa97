/*
 * Checks the CP1252 conversions between std::string bytes and QString, and the path-text
 * conversions built on them. FromCp1252 and ToCp1252 must map each of the 256 bytes to one UTF-16
 * unit and back. They must turn any character without a byte into a single '?' and pass empty
 * input and embedded NUL bytes through. PathTextFromQString and QStringFromPathText instead escape
 * what CP1252 cannot spell, using the lead bytes 0x81 and 0x8D. They must agree with
 * TextFromNativePath, so that a path from a Qt widget and the same path from the file system give
 * one text.
 */
#include "platform/qt/cp1252.h"

#include "platform/native_path.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

// One row of the byte table: a CP1252 byte and the UTF-16 unit FromCp1252 must give for it, which
// ToCp1252 must turn back into that same byte.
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
        // The static_cast makes a byte above 0x7F go in with the same bit pattern, whether char is
        // signed or not.
        const std::string byte(1, static_cast<char>(c.byte));
        const QString text = FromCp1252(byte);
        // ASSERT rather than EXPECT, because at(0) on the next line needs at least one unit;
        // std::hex makes each failure message name the byte in hex.
        ASSERT_EQ(text.size(), 1) << std::hex << int(c.byte);
        EXPECT_EQ(text.at(0).unicode(), c.unicode) << std::hex << int(c.byte);
        EXPECT_EQ(ToCp1252(QString(QChar(c.unicode))), byte) << std::hex << int(c.byte);
    }
}

// Every byte value from 0 to 255 once, in order. 256 bytes must give 256 units, so no byte is
// dropped or merged, and encoding them again must give the identical string.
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
    // The literal is cut after \xDF because the e that follows is a hex digit and would otherwise
    // become part of the escape.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("Müller Straße")), "M\xFCller Stra\xDF"
                                                            "e");
}

TEST(Cp1252, CharactersWithoutAByteBecomeOneQuestionMarkEach)
{
    // Each character without a byte gives exactly one '?'. A character outside the basic plane is
    // two UTF-16 units, yet the 1?2 case expects only one question mark for it.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("a\u0100b")), "a?b"); // A with macron
    EXPECT_EQ(ToCp1252(QString::fromUtf8("x\u4E2Dy")), "x?y"); // CJK
    EXPECT_EQ(ToCp1252(QString::fromUtf8("1\U0001F600"
                                         "2")),
              "1?2"); // outside the BMP
    // A surrogate half on its own is not a character either.
    QString lone = QStringLiteral("a");
    // A high surrogate at the very end of the string, with no low half to pair with.
    lone.append(QChar(0xD800));
    EXPECT_EQ(ToCp1252(lone), "a?");
}

TEST(Cp1252, EmptyAndEmbeddedZeroBytes)
{
    EXPECT_TRUE(FromCp1252("").isEmpty());
    EXPECT_TRUE(ToCp1252(QString()).empty());
    // Built with an explicit length of 3, since constructing from the plain literal would stop at
    // the NUL and leave only a.
    const std::string withZero("a\0b", 3);
    EXPECT_EQ(FromCp1252(withZero).size(), 3);
    EXPECT_EQ(ToCp1252(FromCp1252(withZero)), withZero);
}

// A byte that is not UTF-8 as the QString holds it.
QString RawByte(char16_t byte)
{
    // Adds the byte to 0xDC00, giving a lone low surrogate. For 0xFF that is 0xDCFF, which the
    // last path case expects PathTextFromQString to write as 0x8D followed by FF.
    return QString(QChar(static_cast<char16_t>(0xDC00 + byte)));
}

// One path checked both ways: path as Qt holds it, and text as PathTextFromQString must give it
// and from which QStringFromPathText must rebuild path exactly.
struct PathCase {
    const char* name;
    QString path;
    std::string text;
};

TEST(PathText, PathsFromQtKeepWhatCp1252CannotSpell)
{
    // The case for the characters U+0081 and U+008D shows that they are escaped rather than
    // written as their own CP1252 bytes. That way a 0x81 or 0x8D in path text is never read as an
    // escape it was not.
    const PathCase cases[] = {
        {"Polish letters", QString::fromUtf8("/tmp/Łódź"),
         "/tmp/\x81"
         "000141"
         "\xF3"
         "d\x81"
         "00017A"},
        {"CJK", QString::fromUtf8("東京.DAT"),
         "\x81"
         "006771"
         "\x81"
         "004EAC.DAT"},
        {"Latin-1 letter CP1252 has", QString::fromUtf8("Müller"), "M\xFCller"},
        {"CP1252 letter outside Latin-1", QString::fromUtf8("€ Š"), "\x80 \x8A"},
        {"outside the basic plane", QString::fromUtf8("\U0001F600"),
         "\x81"
         "01F600"},
        {"the escape characters themselves", QString(QChar(0x81)) + QChar(0x8D),
         "\x81"
         "000081"
         "\x81"
         "00008D"},
        {"a byte that is not UTF-8", QStringLiteral("a") + RawByte(0xFF),
         "a\x8D"
         "FF"},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(PathTextFromQString(c.path), c.text) << c.name;
        EXPECT_EQ(QStringFromPathText(c.text), c.path) << c.name;
    }
}

// A path the dialog hands over and the same path the system hands over are
// one text, so either opens the same file.
TEST(PathText, QtAndTheFileSystemSpellAPathAlike)
{
    // The third path holds U+0081, U+008D and U+009D in UTF-8, so both sides must make the same
    // choice about which of them to escape.
    for (const char* utf8 : {"/home/łukasz/.local/share/tranzor/VOM.DAT", "/tmp/東京/Übung.dat",
                             "/tmp/\xC2\x81\xC2\x8D\xC2\x9D", "/tmp/\U0001F600"}) {
        EXPECT_EQ(PathTextFromQString(QString::fromUtf8(utf8)), TextFromNativePath(utf8)) << utf8;
    }
    // Bytes that are not valid UTF-8 cannot come from QString::fromUtf8, so this path goes from
    // native text into a QString and back, and must land on the same text.
    const std::string invalid = "/tmp/\xFF\xE6\x9D";
    EXPECT_EQ(PathTextFromQString(QStringFromPathText(TextFromNativePath(invalid))),
              TextFromNativePath(invalid));
}

TEST(PathText, OrdinaryTextIsTheWidgetText)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        // 0x81 and 0x8D are left out because in path text they start escapes. Every other byte
        // must read exactly as plain CP1252 text does, in both directions.
        if (b != 0x81 && b != 0x8D)
            all.push_back(static_cast<char>(b));
    }
    EXPECT_EQ(QStringFromPathText(all), FromCp1252(all));
    EXPECT_EQ(PathTextFromQString(FromCp1252(all)), all);
}

TEST(PathText, SurrogateHalvesThatHoldNoByteAreQuestionMarks)
{
    // High halves, and low halves that the test expects to carry no byte; each one alone between a
    // and b must come out as a single '?'.
    const char16_t halves[] = {0xD800, 0xDBFF, 0xDC00, 0xDC7F, 0xDD00, 0xDFFF};
    for (char16_t half : halves) {
        const QString path = QStringLiteral("a") + QChar(half) + QStringLiteral("b");
        EXPECT_EQ(PathTextFromQString(path), "a?b") << std::hex << int(half);
    }
}

// The file-name fields hold such a path and give it back unchanged.
TEST(PathText, LineEditKeepsAPathThatIsNotUtf8)
{
    // The path holds a raw byte, a cut UTF-8 sequence, Polish letters and a character outside the
    // basic plane. The QString built from it therefore holds lone surrogates, which the line edit
    // must hand back untouched.
    const std::string text = TextFromNativePath("/tmp/\xFF/\xE6\x9D/Łódź/\U0001F600");
    QLineEdit edit;
    edit.setText(QStringFromPathText(text));
    EXPECT_EQ(PathTextFromQString(edit.text()), text);
}

} // namespace
