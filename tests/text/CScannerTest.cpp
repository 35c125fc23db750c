/*
 * Pins the behaviour of the scanner on which the parsers build: a text with a read position, a set
 * of blank characters, an id table and the furthest error. Reading operations start at the
 * position and most tests check both the result and where the position ends up, because callers
 * depend on it for their next read or for going back. Several operations look alike but differ in
 * case folding, word boundaries and movement, and the expected values fix those differences. Tests
 * that read files first write their bytes into the temporary folder.
 */
#include "text/CScanner.h"
#include "platform/CInvalidArgException.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SelfTestCheck.h"
#include "tests/support/TestEnvironment.h"
#include "text/CSelfTest.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// Lets a test begin in the middle of a text, so that a returned or restored start position can be
// told from 0.
CScanner ScannerAt(const CString& text, int position)
{
    CScanner scanner(text);
    scanner.SetPos(position);
    return scanner;
}

// The file is opened without text translation, so line ends and encoding bytes arrive as given. It
// is closed when the QFile goes out of scope, before the caller gets the path to read.
QString WriteFixture(const QString& name, const QByteArray& bytes)
{
    const QString path = QDir(TestEnvironment::TemporaryRoot()).filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    return path;
}

} // namespace

TEST(CScannerTest, NewScannerHasNoErrorAndTheDefaultBlanks)
{
    CScanner scanner("abc");
    EXPECT_EQ(scanner.GetPos(), 0);
    EXPECT_EQ(scanner.GetErrorKind(), 0);
    // -1 stands for no error yet. Line and column still have usable values then, the start of the
    // text.
    EXPECT_EQ(scanner.GetErrorPos(), -1);
    EXPECT_EQ(scanner.GetErrorNumber(), 0);
    EXPECT_EQ(scanner.GetBlanks(), " \n\t\r");
    EXPECT_TRUE(scanner.m_IdTable.isEmpty());
    EXPECT_EQ(scanner.ErrorLine(), 1);
    EXPECT_EQ(scanner.ErrorCol(), 0);
    EXPECT_EQ(scanner.ErrorText(), "Syntaxerror");
}

TEST(CScannerTest, CopyStartsFreshOverTheSameText)
{
    CScanner original("hello world");
    original.SetPos(5);
    original.SetBlanks(";");
    original.SetError(1, 15);
    original.m_IdTable.insert("a", "b");

    // Just the text is taken over, so copying a scanner does not save its position, blanks or ids.
    const CScanner copy(original);
    // The cast compares the text alone, through the string base of the scanner.
    EXPECT_EQ(static_cast<const CString&>(copy), "hello world");
    EXPECT_EQ(copy.GetPos(), 0);
    EXPECT_EQ(copy.GetBlanks(), " \n\t\r");
    EXPECT_EQ(copy.GetErrorPos(), -1);
    EXPECT_EQ(copy.GetErrorNumber(), 0);
    EXPECT_TRUE(copy.m_IdTable.isEmpty());
}

TEST(CScannerTest, AssigningATextResetsPositionAndErrorButKeepsBlanksAndIds)
{
    CScanner scanner("one");
    scanner.SetPos(2);
    scanner.SetError(1, 15);
    scanner.SetBlanks(";");
    scanner.m_IdTable.insert("a", "b");
    // Assigning a plain string exchanges the text under the same settings, unlike the copy above,
    // which falls back to the default blanks and an empty id table.
    scanner = CString("two");
    EXPECT_EQ(scanner.GetPos(), 0);
    EXPECT_EQ(scanner.GetErrorPos(), -1);
    EXPECT_EQ(scanner.GetBlanks(), ";");
    EXPECT_TRUE(scanner.ExistsId("a", "b"));
    EXPECT_FALSE(scanner.ExistsId("a", "B"));
}

TEST(CScannerTest, ErrorAtTheFurthestPositionWinsAlsoAfterRewind)
{
    CScanner scanner("hello world");
    // An error is stored when its position lies beyond the stored one; the initial -1 therefore
    // lets even an error at 0 in.
    scanner.SetError(1, 15);
    EXPECT_EQ(scanner.GetErrorPos(), 0);
    EXPECT_EQ(scanner.GetErrorNumber(), 15);

    scanner.SetError(1, 40); // same position: the first report stays
    EXPECT_EQ(scanner.GetErrorNumber(), 15);

    scanner.SetPos(7);
    scanner.SetError(1, 40);
    EXPECT_EQ(scanner.GetErrorPos(), 7);
    EXPECT_EQ(scanner.GetErrorNumber(), 40);

    scanner.SetPos(3); // a nearer error after going back is ignored
    scanner.SetError(1, 19);
    EXPECT_EQ(scanner.GetErrorPos(), 7);
    EXPECT_EQ(scanner.GetErrorNumber(), 40);

    // Rewind puts the stored error position to 0 and not to -1, so the next report at 0 is dropped
    // and one at 1 is taken. ResetError brings back -1.
    scanner.Rewind();
    EXPECT_EQ(scanner.GetPos(), 0);
    EXPECT_EQ(scanner.GetErrorPos(), 0);
    EXPECT_EQ(scanner.GetErrorKind(), 0);
    scanner.SetError(1, 15); // 0 is not beyond 0
    EXPECT_EQ(scanner.GetErrorNumber(), 0);
    scanner.SetPos(1);
    scanner.SetError(1, 15);
    EXPECT_EQ(scanner.GetErrorNumber(), 15);

    scanner.ResetError();
    EXPECT_EQ(scanner.GetErrorPos(), -1);
}

TEST(CScannerTest, ErrorLineAndColumnCountLineFeedsOnly)
{
    struct Case
    {
        const char* text;
        int errorPosition;
        int line;
        int column;
    };
    const Case cases[] = {
        {"", 0, 1, 0},
        {"hello world", 6, 1, 6},
        {"hello\nworld", 6, 2, 0},
        {"hello\nworld", 7, 2, 1},
        {"hello\nworld\nfoo", 12, 3, 0},
        {"a\r\nb", 3, 2, 0},      // CR LF counts once
        {"a\r\nb", 2, 1, 2},      // the CR is a column of the first line
        {"a\rb", 2, 1, 2},        // a lone CR starts no line
        {"ab\n", 10, 2, 0},       // beyond the end the whole text counts
        {"x\r\ny\r\nz", 7, 3, 1}, // CR LF text, third line
    };
    for (const Case& c : cases) {
        CScanner scanner(c.text);
        scanner.SetErrorPos(c.errorPosition);
        EXPECT_EQ(scanner.ErrorLine(), c.line) << c.text << " @" << c.errorPosition;
        EXPECT_EQ(scanner.ErrorCol(), c.column) << c.text << " @" << c.errorPosition;
    }
}

TEST(CScannerTest, ErrorTextIsSyntaxerrorAndANegativeNumberThrows)
{
    CScanner scanner;
    scanner.SetErrorNumber(40);
    EXPECT_EQ(scanner.ErrorText(), "Syntaxerror");
    // Valid numbers share one general text; a negative one is refused when the text is asked for,
    // not when the number is set.
    scanner.SetErrorNumber(-1);
    EXPECT_THROW(scanner.ErrorText(), CInvalidArgException);
}

TEST(CScannerTest, CommentsAndBlanksAreSkipped)
{
    struct Case
    {
        const char* text;
        int from;
        int reached;
    };
    const Case cases[] = {
        {"// note\nword", 0, 8},          // the comment stops before the LF, which is a blank
        {"/", 0, 0},                      // a lone slash opens no comment
        {"/*/", 0, 3},                    // an unclosed comment runs to the end
        {"/**/x", 0, 4},                  // the shortest comment
        {"/* a /* b */ c */", 0, 13},     // comments do not nest
        {"// a /* b\n*/", 0, 10},         // "/*" means nothing inside "//"
        {"Hello   /* c */ World", 5, 16}, // between two words
    };
    for (const Case& c : cases) {
        CScanner scanner = ScannerAt(c.text, c.from);
        // The return value is the old position, which a caller can use to go back.
        EXPECT_EQ(scanner.MoveToNextWord(), c.from) << c.text;
        EXPECT_EQ(scanner.GetPos(), c.reached) << c.text;
    }

    // Comments are skipped even without blank characters. From 0 the first character is an
    // ordinary one and nothing moves; from 2 the comment of seven characters is passed, which
    // leads to 9.
    CScanner noBlanks("  /* c */x");
    noBlanks.SetBlanks("");
    noBlanks.MoveToNextWord();
    EXPECT_EQ(noBlanks.GetPos(), 0);
    noBlanks.SetPos(2);
    noBlanks.MoveToNextWord();
    EXPECT_EQ(noBlanks.GetPos(), 9);
}

TEST(CScannerTest, SlashThatOpensNoCommentIsAWordOfItsOwn)
{
    CScanner scanner("a / b");
    EXPECT_EQ(scanner.GetWordStr(), "a");
    EXPECT_EQ(scanner.GetWordStr(), "/");
    EXPECT_EQ(scanner.GetWordStr(), "b");
    EXPECT_EQ(scanner.GetWordStr(), "");
}

TEST(CScannerTest, CharacterClasses)
{
    CScanner scanner;
    // Letters with umlauts or accents and the sharp s count as letters; the underscore does not,
    // though it belongs to a word.
    for (const QChar ch : QStringLiteral("azAZßäöüÄÖÜé"))
        EXPECT_TRUE(scanner.IsAlpha(ch)) << QString(ch).toStdString();
    for (const QChar ch : QStringLiteral("09@#! \n\t_"))
        EXPECT_FALSE(scanner.IsAlpha(ch)) << QString(ch).toStdString();
    EXPECT_TRUE(scanner.IsWordChar('_'));
    EXPECT_TRUE(scanner.IsWordChar('7'));
    EXPECT_FALSE(scanner.IsWordChar('-'));
    EXPECT_FALSE(scanner.IsDigit(QChar(0x0663))); // Arabic-Indic three is no digit here
}

TEST(CScannerTest, LengthCutsOfTheReadingOperations)
{
    // The 25 digits come in two reads of 20 and 5. The first read returns its start, 0, and not
    // the number of digits.
    CScanner digits("1234567890123456789012345");
    CString text;
    EXPECT_EQ(digits.GetInteger(text), 0);
    EXPECT_EQ(text, "12345678901234567890");
    EXPECT_EQ(digits.GetPos(), 20);
    digits.GetInteger(text); // the rest stays for the next read
    EXPECT_EQ(text, "12345");

    // The first read stops at 10000 characters without having seen the semicolon. The second takes
    // the remaining "A" and passes the semicolon at 10001, hence 10002.
    CScanner until(CString(QChar('A'), 10001) + ";B");
    EXPECT_EQ(until.GetUntil(text, ';'), 0);
    EXPECT_EQ(text.GetLength(), 10000);
    EXPECT_EQ(until.GetPos(), 10000);
    until.GetUntil(text, ';');
    EXPECT_EQ(text, "A");
    EXPECT_EQ(until.GetPos(), 10002);

    // On success GetUntilEof returns the end of the text and leaves the position alone: from 1 it
    // returns 100001 for 100000 characters. A longer rest gives 0 and an empty text, not a
    // shortened one.
    CScanner exactLimit(CString(QChar('A'), 100000));
    EXPECT_EQ(exactLimit.GetUntilEof(text), 100000);
    EXPECT_EQ(text.GetLength(), 100000);
    CScanner overLimit(CString(QChar('A'), 100001));
    EXPECT_EQ(overLimit.GetUntilEof(text), 0);
    EXPECT_TRUE(text.IsEmpty());
    overLimit.SetPos(1); // from here the rest fits
    EXPECT_EQ(overLimit.GetUntilEof(text), 100001);
    EXPECT_EQ(text.GetLength(), 100000);
    EXPECT_EQ(overLimit.GetPos(), 1);

    CScanner atEnd = ScannerAt("abc", 3);
    EXPECT_EQ(atEnd.GetUntilEof(text), 3);
    EXPECT_TRUE(text.IsEmpty());

    // A request that cannot be met gives no partial text and does not move the position.
    CScanner next("Test");
    EXPECT_EQ(next.GetNextChars(10001, text), 0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(next.GetPos(), 0);
}

// Lines are numbered from 1, and a number past the last gives an empty text. A CR inside a line is
// dropped as well, so "tw\ro" reads as "two"; the position of 4 stays throughout.
TEST(CScannerTest, GetLineDropsCarriageReturns)
{
    CScanner scanner = ScannerAt("one\r\ntw\ro\r\nthree", 4);
    EXPECT_EQ(scanner.GetLine(1), "one");
    EXPECT_EQ(scanner.GetLine(2), "two");
    EXPECT_EQ(scanner.GetLine(3), "three");
    EXPECT_EQ(scanner.GetLine(4), "");
    EXPECT_EQ(scanner.GetPos(), 4);
}

TEST(CScannerTest, IsNextUpperCasesWholeWhileIsNextWordFoldsOnlyAToZ)
{
    // IsNext compares upper-cased characters, without a word boundary, and passes them.
    CScanner next("ändernX");
    EXPECT_TRUE(next.IsNext("ÄNDERN"));
    EXPECT_EQ(next.GetPos(), 6);
    EXPECT_TRUE(next.IsNext(""));
    EXPECT_EQ(next.GetPos(), 6);
    // Upper-casing goes character by character, so the sharp s stays one character and matches
    // itself.
    CScanner straße("straße");
    EXPECT_TRUE(straße.IsNext("STRAßE"));

    // IsNextWord compares a whole word, folds A-Z only and never moves on a match.
    CScanner word("ändern X");
    // The small umlaut of the text is not folded to the capital one, so just the spelling that
    // keeps it small matches.
    EXPECT_FALSE(word.IsNextWord("ÄNDERN"));
    EXPECT_TRUE(word.IsNextWord("äNDERN"));
    EXPECT_EQ(word.GetPos(), 0);
    // The same text shows the difference: "hello" is a prefix, which is enough for IsNext, but the
    // whole word is "HelloWorld".
    CScanner prefix("HelloWorld");
    EXPECT_TRUE(prefix.IsNext("hello"));
    prefix.SetPos(0);
    EXPECT_FALSE(prefix.IsNextWord("hello"));
    EXPECT_EQ(prefix.GetPos(), 0);

    // With no word left IsNextWord stays behind the skipped blanks.
    CScanner blanks("x   ");
    blanks.SetPos(1);
    EXPECT_FALSE(blanks.IsNextWord("x"));
    EXPECT_EQ(blanks.GetPos(), 4);
}

TEST(CScannerTest, LookWordRaisesSmallUmlautsOfTheTextOnly)
{
    CScanner scanner("für ändern Lösung");
    EXPECT_FALSE(scanner.LookWord("für")); // a small umlaut in the expected text never matches
    EXPECT_EQ(scanner.GetPos(), 0);
    // Each match moves past the word, and the next look skips the blank in front of it, so the
    // three looks walk through the text to its end.
    EXPECT_TRUE(scanner.LookWord("FÜR"));
    EXPECT_TRUE(scanner.LookWord("ÄNDERN"));
    EXPECT_TRUE(scanner.LookWord("LÖSUNG"));
    EXPECT_TRUE(scanner.IsEof());

    CScanner capitals("ÄRGER");
    EXPECT_TRUE(capitals.LookWord("ÄRGER"));

    CScanner sharp("groß");
    EXPECT_FALSE(sharp.LookWord("GROSS"));
    EXPECT_TRUE(sharp.LookWord("GROß"));

    // A failed look goes back before the skipped blanks; a match needs no word boundary.
    CScanner blanks("   HelloWorld");
    EXPECT_FALSE(blanks.LookWord("World"));
    EXPECT_EQ(blanks.GetPos(), 0);
    // The letters of the expected word are folded too as long as they are plain ones. Three blanks
    // and five letters lead to 8.
    EXPECT_TRUE(blanks.LookWord("hello"));
    EXPECT_EQ(blanks.GetPos(), 8);
}

TEST(CScannerTest, MoveToWordWithAnEmptyWordStopsAtTheEnd)
{
    CScanner scanner("Hello World");
    // An empty word is reported as found, but the position has run to the end; a word that is
    // missing leaves the position where it was, as the second half shows.
    EXPECT_TRUE(scanner.MoveToWord(""));
    EXPECT_TRUE(scanner.IsEof());

    CScanner missing("Hello there!");
    missing.SetPos(2);
    EXPECT_FALSE(missing.MoveToWord("missing"));
    EXPECT_EQ(missing.GetPos(), 2);
}

TEST(CScannerTest, EightBitCharactersAboveAsciiNeverMatch)
{
    CScanner umlaut("ä");
    char ch = 0;
    EXPECT_EQ(umlaut.GetChar(ch), 1);
    EXPECT_EQ(static_cast<unsigned char>(ch), 0xE4);

    CScanner euro("€");
    euro.GetChar(ch);
    EXPECT_EQ(static_cast<unsigned char>(ch), 0xAC); // the low 8 bits of U+20AC

    // U+00E4 and the char 0xE4 look equal but are not treated as equal: the count is 0, and
    // GetUntil finds no delimiter and returns the whole text.
    CScanner run("ääb;c");
    EXPECT_EQ(run.CountChar(static_cast<char>(0xE4)), 0);
    CString text;
    run.GetUntil(text, static_cast<char>(0xE4));
    EXPECT_EQ(text, "ääb;c");
    // Where char is signed, 0xE4 widened to 16 bits becomes 0xFFE4, so this character would match
    // by sign extension; the count shows that it does not.
    CScanner fullwidth(QString(QChar(0xFFE4)));
    EXPECT_EQ(fullwidth.CountChar(static_cast<char>(0xE4)), 0);
}

TEST(CScannerTest, NegativeReadPositionThrowsOnTheFirstCharacterRead)
{
    CScanner scanner("abc");
    scanner.SetPos(-1);
    CString word;
    EXPECT_THROW(scanner.GetWord(word), CInvalidArgException);
    // The position is set anew so that the next calls start from -1 whatever the failed read left.
    // These two answer false instead of throwing.
    scanner.SetPos(-1);
    EXPECT_FALSE(scanner.IsNext("a"));
    EXPECT_FALSE(scanner.MoveToWord("a"));
}

TEST(CScannerTest, FromFileJoinsLinesWithCrLf)
{
    CScanner scanner("old");
    scanner.SetPos(2);
    // LF and CR LF both become CR LF, the empty line is kept and the final line end adds nothing.
    const QString lines = WriteFixture("lines.txt", "a\nb\r\n\nc\n");
    EXPECT_TRUE(scanner.FromFile(lines, 0));
    EXPECT_EQ(static_cast<const CString&>(scanner), "a\r\nb\r\n\r\nc");
    EXPECT_EQ(scanner.GetPos(), 2); // success replaces only the text

    // These bytes are not valid UTF-8 and are read as Windows-1252, where 0x80 is the euro sign.
    // The literal is split because the hex escape would otherwise take in the "e" that follows.
    const QString ansi = WriteFixture("ansi.txt", "Gr\xF6\xDF"
                                                  "e \x80");
    EXPECT_TRUE(scanner.FromFile(ansi, 0));
    EXPECT_EQ(static_cast<const CString&>(scanner), "Größe €");

    // The bytes FF FE mark little-endian UTF-16. The length of 6 is given because the text
    // contains zero bytes, at which a plain C string would end.
    const QString utf16 = WriteFixture("utf16.txt", QByteArray("\xFF\xFE"
                                                               "a\0\xE4\0",
                                                               6));
    EXPECT_TRUE(scanner.FromFile(utf16, 0));
    EXPECT_EQ(static_cast<const CString&>(scanner), "aä");

    const QString otherCase = WriteFixture("Mixed.TXT", "case");
    // Cutting nine characters removes "Mixed.TXT" and leaves the folder with its slash.
    EXPECT_TRUE(scanner.FromFile(otherCase.chopped(9) + "mixed.txt", 0)); // a name differing in case is found
    EXPECT_EQ(static_cast<const CString&>(scanner), "case");

    scanner.SetPos(2);
    // The file exists, so it is the -1 that makes the read fail. A failure empties the text and
    // resets the position, where a success would have kept the 2.
    EXPECT_FALSE(scanner.FromFile(lines, -1));
    EXPECT_TRUE(scanner.IsEmpty());
    EXPECT_EQ(scanner.GetPos(), 0);
}

TEST(CScannerTest, BuiltInSelfTestsPass)
{
    const QStringList names = {
        "CTest_ErrorCol",    "CTest_ErrorLine",        "CTest_ExistsId",     "CTest_FromFile",
        "CTest_IsAlpha",     "CTest_MoveToNextWord",   "CTest_CountChar",    "CTest_GetChar",
        "CTest_GetInteger",  "CTest_GetLine",          "CTest_GetNextChars", "CTest_GetUntil",
        "CTest_GetUntilEof", "CTest_GetUntilNotBlank", "CTest_GetWord",      "CTest_IsNext",
        "CTest_IsNextWord",  "CTest_LookNextChars",    "CTest_LookWord",     "CTest_MoveToWord"};
    ExpectSelfTestsPass(names);
}
