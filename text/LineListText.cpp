/*
 * Works on multi-line texts: drops repeated lines, sorts, indents, trims and unifies line ends,
 * and builds padded index keys. OnlyOnce and SortMultilineText share a splitter that removes every
 * CR, so their results have LF line ends only.
 */
#include "text/LineListText.h"

#include "text/HtmlText.h"
#include "text/SmallText.h"

#include <QStringList>
#include <algorithm>
#include <set>

namespace {

// Split at every LF, a last LF giving a last, empty line. Double quotes are ordinary characters here:
// a line list must come back with every character it had.
CStringArray LinesWithoutCarriageReturns(CString text)
{
    text.Remove(QChar('\r'));
    CStringArray lines;
    for (const QString& line : text.q().split(QChar('\n')))
        lines.Add(line);
    return lines;
}

// Removes every run of blanks that stands directly before the given character.
QString WithoutBlanksBefore(const QString& text, QChar lineEnd)
{
    QString result;
    result.reserve(text.size());
    for (const QChar ch : text) {
        if (ch == lineEnd) {
            // Cuts back what was already copied, so "a  " before the line end shrinks to "a".
            // Blanks at the end of the text with no line end after them stay.
            qsizetype end = result.size();
            while (end > 0 && result.at(end - 1) == QChar(' '))
                --end;
            result.truncate(end);
        }
        result += ch;
    }
    return result;
}

} // namespace

CString OnlyOnce(CString text)
{
    // Without this, the split would give one empty line and the result would be a single LF.
    if (text.IsEmpty())
        return CString();
    std::set<QString> seen;
    QString result;
    for (const CString& line : LinesWithoutCarriageReturns(text)) {
        // The first occurrence keeps its place and each kept line gets an LF: "b\na\nb" gives
        // "b\na\n".
        if (!seen.insert(line.q()).second)
            continue;
        result += line.q();
        result += QChar('\n');
    }
    return result;
}

CString SortMultilineText(CString text, bool ascending)
{
    if (text.IsEmpty())
        return CString();
    CStringArray lines = LinesWithoutCarriageReturns(text);
    // Both directions compare strictly, as the sort requires, so equal lines keep their order.
    std::stable_sort(lines.begin(), lines.end(), [ascending](const CString& a, const CString& b) {
        return ascending ? a.Compare(b) < 0 : a.Compare(b) > 0;
    });
    QStringList joined;
    for (const CString& line : lines)
        joined.append(line.q());
    return joined.join(QChar('\n'));
}

CString Shift(CString text, int n)
{
    const CString indentation = RepeatStr(" ", n);
    if (text.Find(QChar('\r')) >= 0)
        text.Replace("\r\n", "\r\n" + indentation);
    else
        text.Replace("\n", "\n" + indentation);
    text = indentation + text;
    // A text that ends in a line end has just gained an indentation after it, which is cut off
    // again: "a\n" with n = 2 becomes "  a\n  " and then "  a\n".
    if (text.q().endsWith(indentation.q()))
        text = text.Left(text.GetLength() - indentation.GetLength());
    return text;
}

CString TrimLeftSpace(CString text)
{
    // Two passes are needed because in "a  \r\n" the blanks stand before the CR, not the LF.
    return WithoutBlanksBefore(WithoutBlanksBefore(text.q(), QChar('\n')), QChar('\r'));
}

CString& NormalizeLineEnds(CString& text)
{
    // CR LF must shrink to LF first; otherwise its CR would become a second LF and one line end
    // would turn into two.
    text.Replace("\r\n", "\n");
    text.Replace(QChar('\r'), QChar('\n'));
    text.Replace("\n", "\r\n");
    return text;
}

CString RepeatStr(CString text, int count)
{
    CString result;
    // A count of zero or below gives an empty text.
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

CString IndexKeyStr(CString text, int length)
{
    // Padding comes last because spelling out letters can lengthen the text: "ä" becomes "ae" and
    // then "AE".
    return PadRightStr(BezeichnerStr(text).q().toUpper(), length);
}
