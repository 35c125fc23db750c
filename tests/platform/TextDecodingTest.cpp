#include "platform/TextDecoding.h"

#include <gtest/gtest.h>

TEST(TextDecodingTest, MarkDecidesElseUtf8WhenValidElseAnsi)
{
    struct Case
    {
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        {QByteArray("Gr\xC3\xB6\xC3\x9F" "e"), QString::fromUtf8("Größe")},   // valid UTF-8
        {QByteArray("Gr\xF6\xDF" "e \x80"), QString::fromUtf8("Größe €")},   // not UTF-8: Windows-1252
        {QByteArray("\xEF\xBB\xBF" "\xC3\xA4"), QString::fromUtf8("ä")},     // UTF-8 mark
        {QByteArray("\xFF\xFE" "a\0\xE4\0", 6), QString::fromUtf8("aä")},     // UTF-16LE mark
        {QByteArray("\xFE\xFF" "\0a\0\xE4", 6), QString::fromUtf8("aä")},     // UTF-16BE mark
        {QByteArray(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextBytes(c.bytes), c.expected) << c.bytes.toHex().constData();
    // Without looking for a mark, a UTF-8 mark is just text.
    EXPECT_EQ(Utf8OrAnsiToUnicode(QByteArray("\xC3\xA4")), QString::fromUtf8("ä"));
    EXPECT_EQ(Utf8OrAnsiToUnicode(QByteArray("\xE4")), QString::fromUtf8("ä"));
}
