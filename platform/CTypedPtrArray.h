/*
 * Forwards its calls to BaseClass and narrows the types on the way: elements go in as Type and are
 * cast back to Type when read.
 */
#pragma once
// An object array whose elements are of one class: the base array with typed access.

#include "platform/CObArray.h"

template <class BaseClass, class Type> class CTypedPtrArray : public BaseClass
{
public:
    // The cast is unchecked, so it relies on the element having been stored as a Type; one added
    // through BaseClass directly bypasses that.
    Type GetAt(int index) const { return static_cast<Type>(BaseClass::GetAt(index)); }
    Type operator[](int index) const { return GetAt(index); }
    void SetAt(int index, Type element) { BaseClass::SetAt(index, element); }
    void SetAtGrow(int index, Type element) { BaseClass::SetAtGrow(index, element); }
    int Add(Type element) { return BaseClass::Add(element); }
    void InsertAt(int index, Type element, int count = 1) { BaseClass::InsertAt(index, element, count); }
    void InsertAt(int startIndex, const CTypedPtrArray* other) { BaseClass::InsertAt(startIndex, other); }
    int Append(const CTypedPtrArray& other) { return BaseClass::Append(other); }
    void Copy(const CTypedPtrArray& other) { BaseClass::Copy(other); }
};
