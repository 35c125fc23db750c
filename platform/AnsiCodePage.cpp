/*
 * Converts text between code page bytes and UTF-16 through one table for the bytes 0x80 to 0x9F.
 * Decoding uses the byte as an index, encoding searches the table for the character; outside that
 * range the byte and the code are equal.
 */
#include "platform/AnsiCodePage.h"

#include <array>

namespace {

// Bytes 0x80 to 0x9F; the others are their own Latin-1 code.
const std::array<char16_t, 32> High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString AnsiToUnicode(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        // Where char is signed, a byte such as 0xE4 would be negative and miss the range test
        // without this cast.
        const auto code = static_cast<unsigned char>(byte);
        text += (code >= 0x80 && code <= 0x9F) ? QChar(High[code - 0x80]) : QChar(code);
    }
    return text;
}

int AnsiByteOf(QChar ch)
{
    const char16_t code = ch.unicode();
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return code;
    // U+201C stands at index 19 and so gives 0x93.
    for (size_t i = 0; i < High.size(); ++i) {
        if (High[i] == code)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

QByteArray UnicodeToAnsi(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // A surrogate pair is one character of the text and one "?".
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        // For a pair, ch is still the high surrogate, which the table lacks, so it yields the one
        // "?".
        const int byte = AnsiByteOf(ch);
        bytes += byte < 0 ? '?' : static_cast<char>(byte);
    }
    return bytes;
}
