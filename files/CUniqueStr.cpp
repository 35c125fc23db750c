/*
 * Holds each text twice, in a list for the order and in a set for the lookup; both must change
 * together.
 */
#include "files/CUniqueStr.h"

void CUniqueStr::Add(const CString& text)
{
    if (Contains(text))
        return;
    m_List.Add(text);
    m_Set.insert(text.q());
}

BOOL CUniqueStr::Contains(const CString& text) const
{
    return m_Set.count(text.q()) != 0 ? TRUE : FALSE;
}

void CUniqueStr::ForEach(const std::function<void(CString)>& function) const
{
    for (const CString& text : m_List)
        function(text);
}
