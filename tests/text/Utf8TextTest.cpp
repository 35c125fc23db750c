// ANSI, UTF-8 and UTF-16 conversions with strict UTF-8 checking.

#include "text/Utf8Text.h"

#include <gtest/gtest.h>

TEST(Utf8TextTest, AnsiToUtf8)
{
    EXPECT_EQ(ConvertMultiByteToUTF8("\xE4\xF6\xFC"), CStringA("\xC3\xA4\xC3\xB6\xC3\xBC"));
    EXPECT_EQ(ConvertMultiByteToUTF8("Hallo Welt!"), CStringA("Hallo Welt!"));
    EXPECT_EQ(ConvertMultiByteToUTF8(""), CStringA());
    EXPECT_EQ(ConvertMultiByteToUTF8("\x80"), CStringA("\xE2\x82\xAC"));
    // The bytes end at the first zero byte.
    EXPECT_EQ(ConvertMultiByteToUTF8(std::string("ab\0cd", 5)), CStringA("ab"));
}

TEST(Utf8TextTest, Utf8ToUnicodeRejectsAnInvalidInputWhole)
{
    struct Case
    {
        CStringA bytes;
        CString expected;
    };
    const Case cases[] = {
        {CStringA("\xC3\xA4"), u"ä"},
        {CStringA("\xF0\x9F\x98\x80"), u"\U0001F600"},
        {CStringA("abc"), "abc"},
        {CStringA(), ""},
        {CStringA("\xE4"), ""},             // a Windows-1252 umlaut
        {CStringA("abc\xFF"), ""},          // a byte that never occurs in UTF-8
        {CStringA("\xC3"), ""},             // truncated
        {CStringA("\xC0\xAF"), ""},         // overlong
        {CStringA("\xE0\x80\xAF"), ""},     // overlong
        {CStringA("\xED\xA0\x80"), ""},     // an encoded surrogate
        {CStringA("\xF4\x90\x80\x80"), ""}, // above U+10FFFF
        {CStringA("\x80"
                  "abc"),
         ""}, // a stray continuation byte
        {CStringA("\xE2\x82"
                  "a"),
         ""}, // a continuation byte missing
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(ConvertUTF8ToUnicode(testCase.bytes), testCase.expected) << testCase.bytes;
}

TEST(Utf8TextTest, UnicodeToUtf8)
{
    EXPECT_EQ(ConvertUnicodeToUTF8(u"abcdef äüö").GetLength(), 13);
    EXPECT_EQ(ConvertUnicodeToUTF8(u"€"), CStringA("\xE2\x82\xAC"));
    EXPECT_EQ(ConvertUnicodeToUTF8(""), CStringA());
    EXPECT_EQ(ConvertUnicodeToUTF8(CString(QString(QChar(0xD800)))), CStringA("\xEF\xBF\xBD"));
    EXPECT_EQ(ConvertUnicodeToUTF8(CString(QString(QChar(0xDC00)) + "a")), CStringA("\xEF\xBF\xBD"
                                                                                    "a"));
    EXPECT_EQ(ConvertUnicodeToUTF8(u"\U0001F600"), CStringA("\xF0\x9F\x98\x80"));

    QString longText;
    for (int i = 0; i < 10000; ++i)
        longText += QChar(0x20 + (i * 37) % 0x2000);
    EXPECT_EQ(ConvertUTF8ToUnicode(ConvertUnicodeToUTF8(CString(longText))), CString(longText));
}

TEST(Utf8TextTest, AnsiTextsThroughTheByteText)
{
    EXPECT_EQ(CString(CStringA("\xE4\x80\x9F")), u"ä€Ÿ");
    EXPECT_EQ(CStringA(CString(u"äß€")), CStringA("\xE4\xDF\x80"));
    // A character that Windows-1252 lacks becomes "?", a surrogate pair one "?".
    EXPECT_EQ(CStringA(CString(u"a\u0400\U0001F600b")), CStringA("a??b"));
    // The five bytes without a letter keep their code.
    EXPECT_EQ(CStringA(CString(CStringA("\x81\x8D\x8F\x90\x9D"))), CStringA("\x81\x8D\x8F\x90\x9D"));
}
