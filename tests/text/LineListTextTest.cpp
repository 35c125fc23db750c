/*
 * Pins how the line helpers split, compare and rejoin text, mostly with tables of inputs and
 * expected results that name the failing input. The functions differ in their line ends, which
 * matters when they are combined: OnlyOnce and SortMultilineText write LF, Shift and TrimLeftSpace
 * keep the CR LF they find, and NormalizeLineEnds writes CR LF.
 */
#include "text/LineListText.h"

#include <gtest/gtest.h>

struct LineCase
{
    const char* text;
    const char* expected;
};

TEST(LineListTextTest, OnlyOnceKeepsTheFirstOfEachLine)
{
    // OnlyOnce ends every line it keeps with LF, the last one too. "a\nb\n" therefore holds a
    // third, empty line and gains an LF, while in "Line1\n\nLine2\nLine1\n" that last empty line
    // repeats an earlier one and is dropped.
    const LineCase cases[] = {
        {"", ""},
        {"Line1\nLine2\nLine3", "Line1\nLine2\nLine3\n"},
        {"Line1\nLine2\nLine1\nLine3\nLine2", "Line1\nLine2\nLine3\n"},
        {"SingleLine", "SingleLine\n"},
        {"Line1\r\nLine2\nLine1\r\nLine3", "Line1\nLine2\nLine3\n"},
        {"Line1\n\nLine2\nLine1\n", "Line1\n\nLine2\n"},
        {"a\nb\n", "a\nb\n\n"},
        {"a\nA\na", "a\nA\n"}, // compared with case
        // Double quotes are ordinary characters of a line.
        {"\"x\ny\"\n\"x\ny\"", "\"x\ny\"\n"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(OnlyOnce(c.text), CString(c.expected)) << c.text;
}

TEST(LineListTextTest, SortMultilineTextSortsByCodeUnits)
{
    struct Case
    {
        const char* text;
        bool ascending;
        const char* expected;
    };
    // The sorted lines are joined by LF with none added at the end. An empty line sorts lowest, so
    // it leads in ascending order and shows as a closing LF in descending order. Capitals come
    // before small letters, hence "B" before "a".
    const Case cases[] = {
        {"", true, ""},
        {"SingleLine", true, "SingleLine"},
        {"Banana\nApple\nCherry", true, "Apple\nBanana\nCherry"},
        {"Banana\nApple\nBanana\nCherry", true, "Apple\nBanana\nBanana\nCherry"},
        {"Banana\r\nApple\nCherry\r", true, "Apple\nBanana\nCherry"},
        {"Banana\n\nApple\nCherry", true, "\nApple\nBanana\nCherry"},
        {"Banana\nApple\nCherry", false, "Cherry\nBanana\nApple"},
        {"Banana\n\nApple\nCherry", false, "Cherry\nBanana\nApple\n"},
        {"a\nB", true, "B\na"},
        {"a\nb", false, "b\na"},
        {"\"b\na\"", true, "\"b\na\""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SortMultilineText(c.text, c.ascending), CString(c.expected)) << c.text << c.ascending;
}

TEST(LineListTextTest, ShiftIndentsEveryLine)
{
    struct Case
    {
        const char* text;
        int n;
        const char* expected;
    };
    // Nothing is indented after a final line end, and blanks at the end of the text are removed.
    const Case cases[] = {
        {"a\nb\n", 2, "  a\n  b\n"},
        {"a\r\nb\r\n", 2, "  a\r\n  b\r\n"},
        {"a", 0, "a"},
        {"", 3, ""},
        {"a  ", 2, "  a"},
        {"a\nb", 1, " a\n b"},
        {"a\r\nb\nc", 1, " a\r\n b\nc"}, // with a CR only CR LF line ends are indented
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shift(c.text, c.n), CString(c.expected)) << c.text;
}

TEST(LineListTextTest, TrimLeftSpaceRemovesBlanksBeforeLineEnds)
{
    // Blanks go only where a line end follows, so "a  " keeps them. In "a \r \n" both the blank
    // before the CR and the one between CR and LF go.
    const LineCase cases[] = {
        {"a    \nb  \n", "a\nb\n"}, {"a\r\n  b  \r\n", "a\r\n  b\r\n"}, {"a  ", "a  "},
        {"a\t \n", "a\t\n"}, // only blanks go
        {"a \r \n", "a\r\n"},
    };
    for (const LineCase& c : cases)
        EXPECT_EQ(TrimLeftSpace(c.text), CString(c.expected)) << c.text;
}

TEST(LineListTextTest, NormalizeLineEndsChangesTheTextInPlace)
{
    // A lone CR and a lone LF each become CR LF, and an existing CR LF is not doubled.
    CString text = "a\rb\nc\r\nd";
    CString& result = NormalizeLineEnds(text);
    EXPECT_EQ(&result, &text);
    EXPECT_EQ(text, CString("a\r\nb\r\nc\r\nd"));
}

TEST(LineListTextTest, RepeatStrAndIndexKeyStr)
{
    EXPECT_EQ(RepeatStr("ab", 3), CString("ababab"));
    EXPECT_EQ(RepeatStr("ab", 0), CString());
    EXPECT_EQ(RepeatStr("ab", -1), CString());
    // The key is spelled out before it is cut: "GROESSE_MASS" is shortened to ten characters.
    // Shorter keys are padded with blanks to the full width.
    EXPECT_EQ(IndexKeyStr("Größe-Maß", 10), CString("GROESSE_MA"));
    EXPECT_EQ(IndexKeyStr("ab", 4), CString("AB  "));
    EXPECT_EQ(IndexKeyStr("müller", 1), CString("M"));
}
