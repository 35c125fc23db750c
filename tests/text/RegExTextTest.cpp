#include "text/RegExText.h"

#include <gtest/gtest.h>

TEST(RegExTextTest, UnescapeTurnsPatternWordsIntoCharacters)
{
    EXPECT_EQ(RegExUnescape("a:minus:b:slash:c:backslash:d"), CString("a-b/c\\d"));
    EXPECT_EQ(RegExUnescape("x\r\ny"), CString("x\ny"));
}

TEST(RegExTextTest, FindCollectsEveryMatchAndStepsOverEmptyMatches)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        bool found;
        CStringArray expected;
    };
    const Case cases[] = {
        {"ab", "x*", true, {"", ""}},
        {"", "x*", true, {""}},
        {"a1b22", "\\d*", true, {"", "1", "", "22"}},
        {"a1b22", "\\d+", true, {"1", "22"}},
        {"aaa", "^a", true, {"a", "a", "a"}}, // each search starts on the rest of the text
        {"a\r\nb", "a\nb", true, {"a\nb"}},
        {"Größe", "ö", true, {"ö"}}, // through the ANSI code page and back
        {"abc", "x", false, {}},
        {"abc", "", false, {}},
        {"abc", "(", false, {}},
        {"a-b", "a:minus:b", true, {"a-b"}},
    };
    for (const Case& c : cases) {
        CStringArray list;
        EXPECT_EQ(RegExFind(c.text, c.pattern, list), c.found) << c.pattern;
        EXPECT_EQ(list, c.expected) << c.pattern;
    }
}

TEST(RegExTextTest, FindAppendsToWhatTheListHeld)
{
    CStringArray list = {"before"};
    EXPECT_TRUE(RegExFind("abc", "x", list)); // the list holds an entry, though nothing matched
    EXPECT_TRUE(RegExFind("abc", "b", list));
    EXPECT_EQ(list, (CStringArray{"before", "b"}));
}

TEST(RegExTextTest, InvalidPatternsGiveTheProgramsErrorTexts)
{
    struct Case
    {
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        {"(", "regex_error: Mismatched parentheses"},
        {"a)", "regex_error: Mismatched parentheses"},
        {"[a", "regex_error: Mismatched brackets"},
        {"a{2", "regex_error: Mismatched braces"},
        {"a{3,2}", "regex_error: Invalid range in braces"},
        {"[b-a]", "regex_error: Invalid character range"},
        {"a\\", "regex_error: Invalid escape sequence"},
        {"\\1", "regex_error: Invalid back reference"},
        {"[[:foo:]]", "regex_error: Invalid character class name"},
        {"[[.foo.]]", "regex_error: Invalid collate element"},
        {"a{99999999}", "regex_error: Insufficient memory to handle regex"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RegExRebuild("abc", c.pattern, "$&"), CString(c.expected)) << c.pattern;
        EXPECT_EQ(RegExReplace("abc", c.pattern, "$&", false), CString(c.expected)) << c.pattern;
        CStringArray list;
        EXPECT_FALSE(RegExFind("abc", c.pattern, list)) << c.pattern;
    }
}

TEST(RegExTextTest, RebuildKeepsOnlyTheFormattedMatches)
{
    EXPECT_EQ(RegExRebuild("Anna Schmidt, Peter Meyer", "\\b([A-Z][a-z]*? [A-Z][a-z]*?)\\b", "$1|"),
              CString("Anna Schmidt|Peter Meyer|"));
    EXPECT_EQ(RegExRebuild("nothing here", "\\d+", "<$&>"), CString());
    EXPECT_EQ(RegExRebuild("a1b2", "(\\d)", "[$1$$]"), CString("[1$][2$]"));
}

TEST(RegExTextTest, ReplaceKeepsTheTextAroundTheMatches)
{
    EXPECT_EQ(RegExReplace("a\r\nb", "b", "c", false), CString("a\nc"));
    EXPECT_EQ(RegExReplace("Datum: 2024-05-01", "(\\d+):minus:(\\d+):minus:(\\d+)", "$3.$2.$1", false),
              CString("Datum: 01.05.2024"));
    EXPECT_EQ(RegExReplace("Straße 1", "\\d", "Nr. $&", false), CString("Straße Nr. 1"));
    EXPECT_EQ(RegExReplace("ab", "x*", "-", false), CString("-a-b-"));
    const char* text = "Anna Schmidt, Peter Meyer";
    const char* pattern = "([A-Z])[a-z]+";
    EXPECT_EQ(RegExReplace(text, pattern, "$1.", true), RegExRebuild(text, pattern, "$1."));
}

// The engine recurses once per state it passes; long texts must neither overflow the stack nor be cut.
TEST(RegExTextTest, LongTextsDoNotOverflowTheEnginesStack)
{
    const CString longText = CString(QChar('a'), 200000) + "b";
    CStringArray list;
    EXPECT_TRUE(RegExFind(longText, "(a|b)*", list));
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.at(0).GetLength(), longText.GetLength());
    EXPECT_EQ(RegExReplace(longText, "(a|b)*", "x", false), CString("xx")); // and the empty match at the end

    // What would not fit even on the large stack is refused with the engine's own error.
    const CString hugeText(QChar('a'), 20000000);
    EXPECT_EQ(RegExRebuild(hugeText, "((a)|(b))*", "x"),
              CString("regex_error: Insufficient memory to evaluate regex"));
}
