/*
 * Tests whether every search word occurs somewhere in a text, ignoring the case of a to z in the
 * text only. The words are compared as passed, so one that still holds a lower-case a to z cannot
 * match.
 */
#include "documents/ContainsAllWords.h"

#include <algorithm>
#include <string_view>

namespace {

char16_t UpperAToZ(char16_t unit)
{
    // One comparison checks both ends: 'z' gives 25 and passes, '{' gives 26 and fails, and 'A'
    // gives -32, which wraps to a huge unsigned number and fails too.
    return static_cast<unsigned>(unit - u'a') < 26u ? static_cast<char16_t>(unit - (u'a' - u'A')) : unit;
}

} // namespace

CString UpperCaseAToZ(CString text)
{
    QString folded = text.q();
    char16_t* unit = reinterpret_cast<char16_t*>(folded.data());
    std::transform(unit, unit + folded.size(), unit, UpperAToZ);
    return CString(folded);
}

namespace {

// Whether the word stands in the text once the text's a to z are upper-cased, compared without making
// the upper-cased copy: the search tests two or three short texts of every document.
bool ContainsFolded(std::u16string_view text, std::u16string_view word)
{
    const size_t length = word.size();
    if (length == 0)
        return true;
    if (length > text.size())
        return false;
    const char16_t first = word.front();
    // Last possible start: 5 units and a word of 3 give 2, so starts 0 to 2 are tried. The length
    // test above keeps this subtraction from wrapping.
    const size_t last = text.size() - length;
    for (size_t at = 0; at <= last; ++at) {
        if (UpperAToZ(text[at]) != first)
            continue;
        size_t k = 1;
        while (k < length && UpperAToZ(text[at + k]) == word[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

} // namespace

bool ContainsAllWords(const CString& text, const CStringArray& words)
{
    if (words.IsEmpty())
        return true;
    const QString& source = text.q();
    const std::u16string_view searched(reinterpret_cast<const char16_t*>(source.utf16()),
                                       static_cast<size_t>(source.size()));
    for (const CString& word : words) {
        const QString& needle = word.q();
        if (!ContainsFolded(searched, std::u16string_view(reinterpret_cast<const char16_t*>(needle.utf16()),
                                                          static_cast<size_t>(needle.size()))))
            return false;
    }
    return true;
}
