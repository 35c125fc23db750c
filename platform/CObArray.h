#pragma once
// The program's array of object pointers, zero-based. It does not own its elements: removing one or
// destroying the array leaves the object alive. An index outside the array raises CInvalidArgException.
// In the archive it is the class "CObArray" (schema 0): the element count, then each element as an object
// reference. Read from an archive, the elements the archive made belong to nobody until the reader that
// received the array takes them (CArchive::TakeObject); a class derived from it that owns its elements
// takes each one so.

#include "platform/CObject.h"

#include <vector>

class CObArray : public CObject
{
    DECLARE_SERIAL(CObArray)
public:
    CObArray() = default;
    CObArray(const CObArray&) = delete;
    CObArray& operator=(const CObArray&) = delete;
    ~CObArray() override = default;

    void Serialize(CArchive& archive) override;

    int GetSize() const { return static_cast<int>(m_elements.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_elements.empty(); }
    int GetUpperBound() const { return GetSize() - 1; }
    // New places hold null.
    void SetSize(int size, int growBy = -1);
    void FreeExtra() { m_elements.shrink_to_fit(); }

    CObject* GetAt(int index) const;
    void SetAt(int index, CObject* element);
    CObject*& ElementAt(int index);
    CObject* operator[](int index) const { return GetAt(index); }
    CObject*& operator[](int index) { return ElementAt(index); }
    // Grows with null elements as needed.
    void SetAtGrow(int index, CObject* element);
    CObject** GetData() { return m_elements.data(); }
    const CObject* const* GetData() const { return m_elements.data(); }

    // The index of the new element.
    int Add(CObject* element);
    // The index of the first appended element.
    int Append(const CObArray& other);
    void Copy(const CObArray& other);
    // index may equal the size (appends); a larger index fills the gap with null.
    void InsertAt(int index, CObject* element, int count = 1);
    void InsertAt(int startIndex, const CObArray* other);
    void RemoveAt(int index, int count = 1);
    void RemoveAll() { m_elements.clear(); }

    std::vector<CObject*>::iterator begin() { return m_elements.begin(); }
    std::vector<CObject*>::iterator end() { return m_elements.end(); }
    std::vector<CObject*>::const_iterator begin() const { return m_elements.begin(); }
    std::vector<CObject*>::const_iterator end() const { return m_elements.end(); }

private:
    void CheckIndex(int index) const;

    std::vector<CObject*> m_elements;
};
