/*
 * Converts between UTF-16 and UTF-8. Both decoding functions run a fresh stateless Qt decoder over
 * the whole input and reject all of it on an error, so no state passes from one call to the next.
 * Encoding is done by hand: EncodeUtf8 joins surrogate pairs into code points and AppendCode
 * writes each as one to four bytes.
 */
#include "platform/Utf8Codec.h"

#include <QStringDecoder>

namespace {

// U+20AC lies below 0x10000 and becomes E2 82 AC: the top 4 bits, then twice 6 bits.
void AppendCode(QByteArray& bytes, char32_t code)
{
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// A mark at the start is a character of the text: the callers take off the marks they look for.
QStringDecoder StrictUtf8Decoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

} // namespace

std::optional<QString> DecodeUtf8Strict(const QByteArray& bytes)
{
    QStringDecoder decoder = StrictUtf8Decoder();
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

char16_t* DecodeUtf8Strict(QByteArrayView bytes, char16_t* out)
{
    QStringDecoder decoder = StrictUtf8Decoder();
    QChar* end = decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes);
    // Part of the text may already stand in out at this point; nullptr tells the caller to ignore
    // it.
    if (decoder.hasError())
        return nullptr;
    return reinterpret_cast<char16_t*>(end);
}

bool IsStrictUtf8(QByteArrayView bytes)
{
    return bytes.isValidUtf8();
}

QByteArray EncodeUtf8(const QString& text)
{
    QByteArray bytes;
    // Three bytes a unit are always enough: a pair needs four for its two units.
    bytes.reserve(text.size() * 3);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const char16_t low = text.at(i + 1).unicode();
            if (low >= 0xDC00 && low <= 0xDFFF) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                AppendCode(bytes, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
        }
        if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendCode(bytes, 0xFFFD);
            continue;
        }
        AppendCode(bytes, unit);
    }
    return bytes;
}
