// Texts for HTML pages and identifiers made of any text.

#include "text/HtmlText.h"

#include <gtest/gtest.h>

TEST(HtmlTextTest, PlainTextToHtmlAndBack)
{
    EXPECT_EQ(PlainTxtToHTML(u"Größe", 0, 0), "Gr&ouml;&szlig;e");
    EXPECT_EQ(PlainTxtToHTML(u"ÄÖÜäöü", 0, 0), "&Auml;&Ouml;&Uuml;&auml;&ouml;&uuml;");
    // The third argument turns CR LF into a tag; a lone LF or CR stays as it is, whatever the
    // switch says.
    EXPECT_EQ(PlainTxtToHTML("a\r\nb", 0, 1), "a<BR>b");
    EXPECT_EQ(PlainTxtToHTML("a\r\nb", 0, 0), "a\r\nb");
    EXPECT_EQ(PlainTxtToHTML("a\nb\rc", 0, 1), "a\nb\rc");
    EXPECT_EQ(PlainTxtToHTML("\"", 1, 0), "&quot;");
    EXPECT_EQ(PlainTxtToHTML("\"", 0, 0), "\"");
    EXPECT_EQ(PlainTxtToHTML("a<b & c", 1, 1), "a<b & c");

    // Everything from "<" to the next ">" is dropped, and without a ">" the rest of the text goes
    // too, so "x<y" gives "x". Entities are not decoded, so this does not undo PlainTxtToHTML.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"Hello World", "Hello World"},
        {"<b>Hello</b> World", "Hello World"},
        {"<div><b>Hello</b> World</div>", "Hello World"},
        {"<b>Hello World", "Hello World"},
        {"a > b", "a > b"},
        {"x<y", "x"},
        {"&amp;", "&amp;"},
    };
    for (const auto& [html, plain] : cases)
        EXPECT_EQ(HTMLToPlainTxt(html), plain) << html;
}

TEST(HtmlTextTest, IdentifiersSpellOutLettersAndReplacePunctuation)
{
    // Each replaced character gives its own underscore: the blank and the bracket in "3 (neu)"
    // become two. Umlauts become two letters, but "=" is kept.
    const std::pair<CString, CString> identifiers[] = {
        {u"abcäüöÄÜÖ", "abcaeueoeAeUeOe"},
        {u"â", "a"},
        {"Rechnung 12.3 (neu)!", "Rechnung_12_3__neu__"},
        {"a_b", "a_b"},
        {u"Straße/Nr.", "Strasse_Nr_"},
        {"C:\\Temp", "C__Temp"},
        {"x=y", "x=y"},
        {"&%\t-+*?\"'{[]}$,", "_______________"},
    };
    for (const auto& [text, identifier] : identifiers)
        EXPECT_EQ(BezeichnerStr(text), identifier) << text;
}
