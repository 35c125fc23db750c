#pragma once
// Finding and reading single elements of object arrays.

#include "platform/CObArray.h"

// The index of the first element that is this very object, or -1.
int IndexOfObject(const CObArray& array, const CObject* object);

// Element 0 when it is a T; else null.
template <class T> T* FirstItem(const CObArray& array)
{
    if (array.IsEmpty())
        return nullptr;
    CObject* element = array.GetAt(0);
    if (!element || !element->IsKindOf(T::GetThisClass()))
        return nullptr;
    return static_cast<T*>(element);
}

// The element at the index when the index lies in the array and the element is a T; else null.
template <class T> T* ItemAt(const CObArray& array, int index)
{
    if (index < 0 || index >= array.GetSize())
        return nullptr;
    CObject* element = array.GetAt(index);
    if (!element || !element->IsKindOf(T::GetThisClass()))
        return nullptr;
    return static_cast<T*>(element);
}
