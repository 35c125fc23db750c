// The built-in self tests of the HTML string builder and the page functions.

#include "platform/MessageBox.h"
#include "text/CHTMLString.h"
#include "text/CSelfTest.h"

namespace {

// Shows the number of the failed case and answers false, so that a test can report and fail in one
// return statement.
bool Failed(int testCase)
{
    CString text;
    text.Format("Fehler: Testfall %d fehlgeschlagen.", testCase);
    AfxMessageBox(text, MB_OK);
    return false;
}

} // namespace

// Runs Add over a table of inputs and expected texts and stops at the first case that differs. The
// end tag is expected even for an element without content, and each result ends in an LF.
class CTest_Add : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            int number;
            const char* tag;
            const char* content;
            const char* attributes;
            const char* expected;
        };
        // The number is a label for the message and not the index in the table: 5 follows 3.
        const Case cases[] = {
            {1, "div", "content", "", "<div>content</div>\n"},
            {2, "div", "content", "class='test'", "<div class='test'>content</div>\n"},
            {3, "br", "", "", "<br></br>\n"},
            {5, "div", "content", "class='test' id='special'",
             "<div class='test' id='special'>content</div>\n"},
        };
        CHTMLString html;
        for (const Case& c : cases) {
            // One builder serves all cases. Add appends, so without emptying it the second case
            // would still hold the text of the first.
            html.Empty();
            html.Add(c.tag, c.content, c.attributes);
            if (html != CString(c.expected))
                return Failed(c.number);
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_Add)

class CTest_Begin : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            int number;
            const char* tag;
            const char* attributes;
            const char* expected;
        };
        // The expected texts end at the ">": Begin writes neither an end tag nor an LF.
        const Case cases[] = {
            {1, "div", "", "<div>"},
            {2, "div", "class='test'", "<div class='test'>"},
            {4, "a", "href='https://www.example.com'", "<a href='https://www.example.com'>"},
        };
        CHTMLString html;
        for (const Case& c : cases) {
            // Begin appends too, so the text of the previous case has to go first.
            html.Empty();
            html.Begin(c.tag, c.attributes);
            if (html != CString(c.expected))
                return Failed(c.number);
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_Begin)

class CTest_HTMLStr : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            int number;
            const char* text;
            int quotes;
            int lineBreaks;
            const char* expected;
        };
        // At most one flag is set in a case, which tests quotes and line breaks apart from each
        // other. The cases with both flags at 0 show that letters and the euro sign are converted
        // regardless.
        const Case cases[] = {
            {1, "äöüß", 0, 0, "&auml;&ouml;&uuml;&szlig;"},
            {2, "Zeile 1\r\nZeile 2", 0, 1, "Zeile 1<br>Zeile 2"},
            {3, "He said, \"Hello!\" and 'Goodbye'", 1, 0,
             "He said, &quot;Hello!&quot; and &apos;Goodbye&apos;"},
            {4, "çñéà", 0, 0, "&ccedil;&ntilde;&eacute;&agrave;"},
            {5, "Preis: 100€", 0, 0, "Preis: 100&euro;"},
        };
        CHTMLString html;
        for (const Case& c : cases) {
            // HTMLStr returns its result and doesn't write to the builder, so nothing needs
            // emptying between the cases.
            if (html.HTMLStr(c.text, c.quotes, c.lineBreaks) != CString(c.expected))
                return Failed(c.number);
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_HTMLStr)

class CTest_HtmlString : public CSelfTest
{
public:
    bool Run() override
    {
        // The start tag of the header has an attribute but its end tag has none, which checks that
        // the search for "<header" doesn't demand a ">" right behind the name.
        const CString page = "<html><header id=1>mein Header</header><body>Hello World</body></html>";
        // Both functions take the page by value, so the second call sees it uncut.
        return HTMLBodyStr(page) == CString("Hello World") &&
               RemoveHTMLElement(page, "header") == CString("<html><body>Hello World</body></html>");
    }
};

VELK_SELF_TEST(CTest_HtmlString)
