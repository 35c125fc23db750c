// The built-in self tests of the splitting functions.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/SmallText.h"
#include "text/SplitText.h"

// Splits at commas with a wrap width of 10 and compares whole lists. The quoted field "is a
// long,text" has 14 characters yet stays whole: the blanks between its quotes are not looked at
// for wrapping, and no blank stands between the closing quote and the next comma.
class CTest_StringToStringArray : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            CStringArray expected;
            const char* failure;
        };
        const Case cases[] = {
            {"", {}, "Testfall 1 fehlgeschlagen: Leerzeichen."},
            {"HelloWorld", {"HelloWorld"}, "Testfall 2 fehlgeschlagen: Kein Trennzeichen."},
            {"Hello,World,Test", {"Hello", "World", "Test"}, "Testfall 3 fehlgeschlagen: Mit Trennzeichen."},
            {"Hello,\"World,Test\",Example",
             {"Hello", "World,Test", "Example"},
             "Testfall 4 fehlgeschlagen: Mit Anführungszeichen."},
            {"This,\"is a long,text\",to split",
             {"This", "is a long,text", "to split"},
             "Testfall 6 fehlgeschlagen: Mischung."},
        };
        // One list serves all rows. An empty text leaves it untouched, so the first row needs the
        // list to be still empty; the later calls clear it before they fill it.
        CStringArray list;
        for (const Case& c : cases) {
            StringToStringArray(c.text, &list, ',', 10);
            if (list == c.expected)
                continue;
            AfxMessageBox(c.failure, MB_OK);
            return false;
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_StringToStringArray)

class CTest_Split : public CSelfTest
{
public:
    bool Run() override
    {
        CString left;
        CString right;
        // Only the first blank cuts, so the right part keeps its own blanks.
        if (!Split("1 Das ist rechts", left, right, " "))
            return false;
        if (left != CString("1") || right != CString("Das ist rechts"))
            return false;
        // The "abc" at 6 lies in brackets, so the search goes on to the one at 12.
        return Find("Test( abc ) abc,aaa)", "abc", "()", 0) == 12;
    }
};

VELK_SELF_TEST(CTest_Split)
