#pragma once
// The program's array of 32-bit values, zero-based. In the archive it is the element count followed by
// the values as little-endian dwords.

#include "platform/CObject.h"
#include "platform/WinTypes.h"

#include <QList>

class CDWordArray : public CObject
{
    DECLARE_SERIAL(CDWordArray)
public:
    void Serialize(CArchive& archive) override;

    int GetSize() const { return static_cast<int>(m_values.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_values.isEmpty(); }
    // New places hold 0.
    void SetSize(int size);
    // An index outside the array raises CInvalidArgException.
    DWORD GetAt(int index) const;
    void SetAt(int index, DWORD value);
    int Add(DWORD value);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { m_values.clear(); }

private:
    void CheckIndex(int index) const;

    QList<DWORD> m_values;
};
