/*
 * Checks the text class CString and its byte counterpart CStringA with short literals and exact
 * expected results. Extractions and edits pull arguments that are out of range back to the text,
 * whereas reading a single character there throws. Searches answer with a position counted from 0,
 * or -1. Each test builds its own objects, so the tests share no state and may run in any order.
 */
#include "platform/CString.h"
#include "platform/CStringA.h"

#include <gtest/gtest.h>

TEST(CStringTest, ExtractionsClampOutOfRangeArguments)
{
    const CString text = "Velk";
    EXPECT_EQ(text.Left(-1), "");
    EXPECT_EQ(text.Left(10), "Velk");
    // A negative start is raised to 0 before the count applies, so two characters still come back,
    // not none.
    EXPECT_EQ(text.Mid(-2, 2), "Ve");
    EXPECT_EQ(text.Mid(2, -1), "");
    EXPECT_EQ(text.Mid(10), "");
    EXPECT_EQ(text.Mid(1), "elk");
    EXPECT_EQ(text.Right(2), "lk");
    EXPECT_EQ(text.Right(9), "Velk");
    EXPECT_THROW(text.GetAt(4), std::out_of_range);
}

TEST(CStringTest, SearchesAnswerMinusOneWhenNotFound)
{
    const CString text = "a.b.c";
    EXPECT_EQ(text.Find('.'), 1);
    EXPECT_EQ(text.Find('.', 2), 3);
    EXPECT_EQ(text.Find('.', 9), -1);
    EXPECT_EQ(text.Find("b.c"), 2);
    EXPECT_EQ(text.Find("x"), -1);
    EXPECT_EQ(text.Find(""), 0);
    EXPECT_EQ(text.ReverseFind('.'), 3);
    EXPECT_EQ(text.ReverseFind('x'), -1);
    // The earliest position in the text wins, not the first character of the set: b stands at 2, c
    // only at 4.
    EXPECT_EQ(text.FindOneOf("cb"), 2);
}

TEST(CStringTest, CaseMapsOneCodeUnitAtATime)
{
    CString text = "straße äöü";
    // A full upper-casing of ß would be SS; mapping unit by unit leaves it alone, so the length
    // never changes.
    EXPECT_EQ(text.MakeUpper(), "STRAßE ÄÖÜ");
    EXPECT_EQ(text.MakeLower(), "straße äöü");
    // Folding of the comparison covers A-Z only.
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_NE(CString("Ä").CompareNoCase("ä"), 0);
    EXPECT_LT(CString("a").Compare("b"), 0);
}

TEST(CStringTest, EditingOperations)
{
    CString text = "  x-y-z  ";
    text.Trim();
    EXPECT_EQ(text, "x-y-z");
    EXPECT_EQ(text.Replace("-", "--"), 2);
    EXPECT_EQ(text, "x--y--z");
    EXPECT_EQ(text.Remove('-'), 4);
    // Remove left "xyz". The insert at 1 gives "x+yz", position 99 is taken as the end, and the
    // later Delete of 10 characters stops after the four that remain.
    text.Insert(1, '+');
    text.Insert(99, "!");
    EXPECT_EQ(text, "x+yz!");
    text.Delete(1, 10);
    EXPECT_EQ(text, "x");
    // Leading and doubled separators yield no empty tokens. The position carries the state from
    // call to call and turns to -1 once no token is left.
    CString list = ";a;;b";
    int position = 0;
    EXPECT_EQ(list.Tokenize(";", position), "a");
    EXPECT_EQ(list.Tokenize(";", position), "b");
    EXPECT_EQ(list.Tokenize(";", position), "");
    EXPECT_EQ(position, -1);
}

TEST(CStringTest, FormatFollowsPrintf)
{
    struct Case
    {
        CString expected;
        CString actual;
    };
    auto format = [](const CString& pattern, auto... args) {
        CString text;
        text.Format(pattern, args...);
        return text;
    };
    const Case cases[] = {
        {"42", format("%d", 42)},
        {"-7|  -7|-7  |-007", format("%d|%4d|%-4d|%04d", -7, -7, -7, -7)},
        {"ff FF 0x1f", format("%x %X %#x", 255, 255, 31)},
        {"00000000ABCD", format("%012llX", 0xABCDull)},
        {"3.14 2.50", format("%.2f %.2f", 3.14159, 2.5)},
        {"0.9", format("%.1f", 0.95)}, // the binary value of 0.95 lies just below
        {"Größe: 10%", format("%s: %d%%", CString("Größe"), 10)},
        {"[  ab][ab  ][a]", format("[%4s][%-4s][%.1s]", "ab", "ab", "ab")},
        {"Z", format("%c", 'Z')},
        {"4294967295", format("%u", -1)},
        {"", format("%d")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

TEST(CStringTest, ByteTextClampsAndConvertsThroughWindows1252)
{
    CStringA bytes("abc\xE4");
    EXPECT_EQ(bytes.GetLength(), 4);
    EXPECT_EQ(bytes.Left(9), CStringA("abc\xE4"));
    EXPECT_EQ(bytes.Mid(-1, 2), CStringA("ab"));
    EXPECT_EQ(bytes.Mid(7, 2), CStringA());
    EXPECT_EQ(bytes.Find('c'), 2);
    EXPECT_EQ(bytes.Find('x'), -1);
    EXPECT_THROW(bytes.GetAt(4), std::out_of_range);
    EXPECT_EQ(CString(bytes), u"abcä");

    // The explicit length keeps the null byte inside the text. ReleaseBuffer without a length then
    // cuts at that null, and a length of 9 cannot make the remaining two bytes longer.
    CStringA buffer(QByteArray("ab\0cd", 5));
    EXPECT_EQ(buffer.GetLength(), 5);
    buffer.ReleaseBuffer();
    EXPECT_EQ(buffer, CStringA("ab"));
    buffer.ReleaseBuffer(9);
    EXPECT_EQ(buffer.GetLength(), 2);
}
