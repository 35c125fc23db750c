#pragma once
// A typed object array that holds each object at most once, indexed by the object's address as text.

#include "platform/CTypedPtrArray.h"
#include "text/ValueText.h"

#include <QHash>

#include <cstdint>
#include <functional>

template <class T> CString ObjectKey(const T* object)
{
    return PtrToHexStr(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(object)));
}

template <class T> class CUniqueTypedArray
{
public:
    void Add(T* object)
    {
        const CString key = ObjectKey(object);
        if (m_Index.contains(key))
            return;
        m_Array.Add(object);
        m_Index.insert(key, object);
    }

    // A position beyond the size appends; one before the start inserts at the start.
    void InsertAt(int position, T* object)
    {
        if (Contains(object))
            return;
        if (position > m_Array.GetSize()) {
            Add(object);
            return;
        }
        m_Array.InsertAt(position < 0 ? 0 : position, object);
        m_Index.insert(ObjectKey(object), object);
    }

    BOOL Contains(T* object) const { return m_Index.contains(ObjectKey(object)) ? TRUE : FALSE; }

    // Deletes the object when asked. FALSE when it is not held.
    BOOL Remove(T* object, BOOL deleteObject)
    {
        if (!m_Index.remove(ObjectKey(object)))
            return FALSE;
        for (int i = 0; i < m_Array.GetSize(); ++i) {
            if (m_Array.GetAt(i) != object)
                continue;
            m_Array.RemoveAt(i);
            if (deleteObject && object)
                delete object;
            return TRUE;
        }
        return FALSE;
    }

    // The objects stay alive.
    void RemoveAll()
    {
        m_Array.RemoveAll();
        m_Index.clear();
    }

    void DeleteAll()
    {
        for (int i = 0; i < m_Array.GetSize(); ++i)
            delete m_Array.GetAt(i);
        RemoveAll();
    }

    void ForEach(const std::function<void(T*)>& function) const
    {
        for (int i = 0; i < m_Array.GetSize(); ++i)
            function(m_Array.GetAt(i));
    }

    T* GetAt(int position) const { return m_Array.GetAt(position); }
    int GetSize() const { return m_Array.GetSize(); }

private:
    CTypedPtrArray<CObArray, T*> m_Array;
    QHash<CString, T*> m_Index;
};
