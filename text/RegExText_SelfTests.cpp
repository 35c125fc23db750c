// The built-in self tests of the regular-expression helpers and of the engine behind them.

#include "text/CSelfTest.h"
#include "text/RegExText.h"

#include <regex>

class CTest_RegExFind : public CSelfTest
{
public:
    bool Run() override
    {
        CStringArray names;
        // The list receives whole matches in text order, so the comparison checks count and order
        // too. "4sdd asdasd" adds nothing because both words of a match must begin with a capital.
        if (!RegExFind("Anna Schmidt, Peter Meyer, 4sdd asdasd", "\\b([A-Z]\\w+ [A-Z]\\w+)\\b", names))
            return false;
        return names == CStringArray{"Anna Schmidt", "Peter Meyer"};
    }
};

VELK_SELF_TEST(CTest_RegExFind)

class CTest_RegExMatch : public CSelfTest
{
public:
    bool Run() override
    {
        try {
            // This goes straight to the standard library, not through RegExFind. regex_match must
            // cover the whole string; "123" passes because the sign is optional.
            const std::regex number("(\\+|-)?[\\d]+", std::regex_constants::ECMAScript);
            return std::regex_match(std::string("123"), number);
        } catch (const std::regex_error&) {
            return false;
        }
    }
};

VELK_SELF_TEST(CTest_RegExMatch)

class CTest_RegExRebuild : public CSelfTest
{
public:
    bool Run() override
    {
        // The lazy "*?" would stop right after a capital, but the closing "\b" stretches it to the
        // word's end. The ", " between names belongs to no match and is dropped.
        const CString rebuilt = RegExRebuild("Anna Schmidt, Peter Meyer, Klara Vogel",
                                             "\\b([A-Z][a-z]*? [A-Z][a-z]*?)\\b", "$1|");
        return rebuilt == CString("Anna Schmidt|Peter Meyer|Klara Vogel|");
    }
};

VELK_SELF_TEST(CTest_RegExRebuild)

class CTest_RegExReplace : public CSelfTest
{
public:
    bool Run() override
    {
        // In the second match "[^ ]*" also takes the line feed, so "$2" is "sequence" plus the
        // line feed, which therefore survives the replacement.
        const CString replaced =
            RegExReplace("there is a subsequence in the string and a extra subsequence\n", "\\b(sub)([^ ]*)",
                         "sub-$2", false);
        return replaced == CString("there is a sub-sequence in the string and a extra sub-sequence\n");
    }
};

VELK_SELF_TEST(CTest_RegExReplace)
