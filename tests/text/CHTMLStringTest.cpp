/*
 * Pins the exact text that the HTML builder and the free HTML functions produce. The builder test
 * appends to one object and compares the accumulated string, while the others run tables of input
 * and expected output and print the input when a row fails.
 */
#include "text/CHTMLString.h"

#include <gtest/gtest.h>

TEST(CHTMLStringTest, AddAndBeginAppendElements)
{
    CHTMLString html;
    // Add closes its element and ends it with a line feed, even for br; Begin writes just the
    // start tag and no line feed, so the two later elements stand side by side.
    html.Add("div", "content", "");
    html.Add("br", "", "");
    html.Begin("a", "href='https://www.example.com'");
    html.Begin("div", "class='test' id='special'");
    EXPECT_EQ(html,
              CString("<div>content</div>\n<br></br>\n<a href='https://www.example.com'><div class='test' "
                      "id='special'>"));
}

TEST(CHTMLStringTest, HTMLStrReplacesLettersQuotesAndLineBreaksOnly)
{
    struct Case
    {
        const char* text;
        int quotes;
        int lineBreaks;
        const char* expected;
    };
    // The two switches work independently: quotes turns both quote characters into entities,
    // lineBreaks turns a CR LF pair into one br. A lone LF or CR stays even with lineBreaks set,
    // and so do the markup characters in the last row.
    const Case cases[] = {
        {"äöüß ÄÖÜ", 0, 0, "&auml;&ouml;&uuml;&szlig; &Auml;&Ouml;&Uuml;"},
        {"Zeile 1\r\nZeile 2", 0, 1, "Zeile 1<br>Zeile 2"},
        {"Zeile 1\r\nZeile 2", 0, 0, "Zeile 1\r\nZeile 2"},
        {"a\nb\rc", 0, 1, "a\nb\rc"},
        {"He said, \"Hello!\" and 'Goodbye'", 1, 0, "He said, &quot;Hello!&quot; and &apos;Goodbye&apos;"},
        {"\"x\" 'y'", 0, 0, "\"x\" 'y'"},
        {"çñéàÇÑèêâôîû", 0, 0,
         "&ccedil;&ntilde;&eacute;&agrave;&Ccedil;&Ntilde;&egrave;&ecirc;&acirc;&ocirc;&icirc;&ucirc;"},
        {"Preis: 100€", 0, 0, "Preis: 100&euro;"},
        {"a < b & c > d", 1, 1, "a < b & c > d"},
    };
    CHTMLString html;
    for (const Case& c : cases)
        EXPECT_EQ(html.HTMLStr(c.text, c.quotes, c.lineBreaks), CString(c.expected)) << c.text;
    EXPECT_TRUE(html.IsEmpty()); // the builder's own text is untouched
}

TEST(CHTMLStringTest, HTMLBodyStrCutsAndCleansTheBody)
{
    struct Case
    {
        const char* page;
        const char* expected;
    };
    // In the fourth row the style attribute goes, the paragraph holding just a blank entity
    // becomes CR LF, and "b" follows. In the fifth the same CR LF is left among blanks, and
    // trimming empties the result.
    const Case cases[] = {
        {"<html><header id=1>mein Header</header><body>Hello World</body></html>", "Hello World"},
        {"<HTML><BODY class=x>Hallo</BODY></HTML>", "Hallo"},
        {"<html><Body>Hallo</Body></html>", "<html><Body>Hallo</Body></html>"}, // mixed case is not cut
        {"<body><p style=\"MARGIN-RIGHT: 0px\">a</p><P>&nbsp;</P>b</body>", "<p>a</p>\r\nb"},
        {"<body> \r\n <P>&nbsp;</P> \n</body>", ""},
        {"<body><meta charset=\"utf-8\">Text</body>", "Text"},
        {"  kein Body  ", "kein Body"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HTMLBodyStr(c.page), CString(c.expected)) << c.page;
}

TEST(CHTMLStringTest, RemoveHTMLElementRemovesEveryElementOfTheTag)
{
    struct Case
    {
        const char* text;
        const char* tag;
        const char* expected;
    };
    // In the "head" row the first pass removes everything up to "</head>"; the next finds
    // "<header>", has no end tag to cut to and removes that start tag alone, which leaves
    // "h</header>".
    const Case cases[] = {
        {"<html><header id=1>mein Header</header><body>Hello World</body></html>", "header",
         "<html><body>Hello World</body></html>"},
        {"<b>1</b>x<b>2</b>", "b", "x"},
        // The tag is found as a prefix: "<head" also finds "<header", which has no "</head>" behind it.
        {"<head><title>t</title></head><header>h</header>", "head", "h</header>"},
        {"<meta a=1><meta b=2>Text", "meta", "Text"}, // start tags without end tags go alone
        {"</b>x<b>y", "b", "</b>xy"},                 // an end tag before the start tag
        {"a<b", "b", "a<b"},                          // an unclosed start tag stays and the search ends
        {"kein Element", "b", "kein Element"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemoveHTMLElement(c.text, c.tag), CString(c.expected)) << c.text;
}
