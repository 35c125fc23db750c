#pragma once
// One re-numbered entry: the data-note number it had and the one it got in the target document.

#include "platform/CObject.h"

class CCollectTreeReference : public CObject
{
public:
    CCollectTreeReference(int newNumber, int oldNumber) : m_NewNumber(newNumber), m_OldNumber(oldNumber) {}

    int m_NewNumber = 0;
    int m_OldNumber = 0;
};
