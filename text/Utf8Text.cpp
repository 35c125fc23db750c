/*
 * Converts ANSI bytes to UTF-8 by way of UTF-16, and between UTF-8 and UTF-16 directly. The inputs
 * in bytes are cut at their first zero before decoding, the UTF-16 input only after encoding,
 * where an embedded U+0000 has become a zero byte.
 */
#include "text/Utf8Text.h"

#include "platform/AnsiCodePage.h"
#include "platform/Utf8Codec.h"

namespace {

QByteArray UpToZero(QByteArray bytes)
{
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0)
        bytes.truncate(zero);
    return bytes;
}

} // namespace

CStringA ConvertMultiByteToUTF8(const std::string& ansi)
{
    const QByteArray bytes = UpToZero(QByteArray(ansi.data(), static_cast<qsizetype>(ansi.size())));
    return CStringA(EncodeUtf8(AnsiToUnicode(bytes)));
}

CString ConvertUTF8ToUnicode(const CStringA& utf8)
{
    const QByteArray bytes = UpToZero(utf8.bytes());
    if (bytes.isEmpty())
        return CString();
    const std::optional<QString> text = DecodeUtf8Strict(bytes);
    // Invalid and empty input both give an empty text, so a caller cannot tell them apart by the
    // result.
    return text ? CString(*text) : CString();
}

CStringA ConvertUnicodeToUTF8(const CString& text)
{
    if (text.IsEmpty())
        return CStringA();
    return CStringA(UpToZero(EncodeUtf8(text.q())));
}
