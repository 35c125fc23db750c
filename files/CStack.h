#pragma once
// Two last-in-first-out stores of pointers: CLIFO takes and gives at the front, CStack at the back (the
// top) and can swap its two top elements.

#include <deque>

template <class T> class CLIFO
{
public:
    void Push(T* element) { m_Elements.push_front(element); }
    // Null when empty.
    T* Pop()
    {
        if (m_Elements.empty())
            return nullptr;
        T* element = m_Elements.front();
        m_Elements.pop_front();
        return element;
    }
    int GetSize() const { return static_cast<int>(m_Elements.size()); }

private:
    std::deque<T*> m_Elements;
};

template <class T> class CStack
{
public:
    void Push(T* element) { m_Elements.push_back(element); }
    // Null when empty.
    T* Pop()
    {
        if (m_Elements.empty())
            return nullptr;
        T* element = m_Elements.back();
        m_Elements.pop_back();
        return element;
    }
    // The element below the top comes on top; with fewer than two elements nothing happens.
    void Swap()
    {
        if (m_Elements.size() < 2)
            return;
        T* top = Pop();
        T* next = Pop();
        Push(top);
        Push(next);
    }
    int GetSize() const { return static_cast<int>(m_Elements.size()); }

private:
    std::deque<T*> m_Elements;
};
