#pragma once
// One re-numbered entry: the data-note number it got in the target document and the one it had, so that
// references by number can be re-linked. The list of the collecting visitor owns it.

#include "platform/CObject.h"

class CCollectTreeReference : public CObject
{
public:
    CCollectTreeReference() = default;
    CCollectTreeReference(int newNumber, int oldNumber) : m_NewNumber(newNumber), m_OldNumber(oldNumber) {}

    virtual int GetNewNumber() { return m_NewNumber; }
    virtual void SetNewNumber(int number) { m_NewNumber = number; }
    virtual int GetOldNumber() { return m_OldNumber; }
    virtual void SetOldNumber(int number) { m_OldNumber = number; }

    int m_NewNumber = 0;
    int m_OldNumber = 0;
};
