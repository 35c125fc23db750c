#pragma once
// A downcast of an object of the program's own classes: where the object's run-time class derives from
// the target's, a step along the chain of run-time classes answers, which costs far less than
// dynamic_cast's walk of the C++ type information; any other object takes dynamic_cast.

#include "platform/CObject.h"

template <class T> T* ClassCast(CObject* object)
{
    if (!object)
        return nullptr;
    if (object->GetRuntimeClass()->IsDerivedFrom(T::GetThisClass()))
        return static_cast<T*>(object);
    return dynamic_cast<T*>(object);
}
