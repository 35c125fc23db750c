#pragma once
// An object array kept in the ordinal order of a text key beside each object, with prefix lookup. It
// does not own its objects.

#include "files/CIndexResult.h"
#include "platform/CString.h"
#include "platform/CTypedPtrArray.h"

template <class T> class CIndexArray : public CTypedPtrArray<CObArray, T*>
{
public:
    // A null object is ignored. A key equal to existing keys goes before them.
    void Add(const CString& key, T* object)
    {
        if (!object)
            return;
        int low = 0;
        int high = m_Keys.GetSize();
        while (low < high) {
            const int middle = (low + high) / 2;
            if (key.Compare(m_Keys.GetAt(middle)) <= 0)
                high = middle;
            else
                low = middle + 1;
        }
        CObArray::InsertAt(high, object);
        m_Keys.InsertAt(high, key);
    }

    // The range of keys that begin with the key; without a match, first and last name the first key not
    // less than the key (the last key when all are less). An empty array gives first -1 and last 0.
    CIndexResult Find(const CString& key) const
    {
        const int count = m_Keys.GetSize();
        if (count == 0)
            return CIndexResult(-1, 0, FALSE);
        int low = 0;
        int high = count - 1;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (key.Compare(m_Keys.GetAt(middle)) <= 0)
                high = middle;
            else
                low = middle + 1;
        }
        const int first = high;
        const BOOL match = BeginsWith(first, key);
        int last = first;
        if (match) {
            while (last < count - 1 && BeginsWith(last + 1, key))
                ++last;
        }
        return CIndexResult(first, last, match);
    }

private:
    BOOL BeginsWith(int index, const CString& key) const
    {
        return m_Keys.GetAt(index).Left(key.GetLength()).Compare(key) == 0 ? TRUE : FALSE;
    }

    CStringArray m_Keys;
};
