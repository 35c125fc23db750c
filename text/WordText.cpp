/*
 * Compares, searches and re-wraps texts through the words a scanner delivers, so that spacing
 * between words plays no part. Comparison and wrapping both take an empty word as the end of the
 * text. The number search builds on the word search, and the case-blind comparison on the
 * upper-case copy.
 */
#include "text/WordText.h"

#include <limits>

bool EqualSyntax(CScanner a, CScanner b, bool ignoreCase)
{
    if (ignoreCase) {
        a = UpperStr(a);
        b = UpperStr(b);
    }
    for (;;) {
        const CString wordA = a.GetWordStr();
        const CString wordB = b.GetWordStr();
        if (wordA != wordB)
            return false;
        // The two words are equal here, so both texts have ended together; if just one had ended,
        // its empty word would have differed above.
        if (wordA.IsEmpty())
            return true;
    }
}

CString WordBehind(CString text, CString separator)
{
    CScanner scanner(text);
    for (;;) {
        const CString word = scanner.GetWordStr();
        if (scanner.IsEof())
            return CString();
        if (word == separator)
            return scanner.GetWordStr();
    }
}

int IntBehind(CString text, CString separator)
{
    const CString word = WordBehind(text, separator);
    int value = 0;
    // The leading digits as a number, as the C runtime's conversion reads them.
    for (const QChar ch : word.q()) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            break;
        const int digit = ch.unicode() - '0';
        // Checked before multiplying, so value cannot overflow: with 214748364 a digit 7 still
        // fits, while a digit 8 returns the maximum.
        if (value > (std::numeric_limits<int>::max() - digit) / 10)
            return std::numeric_limits<int>::max();
        value = value * 10 + digit;
    }
    return value;
}

CString ZeilenumbruchStr(CString text, int maxCol, CString lineBreak)
{
    CScanner scanner(text);
    CString result;
    CString line;
    bool lineStart = true;
    for (;;) {
        const CString word = scanner.IsEof() ? CString() : scanner.GetWordStr();
        if (word.IsEmpty()) {
            if (!line.IsEmpty())
                result += line;
            return result;
        }
        if ((lineStart ? 0 : 1) + line.GetLength() + word.GetLength() > maxCol) {
            // A too long word at the very start finds an empty line, so no break is put before it.
            if (!line.IsEmpty())
                result += line + lineBreak;
            line = word;
            lineStart = true;
            continue;
        }
        if (!lineStart)
            line += " ";
        line += word;
        lineStart = false;
    }
}

CString UpperStr(CString text)
{
    text.MakeUpper();
    return text;
}

CString LowString(CString text)
{
    text.MakeLower();
    return text;
}
