#pragma once
// A child list that the archive stores as one object. The sort key and flag are not stored: the
// archive form is the object array's own.

#include "platform/CObArray.h"
#include "platform/CString.h"

#include <cstdint>

class CPropertySort : public CObArray
{
    DECLARE_SERIAL(CPropertySort)
public:
    virtual CString GetSortKey() { return m_SortKey; }
    virtual void SetSortKey(const CString& key) { m_SortKey = key; }
    virtual int GetSortFlag() { return m_SortFlag; }
    virtual void SetSortFlag(int flag) { m_SortFlag = flag; }
    // Orders the first count children (all of them for a count below 0) by the value of the sort key's
    // property, by their display names without a key; descending when the flag is set. Equal values
    // keep their order; elements that are no entries stay where they are.
    virtual void Sort(int count);
    virtual void Reset();
    // A copy with copies of the children, made through a copy archive; the caller owns it and them.
    virtual CPropertySort* Clone();

private:
    CString m_SortKey;
    int m_SortFlag = 0;
    std::intptr_t m_Reserved = 0;
};
