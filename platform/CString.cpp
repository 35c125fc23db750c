/*
 * Carries out the text operations on one QString, with int positions that count UTF-16 code units.
 * Left, Mid and Right clamp their arguments and answer a new text, while GetAt and SetAt throw
 * outside the text. The span methods find an end and let Left cut there, Tokenize does the same
 * with Mid, and Trim runs TrimRight and then TrimLeft on the object itself. The array methods at
 * the end resize a list of such texts where an index lies past its end.
 */
#include "platform/CString.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace {

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// A position found in a text of more than 2^31 characters does not fit the answer: a hit there answers
// the largest position, so a caller that asks whether the text holds the part is told the truth.
int FoundAt(qsizetype at) { return at < 0 ? -1 : static_cast<int>(std::min<qsizetype>(at, INT_MAX)); }

ushort FoldAsciiUpper(ushort unit) { return (unit >= 'a' && unit <= 'z') ? unit - ('a' - 'A') : unit; }

} // namespace

QChar CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString::GetAt");
    return m_text.at(index);
}

void CString::SetAt(int index, QChar ch)
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CString::SetAt");
    m_text[index] = ch;
}

CString CString::Left(int count) const
{
    return CString(m_text.left(Clamp(count, 0, GetLength())));
}

CString CString::Mid(int first) const { return Mid(first, GetLength()); }

CString CString::Mid(int first, int count) const
{
    // A negative first moves to 0 without shortening count: Mid(-2, 3) of "abcde" is "abc".
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CString();
    // Compares count with what is left instead of adding first and count, a sum that could
    // overflow for a count near INT_MAX. Mid(3, 10) of "abcde" has 2 units left and gives "de".
    count = std::min(count, GetLength() - first);
    return CString(m_text.mid(first, count));
}

CString CString::Right(int count) const
{
    return CString(m_text.right(Clamp(count, 0, GetLength())));
}

CString CString::SpanIncluding(const CString& characters) const
{
    int end = 0;
    while (end < GetLength() && characters.m_text.contains(m_text.at(end)))
        ++end;
    return Left(end);
}

CString CString::SpanExcluding(const CString& characters) const
{
    // An empty set stops nothing, so the whole text comes back; SpanIncluding gives an empty text
    // for it.
    int end = 0;
    while (end < GetLength() && !characters.m_text.contains(m_text.at(end)))
        ++end;
    return Left(end);
}

CString CString::Tokenize(const CString& delimiters, int& start) const
{
    if (start < 0 || start >= GetLength()) {
        start = -1;
        return CString();
    }
    int first = start;
    while (first < GetLength() && delimiters.m_text.contains(m_text.at(first)))
        ++first;
    if (first >= GetLength()) {
        start = -1;
        return CString();
    }
    int end = first;
    while (end < GetLength() && !delimiters.m_text.contains(m_text.at(end)))
        ++end;
    // Steps over the delimiter that ended the token. For ",a,,b" cut at "," the calls answer "a"
    // with start 3, then "b" with start 6; only the call after that sets -1 and answers an empty
    // text.
    start = end + 1;
    return Mid(first, end - first);
}

int CString::Find(QChar ch, int start) const
{
    // QString::indexOf would count a negative start from the end of the text.
    if (start < 0)
        start = 0;
    if (start >= m_text.size())
        return -1;
    return FoundAt(m_text.indexOf(ch, start));
}

int CString::Find(const CString& part, int start) const
{
    if (start < 0)
        start = 0;
    // Here start may equal the length, unlike in the search for one character, so an empty part is
    // still found at the end: in "abc" from 3 the answer is 3.
    if (start > m_text.size())
        return -1;
    return FoundAt(m_text.indexOf(part.m_text, start));
}

int CString::ReverseFind(QChar ch) const { return static_cast<int>(m_text.lastIndexOf(ch)); }

int CString::FindOneOf(const CString& characters) const
{
    for (int i = 0; i < GetLength(); ++i) {
        if (characters.m_text.contains(m_text.at(i)))
            return i;
    }
    return -1;
}

int CString::Replace(QChar oldChar, QChar newChar)
{
    // Counted before the change, since QString::replace answers the text and not the number of
    // hits.
    const int count = static_cast<int>(m_text.count(oldChar));
    if (count > 0)
        m_text.replace(oldChar, newChar);
    return count;
}

int CString::Replace(const CString& oldText, const CString& newText)
{
    // An empty old text would be found again and again at the same position, and the loop below
    // would not end.
    if (oldText.IsEmpty())
        return 0;
    int count = 0;
    QString result;
    int position = 0;
    for (;;) {
        const int found = static_cast<int>(m_text.indexOf(oldText.m_text, position));
        if (found < 0)
            break;
        // The search goes on in m_text behind the hit, so inserted text is not searched again: "a"
        // replaced by "aa" turns "aba" into "aabaa" and answers 2.
        result += QStringView(m_text).mid(position, found - position);
        result += newText.m_text;
        position = found + oldText.GetLength();
        ++count;
    }
    if (count == 0)
        return 0;
    result += QStringView(m_text).mid(position);
    // m_text changes only here, so oldText or newText may be this same object.
    m_text = result;
    return count;
}

int CString::Remove(QChar ch)
{
    const int before = GetLength();
    m_text.remove(ch);
    return before - GetLength();
}

int CString::Insert(int index, QChar ch)
{
    // Without the clamp, QString::insert would fill the gap with spaces for an index past the end;
    // here the character is appended.
    m_text.insert(Clamp(index, 0, GetLength()), ch);
    return GetLength();
}

int CString::Insert(int index, const CString& text)
{
    m_text.insert(Clamp(index, 0, GetLength()), text.m_text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    index = std::max(index, 0);
    // A count that is too large removes up to the end, and one of 0 or less removes nothing.
    if (count > 0 && index < GetLength())
        m_text.remove(index, std::min(count, GetLength() - index));
    return GetLength();
}

namespace {

bool IsTrimSpace(QChar ch)
{
    // The C runtime's iswspace: blanks, tabs, line ends and the Unicode spaces.
    return ch.isSpace();
}

} // namespace

CString& CString::Trim() { return TrimRight().TrimLeft(); }
CString& CString::Trim(QChar target) { return TrimRight(target).TrimLeft(target); }
CString& CString::Trim(const CString& targets) { return TrimRight(targets).TrimLeft(targets); }

CString& CString::TrimLeft()
{
    int first = 0;
    while (first < GetLength() && IsTrimSpace(m_text.at(first)))
        ++first;
    m_text.remove(0, first);
    return *this;
}

CString& CString::TrimLeft(QChar target) { return TrimLeft(CString(target)); }

CString& CString::TrimLeft(const CString& targets)
{
    int first = 0;
    while (first < GetLength() && targets.m_text.contains(m_text.at(first)))
        ++first;
    m_text.remove(0, first);
    return *this;
}

CString& CString::TrimRight()
{
    int end = GetLength();
    while (end > 0 && IsTrimSpace(m_text.at(end - 1)))
        --end;
    m_text.truncate(end);
    return *this;
}

CString& CString::TrimRight(QChar target) { return TrimRight(CString(target)); }

CString& CString::TrimRight(const CString& targets)
{
    int end = GetLength();
    while (end > 0 && targets.m_text.contains(m_text.at(end - 1)))
        --end;
    m_text.truncate(end);
    return *this;
}

CString& CString::MakeUpper()
{
    // One code unit at a time: "ß" stays "ß" (QString::toUpper would make "SS").
    for (QChar& ch : m_text)
        ch = ch.toUpper();
    return *this;
}

CString& CString::MakeLower()
{
    for (QChar& ch : m_text)
        ch = ch.toLower();
    return *this;
}

CString& CString::MakeReverse()
{
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

int CString::Compare(const CString& other) const
{
    const int order = QString::compare(m_text, other.m_text, Qt::CaseSensitive);
    // QString::compare promises only the sign of its answer, which is narrowed here to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int CString::CompareNoCase(const CString& other) const
{
    // The first differing unit of the common part decides; when there is none, the shorter text
    // comes first, so "abc" against "ABCD" gives -1.
    const int common = std::min(GetLength(), other.GetLength());
    for (int i = 0; i < common; ++i) {
        const ushort a = FoldAsciiUpper(m_text.at(i).unicode());
        const ushort b = FoldAsciiUpper(other.m_text.at(i).unicode());
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (GetLength() == other.GetLength())
        return 0;
    return GetLength() < other.GetLength() ? -1 : 1;
}

void CStringArray::SetAtGrow(int index, const CString& text)
{
    // Index 5 in a list of 2 makes the size 6, with entries 2 to 4 left empty. An index inside the
    // list only overwrites.
    if (index >= GetSize())
        resize(index + 1);
    (*this)[index] = text;
}

void CStringArray::SetSize(int size) { resize(std::max(size, 0)); }

void CStringArray::InsertAt(int index, const CString& text, int count)
{
    // QList::insert takes positions up to the size, so the gap is first filled with empty texts:
    // index 4 in a list of 2 ends with 4 + count entries.
    if (index > GetSize())
        resize(index);
    insert(index, std::max(count, 0), text);
}

int CStringArray::Append(const CStringArray& other)
{
    // Read before the list grows, so it is the index of the first entry added.
    const int first = GetSize();
    append(other);
    return first;
}
