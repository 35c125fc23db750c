// Choosing, padding, prefix and containment tests, and the bracket-aware search.

#include "text/SmallText.h"

#include <gtest/gtest.h>

TEST(SmallTextTest, ChoosingAndPadding)
{
    // Any number other than zero selects the first text.
    EXPECT_EQ(IfStr(0, "a", "b"), "b");
    EXPECT_EQ(IfStr(5, "a", "b"), "a");
    EXPECT_EQ(AppendBlankIfNotEmpty(""), "");
    EXPECT_EQ(AppendBlankIfNotEmpty("a"), "a ");
    EXPECT_EQ(AppendBlankIfNotEmpty(" "), "  ");
    EXPECT_EQ(PrefixIfNotEmpty("", " "), "");
    EXPECT_EQ(PrefixIfNotEmpty("x", " "), " x");
    // The width is exact: shorter texts are filled with blanks and longer ones are cut. Zero and
    // negative widths give an empty text.
    EXPECT_EQ(PadRightStr("abc", 5), "abc  ");
    EXPECT_EQ(PadRightStr("abc", 2), "ab");
    EXPECT_EQ(PadRightStr("abc", 0), "");
    EXPECT_EQ(PadRightStr("abc", -3), "");
}

TEST(SmallTextTest, PrefixAndContainmentCompareUmlautsInUpperCase)
{
    // The last argument decides about case: 0 compares exactly, 1 ignores case.
    EXPECT_FALSE(StartsWithStr("Abc", "ab", 0));
    EXPECT_TRUE(StartsWithStr("Abc", "ab", 1));
    EXPECT_TRUE(StartsWithStr(u"äpfel", u"Ä", 1));
    EXPECT_FALSE(StartsWithStr("a", "ab", 1));
    EXPECT_TRUE(StartsWithStr("x", "", 0));
    EXPECT_TRUE(ContainsNoCase(u"Größe", u"rö"));
    EXPECT_TRUE(ContainsNoCase(u"STRAßE", u"straß"));
    EXPECT_TRUE(ContainsNoCase("abc", ""));
    EXPECT_FALSE(ContainsNoCase("ab", "abc"));
}

TEST(SmallTextTest, FindSkipsBracketedParts)
{
    struct Case
    {
        const char* text;
        const char* word;
        int start;
        int expected;
    };
    // A closing bracket with no open one before it is ordinary text, so "))" is found at 7 in
    // "(())abc))abc", after the balanced pair. The result is counted back from the last matched
    // character: in "ab(x)c" the c stands at 5, which gives 5 - 3 + 1 = 3, although the a stands
    // at 0. An empty word and a start behind the end give -1.
    const Case cases[] = {
        {"Test( abc ) abc,aaa)", "abc", 0, 12},
        {"Test abc", "abc", 0, 5},
        {"(abc", "abc", 0, -1},
        {"((abc),(abc)) abc", "abc", 0, 14},
        {"((abc),(abc)) abc", "abc", 12, 14},
        {"(())abc))abc", "))", 0, 7},
        // After a mismatch the character is not tried again as the first one.
        {"aabc", "abc", 0, -1},
        // Bracketed characters are skipped without breaking a match.
        {"ab(x)c", "abc", 0, 3},
        {"abc", "", 0, -1},
        {"abc", "abc", 5, -1},
    };
    for (const Case& testCase : cases)
        EXPECT_EQ(Find(testCase.text, testCase.word, "()", testCase.start), testCase.expected)
            << testCase.text << " / " << testCase.word << " from " << testCase.start;
}
