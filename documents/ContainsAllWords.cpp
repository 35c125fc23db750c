#include "documents/ContainsAllWords.h"

bool ContainsAllWords(const CString& text, const CStringArray& words)
{
    CString upper = text;
    upper.MakeUpper();
    for (const CString& word : words) {
        if (upper.Find(word) < 0)
            return false;
    }
    return true;
}
