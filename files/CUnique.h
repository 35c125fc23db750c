#pragma once
// A list of object pointers, each at most once, with a hash index from the pointer to its position.

#include "platform/WinTypes.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <vector>

template <class T> class CUnique
{
public:
    void Add(T* element)
    {
        if (Contains(element))
            return;
        m_Positions[element] = GetSize();
        m_Elements.push_back(element);
    }

    // A position before the start inserts at the start, one past the end appends.
    void InsertAt(int position, T* element)
    {
        if (Contains(element))
            return;
        position = std::clamp(position, 0, GetSize());
        m_Elements.insert(m_Elements.begin() + position, element);
        Renumber(position);
    }

    BOOL Contains(T* element) const { return m_Positions.count(element) != 0 ? TRUE : FALSE; }

    // A position outside the list changes nothing.
    void RemoveAt(int position)
    {
        if (position < 0 || position >= GetSize())
            return;
        m_Positions.erase(m_Elements[static_cast<size_t>(position)]);
        m_Elements.erase(m_Elements.begin() + position);
        Renumber(position);
    }

    void RemoveAll()
    {
        m_Elements.clear();
        m_Positions.clear();
    }

    void ForEach(const std::function<void(T*)>& function) const
    {
        for (T* element : m_Elements)
            function(element);
    }

    T* GetAt(int position) const { return m_Elements.at(static_cast<size_t>(position)); }
    int GetSize() const { return static_cast<int>(m_Elements.size()); }
    // The position of a held element, -1 for one not held.
    int PositionOf(T* element) const
    {
        const auto found = m_Positions.find(element);
        return found == m_Positions.end() ? -1 : found->second;
    }

private:
    void Renumber(int from)
    {
        for (int i = from; i < GetSize(); ++i)
            m_Positions[m_Elements[static_cast<size_t>(i)]] = i;
    }

    std::vector<T*> m_Elements;
    std::unordered_map<T*, int> m_Positions;
};
