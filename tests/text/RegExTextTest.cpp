#include "text/RegExText.h"

#include "platform/AnsiCodePage.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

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

// Where the engine's grammar and ECMAScript part ways, the helpers keep ECMAScript's meaning: each
// case gives what the standard library's ECMAScript engine finds.
TEST(RegExTextTest, PatternsKeepTheirEcmaScriptMeaning)
{
    struct Case
    {
        const char* text;
        const char* pattern;
        CStringArray expected;
    };
    const Case cases[] = {
        {"a\n", "a$", {}},          // "$" only at the very end, not before a last LF
        {"ab\nab", "^ab", {"ab"}},  // nor "^" behind a line feed
        {"a\nb", "a.b", {}},        // "." never matches a line feed
        {"aaab", "a*+b", {"aaab"}}, // a repeat of "a*", not possessive
        {"aaa", "a**", {"aaa"}},
        {"aaaa", "a{1}{2}", {"aa", "aa"}},
        {"aaa", "a??a", {"a", "a", "a"}}, // lazy
        {"aaa", "a{2,3}?", {"aa"}},
        {"b", "(a)?\\1b", {"b"}}, // a group that took no part matches empty
        {"aab", "(a)\\1b", {"aab"}},
        {"x\ny", "[^]", {"x", "\n", "y"}}, // any character
        {"xy", "[]", {}},                  // no character
        {"AzG", "\\A\\z\\G", {"AzG"}},     // unknown escapes are the letters themselves
        {"\v", "\\v", {"\v"}},             // vertical tab, not a class
        {"A", "\\x41", {"A"}},
        {"Q", "\\cQ", {"Q"}},
        {"a b_c", "\\w+", {"a", "b_c"}},
        {"Größe", "\\w+", {"Gr", "e"}}, // word characters are ASCII
        {"Größe", "[[:alpha:]ö]+", {"Grö", "e"}},
        {"ab", "(?=b)", {"", ""}},
        {"ab", "a(?!b)", {}},
        {"a{2", "\\{2", {"{2"}},
        {"x]}", "]}", {"]}"}},
    };
    for (const Case& c : cases) {
        CStringArray list;
        RegExFind(c.text, c.pattern, list);
        EXPECT_EQ(list, c.expected) << c.pattern;
    }
}

TEST(RegExTextTest, FormatsFollowTheEcmaScriptReplacementSyntax)
{
    struct Case
    {
        const char* format;
        const char* expected;
    };
    const Case cases[] = {
        {"[$&]", "x[b1]y"}, {"[$1|$2]", "x[b|1]y"}, {"[$01]", "x[b]y"},
        {"[$3]", "x[]y"}, // no such group: nothing
        {"[$`]", "x[x]y"},  {"[$']", "x[y]y"},      {"$$-$x-$", "x$-$x-$y"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RegExReplace("xb1y", "([a-z])(\\d)", c.format, false), CString(c.expected)) << c.format;
}

namespace {

// A search job as the fuzzer writes it: the operation byte, then the pattern and the format, each ended
// by a byte 0xFF, then the searched text, all in Windows-1252.
struct SearchJob
{
    CString pattern;
    CString format;
    CString text;
};

SearchJob ReadSearchJob(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    QList<QByteArray> parts = file.readAll().mid(1).split('\xff');
    while (parts.size() < 3)
        parts.append(QByteArray());
    QByteArray text = parts.mid(2).join('\xff');
    return {AnsiToUnicode(parts.at(0)), AnsiToUnicode(parts.at(1)), AnsiToUnicode(text)};
}

} // namespace

// Nested repeats that made the engine backtrack for more than a minute: the engine now gives up at its
// match limit, well within a second.
TEST(RegExTextTest, NestedRepeatsThatBacktrackWithoutEndGiveTheEnginesError)
{
    const SearchJob job = ReadSearchJob("regex-nested-repeats-backtracking.bin");
    ASSERT_EQ(job.pattern, CString("(a|b****************a|b)+"));
    CStringArray list;
    EXPECT_FALSE(RegExFind(job.text, job.pattern, list));
    const CString error("regex_error: Insufficient memory to evaluate regex");
    EXPECT_EQ(RegExRebuild(job.text, job.pattern, job.format), error);
    EXPECT_EQ(RegExReplace(job.text, job.pattern, job.format, false), error);
}

TEST(RegExTextTest, BackReferenceWithThirtyDigitsIsInvalid)
{
    const SearchJob job = ReadSearchJob("regex-back-reference-30-digits.bin");
    ASSERT_TRUE(job.pattern.q().startsWith("()\\666666666666666666666666"));
    CStringArray list;
    EXPECT_FALSE(RegExFind(job.text, job.pattern, list));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(RegExRebuild(job.text, job.pattern, job.format),
              CString("regex_error: Invalid back reference"));
    EXPECT_EQ(RegExReplace("abc", job.pattern, "x", false), CString("regex_error: Invalid back reference"));
    // A repeat count that long is more than memory holds, as a shorter one too large is.
    EXPECT_EQ(RegExRebuild("a", "a{999999999999999999999999999999}", "x"),
              CString("regex_error: Insufficient memory to handle regex"));
    EXPECT_EQ(RegExRebuild("a", "a{99999999999999999999", "x"), CString("regex_error: Mismatched braces"));
}
