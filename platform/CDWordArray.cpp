/*
 * Keeps the values in a QList, with CheckIndex guarding every access by index before the list is
 * touched. Serialize writes and reads the count and then the values, so both branches must keep
 * the same order.
 */
#include "platform/CDWordArray.h"

#include "platform/CArchive.h"
#include "platform/CInvalidArgException.h"

IMPLEMENT_SERIAL(CDWordArray, CObject, 0)

void CDWordArray::Serialize(CArchive& archive)
{
    CObject::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteCount(static_cast<ULONGLONG>(m_values.size()));
        for (DWORD value : m_values)
            archive << value;
        return;
    }
    const ULONGLONG count = archive.ReadCount();
    // Cleared only once the count has been read; if a later value fails, the values read before it
    // remain.
    m_values.clear();
    // Grown as the values arrive: a corrupted count ends with an archive error, not a huge allocation.
    for (ULONGLONG i = 0; i < count; ++i) {
        DWORD value = 0;
        archive >> value;
        m_values.append(value);
    }
}

void CDWordArray::SetSize(int size)
{
    // A negative size empties the array.
    m_values.resize(size < 0 ? 0 : size, 0);
}

DWORD CDWordArray::GetAt(int index) const
{
    CheckIndex(index);
    return m_values.at(index);
}

void CDWordArray::SetAt(int index, DWORD value)
{
    CheckIndex(index);
    m_values[index] = value;
}

int CDWordArray::Add(DWORD value)
{
    m_values.append(value);
    return GetSize() - 1;
}

void CDWordArray::RemoveAt(int index, int count)
{
    CheckIndex(index);
    // With 5 values, index 3 and count 2 reach 5 and pass; count 3 reaches 6 and raises.
    if (count < 0 || index + count > GetSize())
        throw CInvalidArgException();
    m_values.remove(index, count);
}

void CDWordArray::CheckIndex(int index) const
{
    if (index < 0 || index >= GetSize())
        throw CInvalidArgException();
}
