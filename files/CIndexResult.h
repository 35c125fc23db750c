#pragma once
// The range of entries of an index array that a lookup found.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

class CIndexResult : public CObject
{
public:
    CIndexResult(int first, int last, BOOL match) : m_Match(match), m_Last(last), m_First(first) {}
    CIndexResult(const CIndexResult& other) : CObject(other), m_Last(other.m_Last), m_First(other.m_First)
    {
        m_Match = other.IsMatch();
    }
    CIndexResult& operator=(const CIndexResult&) = default;

    // TRUE when an entry begins with the searched key.
    virtual BOOL IsMatch() const { return m_Match; }
    virtual void SetMatch(BOOL match) { m_Match = match; }

    int GetFirst() const { return m_First; }
    int GetLast() const { return m_Last; }
    int GetCount() const { return m_Last - m_First + 1; }

private:
    BOOL m_Match;
    int m_Last;
    int m_First;
};
