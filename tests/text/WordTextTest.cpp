/*
 * Pins the word-level text helpers to exact results: comparing two texts word by word, taking the
 * word or number behind a separator, wrapping text to a column limit and mapping case. The
 * table-driven tests send each case through one assertion and print its input text on failure. The
 * word helpers share one view of a text, in which blanks and comments only separate words and
 * punctuation stands alone.
 */
#include "text/WordText.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/SelfTestCheck.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

TEST(WordTextTest, EqualSyntaxComparesWordsIgnoringBlanksAndComments)
{
    EXPECT_TRUE(EqualSyntax(CScanner("Hello   /* Kommentar */ World"), CScanner("Hello World"), false));
    // The line comment ends at the line break, so b still counts as a word.
    EXPECT_TRUE(EqualSyntax(CScanner("a // rest\n b"), CScanner("a\tb"), false));
    EXPECT_TRUE(EqualSyntax(CScanner("a,b"), CScanner("a , b"), false));
    // Blanks are ignored only as filling between words; they still decide where a word ends.
    EXPECT_FALSE(EqualSyntax(CScanner("ab"), CScanner("a b"), false));
    EXPECT_FALSE(EqualSyntax(CScanner("Test"), CScanner("test"), false));
    EXPECT_TRUE(EqualSyntax(CScanner("größe"), CScanner("GRÖßE"), true)); // upper case maps "ä" too
    // A matching beginning is not enough: both texts must run out of words together.
    EXPECT_FALSE(EqualSyntax(CScanner("a"), CScanner("a b"), false));
}

TEST(WordTextTest, EqualSyntaxComparesWholeTextsWhateverTheScannersHadRead)
{
    CScanner a("one two");
    CScanner b("one two");
    // Position 4 is the start of "two", so a comparison from there would see one word against two.
    a.SetPos(4);
    a.SetBlanks("");
    EXPECT_TRUE(EqualSyntax(a, b, false));
    EXPECT_EQ(a.GetPos(), 4); // the caller's scanner is untouched
}

TEST(WordTextTest, WordBehindTakesTheWordAfterTheFirstSeparatorToken)
{
    struct Case
    {
        const char* text;
        const char* separator;
        const char* word;
    };
    const Case cases[] = {
        {"hello;world;test", ";", "world"},
        {"hello;", ";", ""},
        {"a AND b", "AND", "b"},
        {"a and b", "AND", ""}, // compared with case
        {"a ;; b", ";;", ""},   // two punctuation characters are never one word
        {"x = 5 ;", "=", "5"},
        {"k /* c */ ; v", ";", "v"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WordBehind(c.text, c.separator), CString(c.word)) << c.text;
}

TEST(WordTextTest, IntBehindReadsLeadingDigitsOnly)
{
    EXPECT_EQ(IntBehind("n;42abc", ";"), 42);
    EXPECT_EQ(IntBehind("n;-5", ";"), 0); // the minus is a word of its own
    EXPECT_EQ(IntBehind("n;abc1", ";"), 0);
    // A number too large for an int stops at the highest int value instead of wrapping round.
    EXPECT_EQ(IntBehind("n;99999999999999999999", ";"), 2147483647);
}

TEST(WordTextTest, ZeilenumbruchStrReflowsWords)
{
    struct Case
    {
        const char* text;
        int maxCol;
        const char* expected;
    };
    // With 7 columns "aaa bbb" just fits and "ccc" moves down. A word longer than the limit is
    // never split, and a limit of zero or less puts each word on its own line.
    const Case cases[] = {
        {"hello world", 5, "hello\nworld"},
        {"hello world!", 6, "hello\nworld!"},
        {"aaa bbb ccc ddd", 7, "aaa bbb\ncccddd"}, // the word after a break joins without a blank
        {"one two three", 0, "one\ntwo\nthree"},
        {"a b c", -3, "a\nb\nc"},
        {"hi, you", 20, "hi , you"},       // punctuation is a word of its own
        {"a\n\tb /* x */ c", 20, "a b c"}, // blanks, tabs, line ends and comments do not survive
        {"toolongword x", 4, "toolongword\nx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZeilenumbruchStr(c.text, c.maxCol, "\n"), CString(c.expected)) << c.text;
    EXPECT_EQ(ZeilenumbruchStr("hello world", 5, "\r\n"), "hello\r\nworld");
}

TEST(WordTextTest, CaseCopiesMapOneUnitAtATime)
{
    // The ß stays as it is instead of growing to SS, so the length is kept.
    EXPECT_EQ(UpperStr("straße äöü"), "STRAßE ÄÖÜ");
    EXPECT_EQ(LowString("STRAßE ÄÖÜ"), "straße äöü");
}

TEST(WordTextTest, BuiltInSelfTestsPass)
{
    const QStringList names = {"CTest_TestEqualSyntax",  "CTest_WordBehind", "CTest_IntBehind",
                               "CTest_ZeilenumbruchStr", "CTest_LowString",  "CTest_ToLowerTest",
                               "CTest_ToUpperTest"};
    ExpectSelfTestsPass(names);
}
