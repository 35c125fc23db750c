#pragma once
// Equality and copies of the tree model's objects through their serialisation: two objects are equal
// when they serialise to the same bytes, and data is copied by writing one object into memory and
// letting the other read it back.

#include "platform/CObject.h"

#include <type_traits>

// False when either is null. Only the objects' own serialised fields count: no class is written, so
// objects of different classes with the same bytes are equal.
bool CompareObjects(CObject* a, CObject* b);
// The target reads what the source's Serialize writes; both may be the same object. Nothing happens
// when either is null.
void CopyObjectData(CObject* source, CObject* target);
// True when the object is of the class or of a class derived from it.
bool TestIs(const CObject* object, const CRuntimeClass* runtimeClass);

// The same check for any C++ class; an object of a class without virtual functions is only of its own
// class and its bases.
template <class Target, class Source> bool TestIs(const Source* object)
{
    if (!object)
        return false;
    if constexpr (std::is_base_of_v<Target, Source>)
        return true;
    else if constexpr (std::is_polymorphic_v<Source>)
        return dynamic_cast<const Target*>(object) != nullptr;
    else
        return false;
}
