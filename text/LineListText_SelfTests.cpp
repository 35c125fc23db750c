// The built-in self tests of the line-list functions.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/LineListText.h"

namespace {

// Shows the message and answers false, so a test can write "return Failed(...)" and stop at its
// first failing case with one message box.
bool Failed(const char* text)
{
    AfxMessageBox(text, MB_OK);
    return false;
}

} // namespace

class CTest_OnlyOnce : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            const char* expected;
            const char* failure;
        };
        // The results end in LF even when the text does not, as "SingleLine" shows. An empty line
        // counts as a line, but the nothing behind a last LF does not: "Line1\n\nLine2\nLine1\n"
        // keeps one empty line and gains none at the end, and the empty text stays empty.
        const Case cases[] = {
            {"", "", "Testfall 1 fehlgeschlagen: Leerer String."},
            {"Line1\nLine2\nLine3", "Line1\nLine2\nLine3\n", "Testfall 2 fehlgeschlagen: Keine Duplikate."},
            {"Line1\nLine2\nLine1\nLine3\nLine2", "Line1\nLine2\nLine3\n",
             "Testfall 3 fehlgeschlagen: Mit Duplikaten."},
            {"SingleLine", "SingleLine\n", "Testfall 4 fehlgeschlagen: Eine Zeile."},
            {"Line1\r\nLine2\nLine1\r\nLine3", "Line1\nLine2\nLine3\n",
             "Testfall 5 fehlgeschlagen: Unterschiedliche Zeilenenden."},
            {"Line1\n\nLine2\nLine1\n", "Line1\n\nLine2\n", "Testfall 6 fehlgeschlagen: Leere Zeilen."},
        };
        for (const Case& c : cases) {
            // CR has to be gone before lines are compared, otherwise "Line1\r" and "Line1" of the
            // fifth case would count as two different lines.
            if (OnlyOnce(c.text) != CString(c.expected))
                return Failed(c.failure);
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_OnlyOnce)

class CTest_SortMultilineText : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            bool ascending;
            const char* expected;
            const char* failure;
        };
        // Unlike OnlyOnce, repeated lines stay and LF stands between lines, not behind the last
        // one. An empty line sorts before all others, so descending order puts it last: the LF at
        // the end of "Cherry\nBanana\nApple\n" is the joint before that empty line. A CR without
        // LF, as in "Cherry\r", is dropped too.
        const Case cases[] = {
            {"", true, "", "Testfall 1 fehlgeschlagen: Leerer Text."},
            {"SingleLine", true, "SingleLine", "Testfall 2 fehlgeschlagen: Eine Zeile."},
            {"Apple\nBanana\nCherry", true, "Apple\nBanana\nCherry",
             "Testfall 3 fehlgeschlagen: Bereits sortiert."},
            {"Banana\nApple\nCherry", true, "Apple\nBanana\nCherry",
             "Testfall 4 fehlgeschlagen: Unsortierter Text (aufsteigend)."},
            {"Banana\nApple\nCherry", false, "Cherry\nBanana\nApple",
             "Testfall 4 fehlgeschlagen: Unsortierter Text (absteigend)."},
            {"Banana\nApple\nBanana\nCherry", true, "Apple\nBanana\nBanana\nCherry",
             "Testfall 5 fehlgeschlagen: Doppelte Zeilen (aufsteigend)."},
            {"Banana\nApple\nBanana\nCherry", false, "Cherry\nBanana\nBanana\nApple",
             "Testfall 5 fehlgeschlagen: Doppelte Zeilen (absteigend)."},
            {"Banana\r\nApple\nCherry\r", true, "Apple\nBanana\nCherry",
             "Testfall 6 fehlgeschlagen: Verschiedene Zeilenenden."},
            {"Banana\n\nApple\nCherry", true, "\nApple\nBanana\nCherry",
             "Testfall 7 fehlgeschlagen: Leere Zeilen (aufsteigend)."},
            {"Banana\n\nApple\nCherry", false, "Cherry\nBanana\nApple\n",
             "Testfall 7 fehlgeschlagen: Leere Zeilen (absteigend)."},
        };
        for (const Case& c : cases) {
            if (SortMultilineText(c.text, c.ascending) != CString(c.expected))
                return Failed(c.failure);
        }
        return true;
    }
};

VELK_SELF_TEST(CTest_SortMultilineText)

class CTest_Shift : public CSelfTest
{
public:
    bool Run() override
    {
        // The text behind the last line end is empty and gets no blanks, so the result stops at
        // the line end. The second call checks that CR LF survives the indenting.
        return Shift("a\nb\n", 2) == CString("  a\n  b\n") &&
               Shift("a\r\nb\r\n", 2) == CString("  a\r\n  b\r\n");
    }
};

VELK_SELF_TEST(CTest_Shift)

class CTest_TrimLeftSpace : public CSelfTest
{
public:
    bool Run() override
    {
        // Blanks go at the right end of a line despite the function's name: the two in front of
        // "b" must stay. With CR LF the blanks stand before the CR, which has to be kept.
        return TrimLeftSpace("a    \nb  \n") == CString("a\nb\n") &&
               TrimLeftSpace("a\r\n  b  \r\n") == CString("a\r\n  b\r\n");
    }
};

VELK_SELF_TEST(CTest_TrimLeftSpace)
