// The built-in self tests of the word-based text functions.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/WordText.h"

namespace {

// Shows the text and hands back false, so a test can report and end in one return statement. The
// caller learns only that the test failed; the details appear nowhere but in the box.
bool Failed(const CString& text)
{
    AfxMessageBox(text, MB_OK);
    return false;
}

// The number comes first because the format takes it before the description; case 3 begins with
// "Testfall 3 fehlgeschlagen:".
CString CaseText(int number, const CString& description)
{
    CString text;
    text.Format("Testfall %d fehlgeschlagen: %s", number, description);
    return text;
}

// Reading words moves a scanner on, so each comparison needs fresh ones. This makes one per call
// and fills it by assignment.
CScanner ScannerOver(const CString& text)
{
    CScanner scanner;
    scanner = text;
    return scanner;
}

// The pointers are not copied, so the texts must outlive the table; the string literals used here
// do.
struct TextCase
{
    const char* input;
    const char* expected;
};

// Runs a table of case conversions; a failure names the case, its input, the expected and the
// received text in the given format.
template <size_t Count>
bool RunConversionTable(const TextCase (&cases)[Count], CString (*convert)(CString), const char* firstLine)
{
    // Counted up before the comparison, so the first row is reported as case 1.
    int number = 0;
    for (const TextCase& c : cases) {
        ++number;
        const CString received = convert(c.input);
        if (received == CString(c.expected))
            continue;
        CString text;
        // The number is the first argument, so firstLine must hold exactly one %d and no other
        // placeholder. The three %s of the fixed part then take input, expected and received text
        // in that order.
        text.Format(CString(firstLine) + "\nEingabe: \"%s\"\nErwartet: \"%s\"\nErhalten: \"%s\"", number,
                    CString(c.input), CString(c.expected), received);
        return Failed(text);
    }
    return true;
}

// Gives the member function the plain signature that RunConversionTable calls through its pointer.
// The text comes by value, so the conversion changes only this copy.
CString FrameworkLower(CString text)
{
    return text.MakeLower();
}
// Calls the member directly instead of going through UpperStr, so a failure in its table points at
// the string class itself.
CString FrameworkUpper(CString text)
{
    return text.MakeUpper();
}

} // namespace

class CTest_TestEqualSyntax : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            // Written into each row instead of counted, because the numbers jump from 5 to 7; a
            // new row needs its own number.
            int number;
            const char* a;
            const char* b;
            bool ignoreCase;
            bool equal;
            const char* description;
        };
        // Row 7 is equal because the umlauts are raised while "ß" stays as it is on both sides, so
        // both texts become "GRÖßE ÄNDERN".
        const Case cases[] = {
            {1, "", "", false, true, "Beide Scanner sind leer."},
            {2, "Test", "test", true, true,
             "Beide Scanner sind gleich, ohne Berücksichtigung der Groß-/Kleinschreibung."},
            {3, "Test", "Test", false, true,
             "Beide Scanner sind gleich, mit Berücksichtigung der Groß-/Kleinschreibung."},
            {4, "Test1", "Test2", false, false, "Beide Scanner sind unterschiedlich."},
            {5, "", "Test", false, false, "Ein Scanner ist leer, der andere nicht."},
            {7, "Größe ändern", "GRÖßE ÄNDERN", true, true,
             "Fehler bei der Groß-/Kleinschreibungsumwandlung."},
        };
        // Ends at the first row that fails, so the rows behind it are not tried in that run.
        for (const Case& c : cases) {
            if (EqualSyntax(ScannerOver(c.a), ScannerOver(c.b), c.ignoreCase) != c.equal)
                return Failed(CaseText(c.number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_TestEqualSyntax)

class CTest_WordBehind : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            const char* word;
            const char* description;
        };
        // The rows rely on ";" coming out of the scanner as a word of its own, even without blanks
        // around it. An empty result stands both for a missing separator and for one with nothing
        // behind it, and ";hello world" gives just "hello", not the rest of the text.
        const Case cases[] = {
            {"", "", "Leerer String"},
            {"hello world", "", "Trennzeichen nicht vorhanden"},
            {";hello world", "hello", "Trennzeichen am Anfang des Strings"},
            {"hello world;", "", "Trennzeichen am Ende des Strings"},
            {"hello;world", "world", "Wort hinter dem Trennzeichen"},
            {"hello;world;test", "world", "Mehrere Trennzeichen im String"},
            {"hello;", "", "Kein Wort nach dem Trennzeichen"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            if (WordBehind(c.text, ";") != CString(c.word))
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_WordBehind)

class CTest_IntBehind : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int value;
            const char* description;
        };
        // Four different situations share the result 0, so callers cannot tell a missing number
        // from a real zero. For "abc;xyz" the conversion stops at the "x" before any digit was
        // added; for "abc;123;456" the second separator ends the word, so 456 is not reached.
        const Case cases[] = {
            {" ", 0, "Leerzeichen im inputString"},
            {"abc", 0, "Trennzeichen nicht vorhanden"},
            {"abc;", 0, "Trennzeichen am Ende des inputString"},
            {"abc;xyz", 0, "Kein numerischer Wert hinter dem Trennzeichen"},
            {"abc;123", 123, "Numerischer Wert hinter dem Trennzeichen"},
            {"abc;123;456", 123, "Mehrere Trennzeichen im String"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            if (IntBehind(c.text, ";") != c.value)
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_IntBehind)

class CTest_ZeilenumbruchStr : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int maxCol;
            const char* expected;
            const char* description;
        };
        // The limit is inclusive: "helloworld" has 10 characters and fits into 10. With a limit of
        // 5 it stays whole, as words are not split. "hello world" at 5 would need 5 + 1 + 5 = 11
        // characters and is broken, and the blank at the break disappears. Blanks alone yield no
        // word and so no line.
        const Case cases[] = {
            {"", 10, "", "Leerer String"},
            {"hello", 10, "hello", "String kürzer als maxCol"},
            {"helloworld", 10, "helloworld", "String genau so lang wie maxCol"},
            {"helloworld", 5, "helloworld", "Langes Wort, das länger ist als maxCol"},
            {"hello world", 5, "hello\nworld", "Mehrere Wörter, die umgebrochen werden"},
            {"hello world!", 6, "hello\nworld!", "Sonderzeichen und Leerzeichen"},
            {"     ", 3, "", "Nur Leerzeichen"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            // The break passed in is the "\n" seen in the expected texts; it stands between lines
            // and not behind the last one.
            if (ZeilenumbruchStr(c.text, c.maxCol, "\n") != CString(c.expected))
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_ZeilenumbruchStr)

class CTest_LowString : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            const char* expected;
            const char* description;
        };
        // Covers capitals inside and outside ASCII, also mixed with small letters, and characters
        // without case, which must come back unchanged.
        const Case cases[] = {
            {"", "", "Leerer String"},
            {"hello world", "hello world", "String ohne Großbuchstaben und Umlaute"},
            {"HELLO WORLD", "hello world", "String mit Großbuchstaben ohne Umlaute"},
            {"ÄÜÖHELLO", "äüöhello", "String mit Großbuchstaben und Umlauten"},
            {"ÄbcÜÖDeF", "äbcüödef", "Gemischter String (Groß/Kleinbuchstaben und Umlaute)"},
            {"123!@#", "123!@#", "String mit Sonderzeichen und Zahlen"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            if (LowString(c.text) != CString(c.expected))
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_LowString)

class CTest_ToLowerTest : public CSelfTest
{
public:
    bool Run() override
    {
        const TextCase cases[] = {
            {"", ""},
            {"abc", "abc"},
            {"ABC", "abc"},
            {"ÄÜÖß", "äüöß"},
            {"AbC123", "abc123"},
            {"GrüßGOTT", "grüßgott"},
            {"MÜNCHEN!?", "münchen!?"},
            {"ß?", "ß?"},
            {"?????WORLD", "?????world"},
        };
        // The %d receives the row's position in the table, counted from 1.
        return RunConversionTable(cases, FrameworkLower, "TestToLower fehlgeschlagen (Fall %d):");
    }
};
VELK_SELF_TEST(CTest_ToLowerTest)

class CTest_ToUpperTest : public CSelfTest
{
public:
    bool Run() override
    {
        // "ß" must not turn into "SS": "grüßgott" becomes "GRÜßGOTT" and keeps its eight
        // characters.
        const TextCase cases[] = {
            {"", ""},
            {"ABC", "ABC"},
            {"abc", "ABC"},
            {"äüöß", "ÄÜÖß"},
            {"ä ü ö ß", "Ä Ü Ö ß"},
            {"abc", "ABC"},
            {"AbC123", "ABC123"},
            {"grüßgott", "GRÜßGOTT"},
            {"münchen!?", "MÜNCHEN!?"},
            {"ß?", "ß?"},
            {"?????world", "?????WORLD"},
        };
        return RunConversionTable(cases, FrameworkUpper, "TestToUpper fehlgeschlagen (Fall %d):");
    }
};
VELK_SELF_TEST(CTest_ToUpperTest)
