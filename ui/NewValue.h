#pragma once
// The parameter of a change signal: the value before and after the change.

#include "ui/CSignalParameter.h"

template <class T> class NewValue : public CSignalParameter
{
public:
    NewValue(const T& previous, const T& value) : m_Previous(previous), m_NewValue(value) {}

    T m_Previous;
    T m_NewValue;
};
