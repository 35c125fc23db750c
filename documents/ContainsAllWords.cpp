#include "documents/ContainsAllWords.h"

CString UpperCaseAToZ(CString text)
{
    QString folded = text.q();
    char16_t* unit = reinterpret_cast<char16_t*>(folded.data());
    for (const char16_t* end = unit + folded.size(); unit != end; ++unit) {
        if (static_cast<unsigned>(*unit - u'a') < 26u)
            *unit = static_cast<char16_t>(*unit - (u'a' - u'A'));
    }
    return CString(folded);
}

bool ContainsAllWords(const CString& text, const CStringArray& words)
{
    const CString upper = UpperCaseAToZ(text);
    for (const CString& word : words) {
        if (upper.Find(word) < 0)
            return false;
    }
    return true;
}
