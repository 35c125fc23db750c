/*
 * Implements the pointer array on a std::vector, with checked indexes and growth by null elements.
 * Elements are copied, overwritten and removed as bare pointers, and no method deletes an object.
 * Serialize writes the count and then the elements, and reads them back in the same order, so both
 * halves must change together.
 */
#include "platform/CObArray.h"

#include "platform/CArchive.h"
#include "platform/CInvalidArgException.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)

void CObArray::Serialize(CArchive& archive)
{
    CObject::Serialize(archive);
    if (archive.IsStoring()) {
        archive.WriteCount(m_elements.size());
        for (CObject* element : m_elements)
            archive << element;
        return;
    }
    const ULONGLONG count = archive.ReadCount();
    // Only the pointers go; objects held before the read must be released by their owner. The
    // count is read first, so an exception there leaves the old elements in place.
    m_elements.clear();
    // Grown as the elements arrive: a corrupted count ends with an archive error, not a huge allocation.
    for (ULONGLONG i = 0; i < count; ++i) {
        CObject* element = nullptr;
        archive >> element;
        m_elements.push_back(element);
    }
}

void CObArray::CheckIndex(int index) const
{
    if (index < 0 || index >= GetSize())
        throw CInvalidArgException();
}

// The second argument has no effect. Shrinking drops the pointers at the end without deleting
// their objects.
void CObArray::SetSize(int size, int)
{
    if (size < 0)
        throw CInvalidArgException();
    m_elements.resize(static_cast<size_t>(size), nullptr);
}

CObject* CObArray::GetAt(int index) const
{
    CheckIndex(index);
    return m_elements[static_cast<size_t>(index)];
}

void CObArray::SetAt(int index, CObject* element)
{
    CheckIndex(index);
    m_elements[static_cast<size_t>(index)] = element;
}

// The reference points into the vector's storage, so it must not be kept across a call that grows
// or shrinks the array.
CObject*& CObArray::ElementAt(int index)
{
    CheckIndex(index);
    return m_elements[static_cast<size_t>(index)];
}

void CObArray::SetAtGrow(int index, CObject* element)
{
    if (index < 0)
        throw CInvalidArgException();
    // The index is widened before 1 is added, so the largest int does not overflow. Setting index
    // 5 in an array of 3 makes the size 6, with null at 3 and 4.
    if (index >= GetSize())
        m_elements.resize(static_cast<size_t>(index) + 1, nullptr);
    m_elements[static_cast<size_t>(index)] = element;
}

int CObArray::Add(CObject* element)
{
    m_elements.push_back(element);
    return GetSize() - 1;
}

int CObArray::Append(const CObArray& other)
{
    const int first = GetSize();
    if (&other == this) {
        // A vector must not be given its own range to insert, since growing it can invalidate the
        // iterators. With the copy, [a, b] becomes [a, b, a, b] and 2 is returned.
        const std::vector<CObject*> copy = m_elements;
        m_elements.insert(m_elements.end(), copy.begin(), copy.end());
    } else {
        m_elements.insert(m_elements.end(), other.m_elements.begin(), other.m_elements.end());
    }
    return first;
}

void CObArray::Copy(const CObArray& other)
{
    if (&other != this)
        m_elements = other.m_elements;
}

void CObArray::InsertAt(int index, CObject* element, int count)
{
    if (index < 0 || count < 0)
        throw CInvalidArgException();
    // In an array of 3, index 5 with a count of 2 first pads to 5 and ends with 7 elements. The
    // padding also happens when count is 0.
    if (index > GetSize())
        m_elements.resize(static_cast<size_t>(index), nullptr);
    m_elements.insert(m_elements.begin() + index, static_cast<size_t>(count), element);
}

void CObArray::InsertAt(int startIndex, const CObArray* other)
{
    if (!other || startIndex < 0)
        throw CInvalidArgException();
    // Copied before the padding, so that inserting an array into itself works: [a] inserted into
    // itself at 3 gives [a, null, null, a].
    const std::vector<CObject*> copy = other->m_elements;
    if (startIndex > GetSize())
        m_elements.resize(static_cast<size_t>(startIndex), nullptr);
    m_elements.insert(m_elements.begin() + startIndex, copy.begin(), copy.end());
}

void CObArray::RemoveAt(int index, int count)
{
    // The whole range must exist: with 5 elements, index 3 and count 3 raise the exception and
    // nothing is removed. Count 0 at the end is allowed.
    if (index < 0 || count < 0 || index + count > GetSize())
        throw CInvalidArgException();
    m_elements.erase(m_elements.begin() + index, m_elements.begin() + index + count);
}
