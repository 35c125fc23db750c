// Built-in self tests of the dictionary and the unique-text set.

#include "files/CDictionary.h"
#include "files/CUniqueStr.h"
#include "text/CSelfTest.h"

// Checks that a key gives back its own text and that blanks in front of the key survive.
class CTest_Dictionary : public CSelfTest
{
public:
    bool Run() override
    {
        CDictionary dictionary;
        dictionary.Add("ABC", "Text für ABC");
        dictionary.Add("DEF", "Text für DEF");
        if (dictionary.Translate("ABC") != "Text für ABC")
            return false;
        // The key was added without blanks, so the two leading ones have to reappear in front of
        // the translated text.
        if (dictionary.Translate("  ABC") != "  Text für ABC")
            return false;
        return dictionary.Translate("DEF") == "Text für DEF";
    }
};
VELK_SELF_TEST(CTest_Dictionary)

class CTest_UniqueStr : public CSelfTest
{
public:
    bool Run() override
    {
        CUniqueStr set;
        set.Add("Apple");
        set.Add("Banana");
        set.Add("Cherry");
        set.Add("Apple");
        if (!set.Contains("Apple") || !set.Contains("Banana") || !set.Contains("Cherry") ||
            set.Contains("Durian"))
            return false;
        // The second Add of "Apple" may not produce a fourth entry. The expected order is the
        // order of adding and the alphabetical one at once.
        CStringArray walked;
        set.ForEach([&](CString text) { walked.Add(text); });
        return walked == CStringArray{"Apple", "Banana", "Cherry"};
    }
};
VELK_SELF_TEST(CTest_UniqueStr)
