// The built-in self tests of the placeholders and the bracket-aware search.

#include "text/CSelfTest.h"
#include "text/ResourceText.h"
#include "text/SmallText.h"

// Two placeholders are replaced; the five arguments without a placeholder are empty.
class CTest_FormatStr : public CSelfTest
{
public:
    bool Run() override
    {
        return FormatStr("Das ist %1 und %2", "A", "B", "", "", "", "", "") == "Das ist A und B";
    }
};
VELK_SELF_TEST(CTest_FormatStr)

class CTest_Find : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* text;
            const char* word;
            int start;
            int expected;
        };
        // In the fourth row both bracketed hits are passed over. The fifth starts at 12, on the
        // closing bracket of the outer pair, which at depth 0 is an ordinary character. In the
        // last row "(())" closes fully, so the "))" at 7 can itself be found.
        const Case cases[] = {
            {"Test( abc ) abc,aaa)", "abc", 0, 12},
            {"Test abc", "abc", 0, 5},
            {"(abc", "abc", 0, -1},
            {"((abc),(abc)) abc", "abc", 0, 14},
            {"((abc),(abc)) abc", "abc", 12, 14},
            {"(())abc))abc", "))", 0, 7},
        };
        for (const Case& testCase : cases) {
            if (Find(testCase.text, testCase.word, "()", testCase.start) != testCase.expected)
                return false;
        }
        return true;
    }
};
VELK_SELF_TEST(CTest_Find)
