/*
 * Converts between CP1252 bytes and QString in two ways. Ordinary text turns any character CP1252
 * lacks into '?'. Path text instead uses the escapes of the CP1252 module. In a QString, a path
 * byte that is not UTF-8 is held as the lone surrogate 0xDC00 plus that byte, and
 * PathTextFromQString turns such a surrogate back into a raw-byte escape.
 */
#include "platform/qt/cp1252.h"

#include "text/cp1252.h"

QString FromCp1252(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Each byte becomes exactly one QChar, which is why the reserve matches the byte count.
    for (char b : bytes)
        text.append(QChar(static_cast<char16_t>(Cp1252CodePoint(static_cast<unsigned char>(b)))));
    return text;
}

std::string ToCp1252(const QString& text)
{
    std::string bytes;
    // Each QChar, or surrogate pair, gives at most one byte.
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // A character outside the basic plane is one '?', not two.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
            QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            ++i;
            bytes.push_back('?');
            continue;
        }
        // A surrogate half on its own is no character: Cp1252Byte gives -1.
        const int b = Cp1252Byte(c);
        bytes.push_back(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}

namespace {

// The lone surrogate that holds a byte which is not UTF-8.
constexpr char16_t kRawByteSurrogateBase = 0xDC00;

} // namespace

std::string PathTextFromQString(const QString& path)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < path.size() &&
            QChar::isLowSurrogate(path.at(i + 1).unicode())) {
            // A character outside the basic plane has no CP1252 byte and is escaped by its full
            // code point, taking both halves of the pair.
            AppendPathCodePointEscape(bytes, QChar::surrogateToUcs4(c, path.at(i + 1).unicode()));
            ++i;
            continue;
        }
        if (QChar::isSurrogate(c)) {
            // Only surrogates U+DC80 to U+DCFF carry a raw byte; U+DCFF gives the escape for the
            // byte FF. Any other lone surrogate becomes '?'.
            if (c >= kRawByteSurrogateBase + 0x80 && c <= kRawByteSurrogateBase + 0xFF)
                AppendPathRawByteEscape(bytes, static_cast<unsigned char>(c & 0xFF));
            else
                bytes.push_back('?');
            continue;
        }
        const int b = Cp1252Byte(c);
        // A character whose CP1252 byte is one of the two escape lead bytes is escaped as well, so
        // it cannot be read back as the start of an escape.
        if (b < 0 || b == kPathCodePointEscape || b == kPathRawByteEscape)
            AppendPathCodePointEscape(bytes, c);
        else
            bytes.push_back(static_cast<char>(b));
    }
    return bytes;
}

QString QStringFromPathText(std::string_view path)
{
    QString text;
    text.reserve(static_cast<qsizetype>(path.size()));
    for (std::size_t pos = 0; pos < path.size();) {
        const PathEscape escape = ReadPathEscape(path, pos);
        // A length of 0 means no escape starts at pos, so exactly one plain CP1252 byte is taken.
        if (escape.length == 0) {
            text.append(QChar(
                static_cast<char16_t>(Cp1252CodePoint(static_cast<unsigned char>(path[pos])))));
            ++pos;
            continue;
        }
        if (escape.rawByte)
            text.append(QChar(static_cast<char16_t>(kRawByteSurrogateBase + escape.value)));
        else
            text.append(QString::fromUcs4(&escape.value, 1));
        pos += escape.length;
    }
    return text;
}
