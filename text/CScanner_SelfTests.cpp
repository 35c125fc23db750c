// The built-in self tests of the tokeniser.

#include "platform/MessageBox.h"
#include "text/CScanner.h"
#include "text/CSelfTest.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Shows the failed case's text, when it has one, and answers false for the run.
bool Failed(const CString& text)
{
    // An empty text suppresses the message box only; the answer is false either way, so a case
    // without a text still fails its run.
    if (!text.IsEmpty())
        AfxMessageBox(text, MB_OK);
    return false;
}

// Builds the numbered failure text for the table-driven tests. They raise their counter before
// each row is tried, so the number is the row's 1-based place in the table, and inserting a row
// renumbers the ones after it.
CString CaseText(int number, const CString& description)
{
    CString text;
    text.Format("Testfall %d fehlgeschlagen: %s", number, description);
    return text;
}

// Gives a case its own scanner, so no read position carries over from the row before. The position
// is not checked against the text here: the GetUntilEof test passes 50 for a text of 9 characters.
CScanner ScannerAt(const CString& text, int position)
{
    CScanner scanner;
    scanner = text;
    // Must follow the assignment, which puts the read position back to 0 and would undo a position
    // set earlier.
    scanner.SetPos(position);
    return scanner;
}

// Prepares an error by its position alone, without going through SetError, which records only at
// the read position. Kind and number keep what the assignment left, so the column and line tests
// depend on the text and this position.
CScanner ScannerWithError(const CString& text, int errorPosition)
{
    CScanner scanner;
    scanner = text;
    // The assignment above clears the error, so the position can only be set after it.
    scanner.SetErrorPos(errorPosition);
    return scanner;
}

// Creates the file or replaces its content. Without the Text flag the bytes go out unchanged, with
// no line end translation, so a test knows exactly what FromFile will read. The file is closed
// when the local object goes out of scope, before the caller opens it for reading.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // A failed write answers -1, which never equals a size. An empty array gives 0 == 0 and so
    // counts as success, which the empty file case needs.
    return file.write(bytes) == bytes.size();
}

} // namespace

// Checks that the error column is counted from the start of the line holding the error, not from
// the start of the text. The rows run in order and the first wrong one ends the test.
class CTest_ErrorCol : public CSelfTest
{
public:
    bool Run() override
    {
        // The failure texts carry their case number as fixed wording, so a row added in the middle
        // means changing the numbers in the texts below it.
        struct Case
        {
            const char* text;
            int errorPosition;
            int column;
            const char* failure;
        };
        // The column is the error position less the start of its line. In "hello\nworld" the line
        // feed is at 5 and the second line starts at 6, so position 7 gives 1 and position 6 gives
        // 0. In the three-line text the last line starts at 12, so only the nearest line feed
        // before the error counts.
        const Case cases[] = {
            {"", 0, 0, ""},
            {"hello world", 0, 0, ""},
            {"hello world", 6, 6,
             "Testfall 3 fehlgeschlagen: Fehler in der ersten Zeile ohne Zeilenumbrüche"},
            {"hello\nworld", 7, 1, "Testfall 4 fehlgeschlagen: Fehler nach einem Zeilenumbruch"},
            {"hello\nworld", 6, 0,
             "Testfall 5 fehlgeschlagen: Fehler am Zeilenanfang nach einem Zeilenumbruch"},
            {"hello\nworld\nfoo", 12, 0,
             "Testfall 6 fehlgeschlagen: Fehler in einem String mit mehreren Zeilenumbrüchen"},
        };
        // Each row gets a new scanner, so an error position from one row cannot affect the next.
        for (const Case& c : cases) {
            if (ScannerWithError(c.text, c.errorPosition).ErrorCol() != c.column)
                return Failed(c.failure);
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_ErrorCol)

class CTest_ErrorLine : public CSelfTest
{
public:
    // Works like the column test, on the same kind of prepared error, but expects the number of
    // line feeds before the error position plus one.
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int errorPosition;
            int line;
            const char* failure;
        };
        const Case cases[] = {
            {"", 0, 1, ""},
            {"hello world", 5, 1,
             "Testfall 2 fehlgeschlagen: Fehler in der ersten Zeile ohne Zeilenumbrüche"},
            {"hello\nworld", 7, 2, "Testfall 3 fehlgeschlagen: Fehler nach einem Zeilenumbruch"},
            {"hello\nworld\nfoo", 12, 3,
             "Testfall 4 fehlgeschlagen: Fehler in der letzten Zeile nach mehreren Zeilenumbrüchen"},
            {"hello\nworld", 6, 2, "Testfall 5 fehlgeschlagen: Fehler direkt nach einem Zeilenumbruch"},
            {"hello\nworld", 11, 2, "Testfall 6 fehlgeschlagen: Fehler an der letzten Position des Strings"},
        };
        for (const Case& c : cases) {
            if (ScannerWithError(c.text, c.errorPosition).ErrorLine() != c.line)
                return Failed(c.failure);
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_ErrorLine)

class CTest_ExistsId : public CSelfTest
{
public:
    // Fills the public identifier table directly, since the lookup needs no text and no read
    // position. The steps share one scanner, so each depends on what the steps before it left in
    // the table.
    bool Run() override
    {
        CScanner scanner;
        if (scanner.ExistsId("name1", "type1"))
            return Failed("Testfall 1 fehlgeschlagen: Leere Map");
        // The table now holds an entry, but under another name, so this differs from the empty
        // table tried before.
        scanner.m_IdTable.insert("name2", "type2");
        if (scanner.ExistsId("name1", "type1"))
            return Failed("Testfall 2 fehlgeschlagen: Name nicht in der Map");
        scanner.m_IdTable.clear();
        scanner.m_IdTable.insert("name1", "type1");
        if (!scanner.ExistsId("name1", "type1"))
            return Failed("Testfall 3 fehlgeschlagen: Name in der Map, Typ stimmt überein");
        // There is no clear before this insert: QMap keeps one value for a key, so "type2"
        // replaces "type1". The same question that was just answered with true must now give
        // false, which shows that the type is compared as well as the name.
        scanner.m_IdTable.insert("name1", "type2");
        if (scanner.ExistsId("name1", "type1"))
            return Failed("Testfall 4 fehlgeschlagen: Name in der Map, Typ stimmt nicht überein");
        // Clearing first removes the replaced type, so that the last step looks up a right pair
        // with a second entry beside it.
        scanner.m_IdTable.clear();
        scanner.m_IdTable.insert("name1", "type1");
        scanner.m_IdTable.insert("name2", "type2");
        if (!scanner.ExistsId("name1", "type1"))
            return Failed("Testfall 5 fehlgeschlagen: Mehrere Einträge in der Map");
        return true;
    }
};
VELK_SELF_TEST(CTest_ExistsId)

class CTest_FromFile : public CSelfTest
{
public:
    // Runs real files through FromFile in a temporary folder, which QTemporaryDir removes with its
    // content when the test ends. One scanner serves all the steps, so each load also has to
    // replace the text of the one before.
    bool Run() override
    {
        QTemporaryDir folder;
        CScanner scanner;
        // This name is only built and never written, so the load has to fail.
        const CString missing = folder.filePath("nonexistent_file.txt");
        if (scanner.FromFile(missing, 0) || !scanner.IsEmpty())
            return Failed("Testfall 1 fehlgeschlagen: Datei existiert nicht");

        const CString plain = folder.filePath("test.txt");
        // A folder that could not be created or a file that could not be written is reported under
        // the case that needs it, as there is no separate text for failed preparation.
        if (!folder.isValid() || !WriteBytes(plain, "This is a test file."))
            return Failed("Testfall 2 fehlgeschlagen: Datei existiert, Standard-Codepage");
        // The file is a single line without a line end. The exact comparison therefore also shows
        // that joining the lines adds no CR LF after the last one.
        if (!scanner.FromFile(plain, 0) || scanner != CString("This is a test file."))
            return Failed("Testfall 2 fehlgeschlagen: Datei existiert, Standard-Codepage");
        // The scanner still holds the sentence loaded just before, so the empty text proves that a
        // refused code page clears the old content and does not merely leave it alone.
        if (scanner.FromFile(plain, -1) || !scanner.IsEmpty())
            return Failed("Testfall 3 fehlgeschlagen: Datei existiert, ungültige Codepage");

        const CString empty = folder.filePath("empty.txt");
        // An empty file also leaves an empty text, but the answer must be true: callers tell it
        // from a missing file by the result, not by the text.
        if (!WriteBytes(empty, QByteArray()) || !scanner.FromFile(empty, 0) || !scanner.IsEmpty())
            return Failed("Testfall 4 fehlgeschlagen: Leere Datei");

        const CString letters = "Üñîçødë";
        const CString special = folder.filePath("special.txt");
        // The letters are written as UTF-8, where those outside ASCII take more than one byte.
        // Reading with code page 0 must give the same characters back, so the default has to
        // decode UTF-8 here.
        if (!WriteBytes(special, letters.toUtf8()) || !scanner.FromFile(special, 0) || scanner != letters)
            return Failed("Testfall 5 fehlgeschlagen: Datei mit Sonderzeichen und verschiedenen Encodings");
        return true;
    }
};
VELK_SELF_TEST(CTest_FromFile)

class CTest_IsAlpha : public CSelfTest
{
public:
    // The classification takes the character as an argument, so a scanner without text is enough.
    bool Run() override
    {
        CScanner scanner;
        struct Group
        {
            const char* characters;
            bool letters;
            const char* failure;
        };
        // The letters expected are the ASCII ones plus ß and the German umlauts in both cases.
        // Digits must not count as letters, although they may stand in other runs of characters.
        const Group groups[] = {
            {"abcdefghijklmnopqrstuvwxyz", true, "Testfall 1 fehlgeschlagen: Kleinbuchstaben"},
            {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", true, "Testfall 2 fehlgeschlagen: Großbuchstaben"},
            {"ßäöüÄÖÜ", true, "Testfall 3 fehlgeschlagen: Spezielle deutsche Buchstaben"},
            {"0123456789", false, "Testfall 4 fehlgeschlagen: Ziffern"},
            {"@#!", false, "Testfall 5 fehlgeschlagen: Sonderzeichen"},
            {" \n\t", false, "Testfall 6 fehlgeschlagen: Leerzeichen und Steuerzeichen"},
        };
        for (const Group& group : groups) {
            // The literal is converted to a CString before the loop, so that an umlaut is tested
            // as one character and not as the separate bytes of the literal.
            const CString characters = group.characters;
            for (const QChar ch : characters.q()) {
                if (scanner.IsAlpha(ch) != group.letters)
                    return Failed(group.failure);
            }
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_IsAlpha)

class CTest_MoveToNextWord : public CSelfTest
{
public:
    // Each row checks two positions: the answer, which must be where the call began, and the read
    // position afterwards, which must be behind the blanks and comments.
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int from;
            int reached;
            const char* failure;
        };
        // The comment is 15 characters long. After 3 blanks it ends at 18, and one more blank puts
        // the next word at 19; from 5 in the last row it is 5 + 3 + 15 + 1 = 24. In the fifth row
        // 19 is the end of the text, so running out of text is no error. On a word, as in "Start",
        // nothing moves.
        const Case cases[] = {
            {"   Hello", 0, 3, "Testfall 1 fehlgeschlagen: Leerzeichen am Anfang des Strings"},
            {"   /* Kommentar */ World", 0, 19,
             "Testfall 2 fehlgeschlagen: Leerzeichen und Kommentare am Anfang"},
            {"Start", 0, 0, "Testfall 3 fehlgeschlagen: Direkt am Anfang stehendes Wort"},
            {"Hello   /* Kommentar */ ", 0, 0,
             "Testfall 4 fehlgeschlagen: Wort gefolgt von Leerzeichen und Kommentaren"},
            {"   /* Kommentar */ ", 0, 19,
             "Testfall 5 fehlgeschlagen: Ende des Textes nach Leerzeichen und Kommentaren"},
            {"Hello   /* Kommentar */ World", 5, 24,
             "Testfall 6 fehlgeschlagen: Mehrere Leerzeichen und Kommentare zwischen zwei Wörtern"},
        };
        for (const Case& c : cases) {
            CScanner scanner = ScannerAt(c.text, c.from);
            // The call stands left of the ||, so it has finished before the read position is
            // compared.
            if (scanner.MoveToNextWord() != c.from || scanner.GetPos() != c.reached)
                return Failed(c.failure);
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_MoveToNextWord)

class CTest_CountChar : public CSelfTest
{
public:
    // Checks the length of the run that begins exactly at the read position. Only the count is
    // compared, not the position reached.
    bool Run() override
    {
        struct Case
        {
            const char* text;
            char ch;
            int from;
            int count;
            const char* description;
        };
        // An occurrence further on does not count: "hello worldx" gives 0 for 'x', because 'h'
        // stands at the read position. "aaaabbb" gives 4, and "bbbbaaa" read from 4 gives 3.
        const Case cases[] = {
            {"", 'a', 0, 0, "Leerer String"},
            {"hello world", 'x', 0, 0, "targetChar kommt nicht vor"},
            {"aaaabbb", 'a', 0, 4, "Mehrere aufeinanderfolgende Vorkommen des targetChar"},
            {"aabbcc", 'a', 0, 2, "Gemischter String"},
            {"hello worldx", 'x', 0, 0, "targetChar am Ende des Strings"},
            {"bbbbaaa", 'a', 4, 3, "Leseposition nicht am Anfang"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, c.from);
            if (scanner.CountChar(c.ch) != c.count)
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_CountChar)

class CTest_GetChar : public CSelfTest
{
public:
    // GetChar answers the position after reading, unlike the operations that answer the position
    // on entry: reading 'l' at 2 gives 3. At the end it gives character 0 and the position stays,
    // so 5 remains 5 for "hello".
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int from;
            char ch;
            int result;
            const char* failure;
        };
        const Case cases[] = {
            {"", 0, 0, 0, "Testfall 1 fehlgeschlagen: Leerer String"},
            {"hello", 0, 'h', 1,
             "Testfall 2 fehlgeschlagen: Leseposition am Anfang eines nicht-leeren Strings"},
            {"hello", 2, 'l', 3, "Testfall 3 fehlgeschlagen: Leseposition in der Mitte des Strings"},
            {"hello", 5, 0, 5, "Testfall 4 fehlgeschlagen: Leseposition am Ende des Strings"},
        };
        for (const Case& c : cases) {
            CScanner scanner = ScannerAt(c.text, c.from);
            // The preset 'x' differs from each expected character, so a call that left the
            // argument untouched would fail, above all in the rows that expect 0.
            char ch = 'x';
            if (scanner.GetChar(ch) != c.result || ch != c.ch)
                return Failed(c.failure);
        }
        CScanner single = ScannerAt("A", 0);
        char ch = 'x';
        if (single.GetChar(ch) != 1 || ch != 'A')
            return Failed("Testfall 5 fehlgeschlagen: String mit nur einem Zeichen - Erstes Zeichen");
        // This second call relies on the position the first one left at 1. It must clear the
        // earlier 'A' to 0 and answer 1 again, not 2.
        if (single.GetChar(ch) != 1 || ch != 0)
            return Failed("Testfall 5 fehlgeschlagen: String mit nur einem Zeichen - Ende");
        return true;
    }
};
VELK_SELF_TEST(CTest_GetChar)

class CTest_GetInteger : public CSelfTest
{
public:
    // Compares the digits, the answered entry position and the position reached. The digits are
    // delivered as text, so their value is not bound to the range of an integer type.
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int from;
            const char* digits;
            int result;
            int after;
            const char* description;
        };
        // A run is cut at 20 digits: of the 25 given, 20 are taken and the read position stops at
        // 20, leaving the last 5 unread. When no digit stands at the read position, as in "abc123"
        // from 0, the result is empty and nothing is passed; the digits further on are not
        // searched for.
        const Case cases[] = {
            {"", 0, "", 0, 0, "Leerer String"},
            {"abc123", 0, "", 0, 0, "Kein numerischer Wert an der Leseposition"},
            {"123abc", 0, "123", 0, 3, "Numerischer Wert am Anfang"},
            {"abc123xyz", 3, "123", 3, 6, "Numerischer Wert in der Mitte des Strings"},
            {"1234567890123456789012345", 0, "12345678901234567890", 0, 20,
             "Mehr als 20 aufeinanderfolgende Ziffern"},
            {"abc123", 3, "123", 3, 6, "Numerischer Wert am Ende des Strings"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, c.from);
            CString digits;
            if (scanner.GetInteger(digits) != c.result || digits != CString(c.digits) ||
                scanner.GetPos() != c.after)
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_GetInteger)

class CTest_GetLine : public CSelfTest
{
public:
    // Line numbers start at 1, and a number outside the text gives an empty line instead of an
    // error.
    bool Run() override
    {
        CScanner empty = ScannerAt("", 0);
        if (!empty.GetLine(1).IsEmpty())
            return Failed(CaseText(1, "Leerer String"));
        // The read position is put at 3, inside the first line, on purpose. GetLine(1) must still
        // give all of "Line1", so lines are counted from the start of the text, and the position
        // must still be 3 after each successful call.
        CScanner lines = ScannerAt("Line1\nLine2\nLine3", 3);
        if (!lines.GetLine(0).IsEmpty() || !lines.GetLine(-1).IsEmpty())
            return Failed(CaseText(2, "Ungültige Zeilennummer (0 oder negativ)"));
        if (!lines.GetLine(4).IsEmpty())
            return Failed(CaseText(3, "Zeilennummer größer als vorhandene Zeilen"));
        if (lines.GetLine(1) != CString("Line1") || lines.GetPos() != 3)
            return Failed(CaseText(4, "Erste Zeile eines mehrzeiligen Strings"));
        if (lines.GetLine(2) != CString("Line2") || lines.GetPos() != 3)
            return Failed(CaseText(5, "Mittlere Zeile eines mehrzeiligen Strings"));
        if (lines.GetLine(3) != CString("Line3") || lines.GetPos() != 3)
            return Failed(CaseText(6, "Letzte Zeile eines mehrzeiligen Strings"));
        return true;
    }
};
VELK_SELF_TEST(CTest_GetLine)

class CTest_GetNextChars : public CSelfTest
{
public:
    // The answer is the entry position in each row, even when no characters are delivered. The
    // position reached afterwards is not compared.
    bool Run() override
    {
        struct Case
        {
            const char* text;
            int from;
            int count;
            const char* chars;
            const char* description;
        };
        // Two limits act differently. A count beyond the remaining text is cut, so 10 from
        // position 4 of "End Test" gives "Test". A count of 10001 is refused altogether: "Test"
        // would have had 4 characters to give, yet the result is empty.
        const Case cases[] = {
            {"", 0, 5, "", "Leerer String"},
            {"Test", 0, 0, "", "charCount ist 0"},
            {"Test", 0, 10001, "", "charCount überschreitet 10.000"},
            {"Hello World", 0, 5, "Hello", "Gültiger charCount kleiner als Länge des Strings"},
            {"Hello World", 6, 5, "World", "charCount gleich verbleibende Zeichen"},
            {"End Test", 4, 10, "Test", "charCount größer als die verbleibenden Zeichen"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, c.from);
            CString chars;
            if (scanner.GetNextChars(c.count, chars) != c.from || chars != CString(c.chars))
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_GetNextChars)

class CTest_GetUntil : public CSelfTest
{
public:
    bool Run() override
    {
        // Text and piece are CString here, not literals, because the long row is built at run time
        // from a repeated character.
        struct Case
        {
            CString text;
            CString piece;
            int after;
            const char* description;
        };
        // The separator is passed but not delivered: in "Hello;World" it stands at 5, so the piece
        // ends before it and reading goes on at 6. Without a separator the piece runs to the end
        // of the text. It is cut at 10000 characters, so the long row leaves one character unread.
        const Case cases[] = {
            {"", "", 0, "Leerer String"},
            {";Test", "", 1, "Trennzeichen am Anfang"},
            {"Hello;World", "Hello", 6, "Trennzeichen in der Mitte"},
            {"HelloWorld;", "HelloWorld", 11, "Trennzeichen am Ende des Strings"},
            {"HelloWorld", "HelloWorld", 10, "Kein Trennzeichen im String"},
            {CString(QChar('A'), 10001), CString(QChar('A'), 10000), 10000,
             "Sehr langer String ohne Trennzeichen (über Iterationslimit)"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, 0);
            CString piece;
            if (scanner.GetUntil(piece, ';') != 0 || piece != c.piece || scanner.GetPos() != c.after)
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_GetUntil)

class CTest_GetUntilEof : public CSelfTest
{
public:
    // GetUntilEof only looks ahead: the read position must be unchanged in each row. Its answer is
    // the end of the text, not the entry position.
    bool Run() override
    {
        struct Case
        {
            CString text;
            int from;
            CString rest;
            int result;
            const char* description;
        };
        // From 6 in "Hello World" the rest is "World" and the answer 11, the length of the whole
        // text. A read position beyond the text gives an empty rest and 0. So does a rest of
        // 100001 characters, which is refused as a whole, where GetUntil delivers a cut piece.
        const Case cases[] = {
            {"", 0, "", 0, "Leerer String"},
            {"ShortText", 50, "", 0, "Leseposition außerhalb des Stringbereichs"},
            {"Hello World", 0, "Hello World", 11, "Leseposition am Anfang eines kurzen Strings"},
            {"Hello World", 6, "World", 11, "Leseposition in der Mitte des Strings"},
            {CString(QChar('A'), 100001), 0, "", 0, "String länger als 100.000 Zeichen"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, c.from);
            CString rest;
            if (scanner.GetUntilEof(rest) != c.result || rest != c.rest || scanner.GetPos() != c.from)
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_GetUntilEof)

class CTest_GetUntilNotBlank : public CSelfTest
{
public:
    // Passes leading blanks, then takes the characters up to the next blank. The answer is where
    // the delivered run starts, not where the call began.
    bool Run() override
    {
        struct Case
        {
            CString text;
            CString run;
            int result;
            int after;
            const char* description;
        };
        // In "   Hello World" the run starts at 3 and ends at 8, before the next blank. With
        // blanks only, the position still moves to 5 but the answer is 0 and the run is empty. A
        // run is cut at 100000 characters, leaving the last one of the long row unread.
        const Case cases[] = {
            {"", "", 0, 0, "Leerer String"},
            {"     ", "", 0, 5, "Nur Leerzeichen"},
            {"   Hello World", "Hello", 3, 8, "Leerzeichen gefolgt von Text"},
            {"HelloWorld", "HelloWorld", 0, 10, "Text ohne Leerzeichen"},
            {CString(QChar('A'), 100001), CString(QChar('A'), 100000), 0, 100000,
             "Text über Iterationsbegrenzung hinaus"},
            {"Hello World", "Hello", 0, 5, "Kein führendes Leerzeichen"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, 0);
            CString run;
            if (scanner.GetUntilNotBlank(run) != c.result || run != c.run || scanner.GetPos() != c.after)
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_GetUntilNotBlank)

class CTest_GetWord : public CSelfTest
{
public:
    // Each row starts at 0 without leading blanks and compares the word and the answered entry
    // position; the position reached is not compared.
    bool Run() override
    {
        struct Case
        {
            const char* text;
            const char* word;
            const char* description;
        };
        // A special character ends a word and is not part of it, as in "Hello#World". At the read
        // position it forms a word of its own, one character long, so "#test" gives "#" and not
        // "#test".
        const Case cases[] = {
            {"", "", "Leerer String"},
            {"#test", "#", "Einzelnes Sonderzeichen am Anfang"},
            {"HelloWorld", "HelloWorld", "Wort ohne Leerzeichen oder Sonderzeichen"},
            {"Hello!", "Hello", "Wort gefolgt von Sonderzeichen"},
            {"Hello World", "Hello", "Mehrere aufeinanderfolgende Wörter mit Leerzeichen"},
            {"Hello#World", "Hello", "Nicht-alphanumerisches Zeichen zwischen zwei Wörtern"},
        };
        int number = 0;
        for (const Case& c : cases) {
            ++number;
            CScanner scanner = ScannerAt(c.text, 0);
            CString word;
            if (scanner.GetWord(word) != 0 || word != CString(c.word))
                return Failed(CaseText(number, c.description));
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_GetWord)

namespace {

// One case of a matching operation: the text, the read position, the argument, the answer and the
// read position expected afterwards.
struct MatchCase
{
    const char* text;
    int from;
    const char* argument;
    bool matches;
    int after;
    const char* description;
};

// Runs a table against any of the matching operations, with a new scanner for each row. Taking the
// array by reference lets the compiler deduce the row count, so a table can grow without a count
// being kept beside it.
template <typename Operation, size_t Count>
bool RunMatchCases(const MatchCase (&cases)[Count], Operation operation)
{
    int number = 0;
    for (const MatchCase& c : cases) {
        ++number;
        CScanner scanner = ScannerAt(c.text, c.from);
        // The operation must take the scanner by reference, as the read position is compared on
        // this same object afterwards. A position that moves on a failed match fails the row just
        // like a wrong answer.
        if (operation(scanner, CString(c.argument)) != c.matches || scanner.GetPos() != c.after)
            return Failed(CaseText(number, c.description));
    }
    return true;
}

} // namespace

// A match passes the text; in the rows without one the read position must stay where it was.
class CTest_IsNext : public CSelfTest
{
public:
    bool Run() override
    {
        // No blank is needed behind the match: "Hello" is found in "HelloWorld" and reading goes
        // on at 5. From 3 in "Hello" only 2 characters are left for an argument of 5, which must
        // give false and not read beyond the text.
        const MatchCase cases[] = {
            {"HelloWorld", 0, "Hello", true, 5, "Exakter Match am Anfang des Strings"},
            {"HelloWorld", 0, "Test", false, 0, "Kein Match am Anfang des Strings"},
            {"HelloWorld", 5, "World", true, 10, "Match in der Mitte des Strings"},
            {"HelloWorld", 5, "Test", false, 5, "Kein Match in der Mitte des Strings"},
            {"HelloWorld", 0, "HELLO", true, 5, "Groß-/Kleinschreibung ignorieren"},
            {"Hello", 3, "Hello", false, 3, "Leseposition außerhalb des gültigen Bereichs"},
        };
        return RunMatchCases(cases,
                             [](CScanner& scanner, const CString& text) { return scanner.IsNext(text); });
    }
};
VELK_SELF_TEST(CTest_IsNext)

class CTest_IsNextWord : public CSelfTest
{
public:
    bool Run() override
    {
        // The position after equals the position before in each row, matching or not, since this
        // operation only looks ahead. It compares just the next word: from 6 in "Hello Test World"
        // that is "Test", so "World" further on is no match.
        const MatchCase cases[] = {
            {"Hello World", 0, "Hello", true, 0, "Exakter Match am Anfang des Strings"},
            {"Hello World", 0, "Test", false, 0, "Kein Match am Anfang des Strings"},
            {"Hello World", 6, "World", true, 6, "Match in der Mitte des Strings"},
            {"Hello Test World", 6, "World", false, 6, "Kein Match in der Mitte des Strings"},
            {"Hello World", 0, "HELLO", true, 0, "Groß-/Kleinschreibung ignorieren"},
            {"Hello", 5, "Hello", false, 5, "Leseposition am Ende des Strings"},
        };
        return RunMatchCases(cases,
                             [](CScanner& scanner, const CString& word) { return scanner.IsNextWord(word); });
    }
};
VELK_SELF_TEST(CTest_IsNextWord)

class CTest_LookNextChars : public CSelfTest
{
public:
    bool Run() override
    {
        // The expectations equal those of the IsNext table: a match passes the argument's length,
        // and an argument longer than the remaining text fails without moving.
        const MatchCase cases[] = {
            {"HelloWorld", 0, "Hello", true, 5, "Exakter Match am Anfang des Strings"},
            {"HelloWorld", 0, "Test", false, 0, "Kein Match am Anfang des Strings"},
            {"HelloWorld", 5, "World", true, 10, "Exakter Match in der Mitte des Strings"},
            {"HelloWorld", 5, "Test", false, 5, "Kein Match in der Mitte des Strings"},
            {"HelloWorld", 0, "HELLO", true, 5, "Groß-/Kleinschreibung ignorieren"},
            {"Hello", 3, "Hello", false, 3, "Länge von `vergleich` größer als verbleibende Zeichen"},
        };
        return RunMatchCases(
            cases, [](CScanner& scanner, const CString& text) { return scanner.LookNextChars(text); });
    }
};
VELK_SELF_TEST(CTest_LookNextChars)

class CTest_LookWord : public CSelfTest
{
public:
    bool Run() override
    {
        // From 6 in "Hello Test World" the operation does not search on to "World", which is what
        // sets it apart from MoveToWord.
        const MatchCase cases[] = {
            {"Hello World", 0, "Hello", true, 5, "Exakter Match am Anfang des Strings"},
            {"Hello World", 0, "Test", false, 0, "Kein Match am Anfang des Strings"},
            {"Hello World", 6, "World", true, 11, "Match in der Mitte des Strings"},
            {"Hello Test World", 6, "World", false, 6, "Kein Match in der Mitte des Strings"},
            {"Hello World", 0, "HELLO", true, 5, "Groß-/Kleinschreibung ignorieren"},
        };
        // RunMatchCases has already shown the failed row, so false is returned directly; going
        // through Failed would bring up a second message.
        if (!RunMatchCases(cases,
                           [](CScanner& scanner, const CString& text) { return scanner.LookWord(text); }))
            return false;
        // The sixth case stands outside the table because it makes several calls on one scanner.
        // Its number continues the five rows above.
        const CString umlauts = CaseText(6, "Spezielle deutsche Zeichen (ü, ä, ö)");
        CScanner scanner = ScannerAt("für ändern Lösung", 0);
        // The argument has to be given with capital umlauts: "für" does not match even the
        // identical text, while "FÜR" does. The position must still be 0, as the next check starts
        // from there.
        if (scanner.LookWord("für") || scanner.GetPos() != 0)
            return Failed(umlauts);
        // The second call goes on from 3, where the first one stopped, and passes the blank
        // itself: "ändern" runs from 4 to 9, so reading ends at 10.
        if (!scanner.LookWord("FÜR") || !scanner.LookWord("ÄNDERN") || scanner.GetPos() != 10)
            return Failed(umlauts);
        return true;
    }
};
VELK_SELF_TEST(CTest_LookWord)

class CTest_MoveToWord : public CSelfTest
{
public:
    bool Run() override
    {
        // The position reached is the end of the word found: "test" starts at 10, giving 14, and
        // "punctuation" starts at 11, giving 22 with the "!" left unread. The comma on the way
        // does not stop the search. A word that is not there leaves the position at 0, although
        // the whole text was searched.
        const MatchCase cases[] = {
            {"Hello World", 0, "Hello", true, 5, "Wort ist am Anfang des Strings"},
            {"This is a test string", 0, "test", true, 14, "Wort ist in der Mitte des Strings"},
            {"Searching at the end", 0, "end", true, 20, "Wort ist am Ende des Strings"},
            {"Hello there!", 0, "missing", false, 0, "Wort existiert nicht im String"},
            {"CaseInsensitive", 0, "caseinsensitive", true, 15, "Groß-/Kleinschreibung ignorieren"},
            {"Find, with punctuation!", 0, "punctuation", true, 22,
             "Leerzeichen und Sonderzeichen zwischen Wörtern"},
        };
        return RunMatchCases(cases,
                             [](CScanner& scanner, const CString& word) { return scanner.MoveToWord(word); });
    }
};
VELK_SELF_TEST(CTest_MoveToWord)
