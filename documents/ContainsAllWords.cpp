#include "documents/ContainsAllWords.h"

#include <QVarLengthArray>

#include <algorithm>
#include <string_view>

namespace {

char16_t UpperAToZ(char16_t unit)
{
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

bool ContainsAllWords(const CString& text, const CStringArray& words)
{
    if (words.IsEmpty())
        return true;
    // The upper-cased copy of a title or keywords fits on the stack: the search tests two or three
    // texts of every document.
    const QString& source = text.q();
    QVarLengthArray<char16_t, 256> upper(source.size());
    const auto* from = reinterpret_cast<const char16_t*>(source.utf16());
    std::transform(from, from + source.size(), upper.data(), UpperAToZ);
    const std::u16string_view searched(upper.data(), static_cast<size_t>(upper.size()));
    for (const CString& word : words) {
        const QString& needle = word.q();
        if (searched.find(std::u16string_view(reinterpret_cast<const char16_t*>(needle.utf16()),
                                              static_cast<size_t>(needle.size()))) == std::u16string_view::npos)
            return false;
    }
    return true;
}
