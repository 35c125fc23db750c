// Transliteration, RTF escapes and the encoding of URL queries.

#include "text/RtfUrlText.h"

#include <gtest/gtest.h>

TEST(RtfUrlTextTest, Transliteration)
{
    // One letter may become two, as ß gives ss and Ü gives Ue, so the result can be longer than
    // the text.
    EXPECT_EQ(TransliterateStr(u"Größe für Übergabe"), "Groesse fuer Uebergabe");
    EXPECT_EQ(TransliterateStr(u"Café Crème à la française"), "Cafe Creme a la francaise");
    EXPECT_EQ(TransliterateStr(u"ÂÊÎÔÛÉÈÀÙÇ âêîôûéèàùç"), "AEIOUEEAUC aeioueeauc");
    // Letters without a replacement stay as they are and are neither dropped nor turned into "?".
    EXPECT_EQ(TransliterateStr(u"ñáëø"), u"ñáëø");
    EXPECT_EQ(TransliterateStr(""), "");
}

TEST(RtfUrlTextTest, RtfEscapes)
{
    // CR LF becomes \par, and the blank after it ends the RTF control word so that "Test" is not
    // read as part of it. A lone LF is not converted, as the last check shows.
    EXPECT_EQ(PlainTxtToRTF(u"Grüße\r\nTest"), "Gr\\'fc\\'dfe\\par Test");
    EXPECT_EQ(PlainTxtToRTF(u"ÄÖÜäöß"), "\\'c4\\'d6\\'dc\\'e4\\'f6\\'df");
    EXPECT_EQ(PlainTxtToRTF("a\nb"), "a\nb");
}

TEST(RtfUrlTextTest, UrlQueryEncoding)
{
    // A blank becomes "+", and up to U+00FF the character code itself is the one encoded byte, so
    // ä gives %E4 and not its two UTF-8 bytes. A lone surrogate is encoded as the replacement
    // character U+FFFD.
    const std::pair<CString, CString> cases[] = {
        {"Hello123", "Hello123"},
        {"Hello World", "Hello+World"},
        {"Hello!", "Hello%21"},
        {"file.txt", "file.txt"},
        {"File Name!", "File+Name%21"},
        {"", ""},
        {"@#$%^&*()", "%40%23%24%25%5E%26%2A%28%29"},
        {"a~b_c", "a~b_c"},
        {u"ä", "%E4"},
        {"/", "%2F"},
        {"\n", "%0A"},
        // Above U+00FF each UTF-8 byte is encoded, so no two characters share a text.
        {u"€", "%E2%82%AC"},
        {u"\u0164", "%C5%A4"},
        {u"\U0001F600", "%F0%9F%98%80"},
        {CString(QString(QChar(0xD800))), "%EF%BF%BD"},
    };
    for (const auto& [text, encoded] : cases)
        EXPECT_EQ(StrToHTTP(text), encoded) << text;
}
