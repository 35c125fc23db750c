/*
 * Builds and tests short texts. The functions take their texts by value, so the padding and
 * upper-casing inside them change copies and the caller's texts stay as they were. They hold no
 * state and do not call one another.
 */
#include "text/SmallText.h"

CString IfStr(int condition, CString first, CString second)
{
    return condition ? first : second;
}

CString AppendBlankIfNotEmpty(CString text)
{
    return text.IsEmpty() ? text : text + " ";
}

CString PrefixIfNotEmpty(CString text, CString prefix)
{
    return text.IsEmpty() ? text : prefix + text;
}

CString PadRightStr(CString text, int length)
{
    if (length < text.GetLength())
        text = text.Left(length);
    if (text.GetLength() < length)
        text += CString(QChar(' '), length - text.GetLength());
    return text;
}

bool StartsWithStr(CString text, CString prefix, int ignoreCase)
{
    // Upper-casing comes first so that the length test and the cut below use the lengths of the
    // forms that are compared.
    if (ignoreCase) {
        text.MakeUpper();
        prefix.MakeUpper();
    }
    if (text.GetLength() < prefix.GetLength())
        return false;
    return text.Left(prefix.GetLength()) == prefix;
}

bool ContainsNoCase(CString text, CString part)
{
    text.MakeUpper();
    part.MakeUpper();
    return text.Find(part) >= 0;
}

int Find(CString text, CString word, CString brackets, int start)
{
    // The loop reads the word's first character, which an empty word does not have.
    if (word.IsEmpty())
        return -1;
    const QChar open = brackets.GetLength() > 0 ? brackets.GetAt(0) : QChar();
    const QChar close = brackets.GetLength() > 1 ? brackets.GetAt(1) : QChar();
    const bool haveBrackets = brackets.GetLength() >= 2;
    int depth = 0;
    int matched = 0;
    // The depth counts from the start position on, so brackets opened before it are unknown here,
    // and a closing bracket met at depth 0 is an ordinary character.
    for (int position = start < 0 ? 0 : start; position < text.GetLength(); ++position) {
        const QChar ch = text.GetAt(position);
        if (haveBrackets && ch == open) {
            ++depth;
            continue;
        }
        if (depth > 0) {
            if (ch == close)
                --depth;
            continue;
        }
        if (ch != word.GetAt(matched)) {
            matched = 0;
            continue;
        }
        // In "Test abc" the last letter of "abc" matches at 7, which gives 7 - 3 + 1 = 5.
        if (++matched == word.GetLength())
            return position - word.GetLength() + 1;
    }
    return -1;
}
