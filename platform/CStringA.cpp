/*
 * Cuts, searches and edits a byte text, with positions counted in bytes, and defines the
 * conversions to and from CString through the ANSI code page. GetAt and SetAt throw outside the
 * text, while Left, Mid and Truncate clamp.
 */
#include "platform/CStringA.h"

#include "platform/AnsiCodePage.h"

#include <algorithm>
#include <stdexcept>

CStringA::CStringA(const CString& text) : m_bytes(UnicodeToAnsi(text.q())) {}

CString::CString(const CStringA& ansi) : m_text(AnsiToUnicode(ansi.bytes())) {}

char CStringA::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CStringA::GetAt");
    return m_bytes.at(index);
}

void CStringA::SetAt(int index, char ch)
{
    if (index < 0 || index >= GetLength())
        throw std::out_of_range("CStringA::SetAt");
    m_bytes[index] = ch;
}

void CStringA::ReleaseBuffer(int length)
{
    // Any negative length means "up to the first zero byte": the bytes a, b, 0, c are cut to "ab".
    // Without a zero byte the length stays.
    if (length < 0) {
        const qsizetype zero = m_bytes.indexOf('\0');
        if (zero >= 0)
            m_bytes.truncate(zero);
        return;
    }
    Truncate(length);
}

void CStringA::Truncate(int length)
{
    m_bytes.truncate(std::clamp(length, 0, GetLength()));
}

CStringA CStringA::Left(int count) const
{
    return CStringA(m_bytes.left(std::clamp(count, 0, GetLength())));
}

CStringA CStringA::Mid(int first, int count) const
{
    first = std::max(first, 0);
    count = std::max(count, 0);
    if (first >= GetLength())
        return CStringA();
    return CStringA(m_bytes.mid(first, std::min(count, GetLength() - first)));
}

int CStringA::Find(char ch, int start) const
{
    // A negative start finds nothing here, whereas CString::Find searches from 0.
    if (start < 0 || start >= GetLength())
        return -1;
    return static_cast<int>(m_bytes.indexOf(ch, start));
}
