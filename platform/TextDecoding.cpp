/*
 * Picks the decoding from the leading bytes and, without a mark, from whether strict UTF-8
 * decoding succeeds.
 */
#include "platform/TextDecoding.h"

#include "platform/AnsiCodePage.h"
#include "platform/Utf8Codec.h"

#include <QStringDecoder>

QString Utf8OrAnsiToUnicode(const QByteArray& bytes)
{
    if (const std::optional<QString> text = DecodeUtf8Strict(bytes))
        return *text;
    return AnsiToUnicode(bytes);
}

QString DecodeTextBytes(const QByteArray& bytes)
{
    // The marks come first: FF and FE never occur in valid UTF-8, so marked UTF-16 would otherwise
    // be read as ANSI text.
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringConverter::Utf16LE).decode(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringConverter::Utf16BE).decode(bytes.mid(2));
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    return Utf8OrAnsiToUnicode(bytes);
}
