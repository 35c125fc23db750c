#pragma once
// A typed object array that holds each element at most once and finds an element by a related object:
// a callable derives the related U from each element, and no two elements may share one.

#include "files/CUniqueTypedArray.h"

template <class T, class U> class CIndexedContainer
{
public:
    using Relation = std::function<U*(T*)>;

    explicit CIndexedContainer(Relation relation = Relation()) : m_Relation(std::move(relation)) {}

    void SetRelation(Relation relation) { m_Relation = std::move(relation); }

    void Add(T* element)
    {
        const CString key = ObjectKey(element);
        if (m_Elements.contains(key))
            return;
        U* related = RelatedOf(element);
        if (related && m_ByRelated.contains(ObjectKey(related)))
            return;
        m_Array.Add(element);
        m_Elements.insert(key, element);
        if (related)
            m_ByRelated.insert(ObjectKey(related), element);
    }

    // The element registered for the related object, or null.
    T* Lookup(U* related) const { return m_ByRelated.value(ObjectKey(related), nullptr); }

    BOOL Remove(T* element, BOOL deleteElement)
    {
        if (!m_Elements.contains(ObjectKey(element)))
            return FALSE;
        U* related = RelatedOf(element);
        m_Elements.remove(ObjectKey(element));
        if (related)
            m_ByRelated.remove(ObjectKey(related));
        for (int i = 0; i < m_Array.GetSize(); ++i) {
            if (m_Array.GetAt(i) != element)
                continue;
            m_Array.RemoveAt(i);
            if (deleteElement && element)
                delete element;
            return TRUE;
        }
        return FALSE;
    }

    T* GetAt(int position) const { return m_Array.GetAt(position); }
    int GetSize() const { return m_Array.GetSize(); }

private:
    U* RelatedOf(T* element) const { return m_Relation ? m_Relation(element) : nullptr; }

    CTypedPtrArray<CObArray, T*> m_Array;
    QHash<CString, T*> m_Elements;
    QHash<CString, T*> m_ByRelated;
    Relation m_Relation;
};
