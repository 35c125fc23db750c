// Strict UTF-8 decoding: every valid input gives its text (a mark, noncharacters and zero bytes
// included), every invalid sequence rejects the whole input, wherever it stands.

#include "platform/Utf8Codec.h"
#include "platform/AnsiCodePage.h"
#include "platform/TextDecoding.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DecodeCase
{
    QByteArray bytes;
    std::optional<QString> text;
};

QString Units(std::initializer_list<char16_t> units)
{
    QString text;
    for (const char16_t unit : units)
        text += QChar(unit);
    return text;
}

const DecodeCase decodeCases[] = {
    {QByteArray(), QString()},
    {QByteArray("Hallo Welt!"), QString("Hallo Welt!")},
    {QByteArray("Gr\xC3\xB6\xC3\x9F"
                "e \xE2\x82\xAC"),
     QString::fromUtf8("Größe €")},
    {QByteArray("\xC2\x80\xDF\xBF"), Units({0x80, 0x7FF})},
    {QByteArray("\xE0\xA0\x80\xEF\xBF\xBD"), Units({0x800, 0xFFFD})},
    {QByteArray("\xF0\x90\x80\x80\xF0\x9F\x98\x80"), Units({0xD800, 0xDC00, 0xD83D, 0xDE00})},
    {QByteArray("\xF4\x8F\xBF\xBF"), Units({0xDBFF, 0xDFFF})},
    // Noncharacters are characters.
    {QByteArray("\xEF\xBF\xBE\xEF\xBF\xBF\xEF\xB7\x90"), Units({0xFFFE, 0xFFFF, 0xFDD0})},
    // A mark at the start is part of the text, as one in the middle is.
    {QByteArray("\xEF\xBB\xBF"
                "a"),
     Units({0xFEFF, 'a'})},
    {QByteArray("a\xEF\xBB\xBF"
                "b"),
     Units({'a', 0xFEFF, 'b'})},
    {QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"), Units({0xFEFF, 0xFEFF})},
    {QByteArray("a\0b", 3), Units({'a', 0, 'b'})},
    // Overlong forms.
    {QByteArray("\xC0\xAF"), std::nullopt},
    {QByteArray("\xC1\xBF"), std::nullopt},
    {QByteArray("\xE0\x80\xAF"), std::nullopt},
    {QByteArray("\xE0\x9F\xBF"), std::nullopt},
    {QByteArray("\xF0\x80\x80\xAF"), std::nullopt},
    {QByteArray("\xF0\x8F\xBF\xBF"), std::nullopt},
    // Surrogates, alone and as a pair.
    {QByteArray("\xED\xA0\x80"), std::nullopt},
    {QByteArray("\xED\xBF\xBF"), std::nullopt},
    {QByteArray("\xED\xA0\xBD\xED\xB8\x80"), std::nullopt},
    // Above U+10FFFF and the five- and six-byte forms.
    {QByteArray("\xF4\x90\x80\x80"), std::nullopt},
    {QByteArray("\xF5\x80\x80\x80"), std::nullopt},
    {QByteArray("\xF8\x88\x80\x80\x80"), std::nullopt},
    {QByteArray("\xFC\x84\x80\x80\x80\x80"), std::nullopt},
    // Bytes that never occur.
    {QByteArray("\xFE"), std::nullopt},
    {QByteArray("abc\xFF"), std::nullopt},
    // Stray continuation bytes.
    {QByteArray("\x80"
                "abc"),
     std::nullopt},
    {QByteArray("a\xBF"), std::nullopt},
    {QByteArray("\xC3\xA4\xA4"), std::nullopt},
    // Truncated at the end and in the middle.
    {QByteArray("\xC3"), std::nullopt},
    {QByteArray("\xE2\x82"), std::nullopt},
    {QByteArray("\xF0\x9F\x98"), std::nullopt},
    {QByteArray("\xE2\x82"
                "a"),
     std::nullopt},
    {QByteArray("\xC3\xC3\xA4"), std::nullopt},
    {QByteArray("\xF0\x9F\x98 "), std::nullopt},
    // A Windows-1252 text.
    {QByteArray("Gr\xF6\xDF"
                "e \x80"),
     std::nullopt},
};

} // namespace

TEST(Utf8CodecTest, DecodesValidTextsWholeAndRejectsEveryInvalidSequence)
{
    // Behind ASCII runs of every length up to and beyond the widths read at a time.
    for (int asciiBefore = 0; asciiBefore <= 70; ++asciiBefore) {
        const QByteArray before(asciiBefore, 'x');
        for (const DecodeCase& testCase : decodeCases) {
            const QByteArray bytes = before + testCase.bytes;
            const std::optional<QString> expected =
                testCase.text ? std::optional<QString>(QString(before) + *testCase.text) : std::nullopt;
            const std::optional<QString> decoded = DecodeUtf8Strict(bytes);
            ASSERT_EQ(decoded.has_value(), expected.has_value()) << bytes.toHex(' ').constData();
            ASSERT_EQ(IsStrictUtf8(bytes), expected.has_value()) << bytes.toHex(' ').constData();
            if (expected) {
                ASSERT_EQ(*decoded, *expected) << bytes.toHex(' ').constData();
            }
            // Reading bytes of unknown encoding falls back to the ANSI code page exactly when this rejects.
            ASSERT_EQ(Utf8OrAnsiToUnicode(bytes), expected ? *expected : AnsiToUnicode(bytes))
                << bytes.toHex(' ').constData();
        }
    }
    // The fallback for a few of them, as the reader shows it.
    EXPECT_EQ(Utf8OrAnsiToUnicode(QByteArray("\xC0\xAF")), QString::fromUtf8("À¯"));
    EXPECT_EQ(Utf8OrAnsiToUnicode(QByteArray("\xED\xA0\x80")), QString::fromUtf8("í\u00A0€"));
    EXPECT_EQ(Utf8OrAnsiToUnicode(QByteArray("Gr\xC3\xBC\xC3")), QString::fromUtf8("GrÃ¼Ã"));
}

TEST(Utf8CodecTest, DecodesALongTextOfEveryLengthOfSequence)
{
    QString text;
    for (int i = 0; i < 200000; ++i) {
        const char32_t code = i % 4 == 0 ? U'a' + i % 26 : i % 4 == 1 ? 0xE4 : i % 4 == 2 ? 0x20AC : 0x1F600;
        text += QString::fromUcs4(&code, 1);
    }
    const QByteArray bytes = EncodeUtf8(text);
    EXPECT_EQ(DecodeUtf8Strict(bytes), std::optional<QString>(text));
    QByteArray damaged = bytes;
    damaged[damaged.size() / 2 + 1] = '\xFF';
    EXPECT_EQ(DecodeUtf8Strict(damaged), std::nullopt);
    EXPECT_EQ(DecodeUtf8Strict(bytes.chopped(1)), std::nullopt);
    EXPECT_TRUE(IsStrictUtf8(bytes));
    EXPECT_FALSE(IsStrictUtf8(damaged));
    EXPECT_FALSE(IsStrictUtf8(bytes.chopped(1)));
}

TEST(Utf8CodecTest, EncodesAnUnpairedSurrogateAsTheReplacementCharacter)
{
    EXPECT_EQ(EncodeUtf8(Units({'a', 0xD800, 'b'})), QByteArray("a\xEF\xBF\xBD"
                                                                "b"));
    EXPECT_EQ(EncodeUtf8(Units({0xDC00, 0xD83D})), QByteArray("\xEF\xBF\xBD\xEF\xBF\xBD"));
    EXPECT_EQ(EncodeUtf8(Units({0xD83D, 0xDE00, 0xFEFF})), QByteArray("\xF0\x9F\x98\x80\xEF\xBB\xBF"));
}
