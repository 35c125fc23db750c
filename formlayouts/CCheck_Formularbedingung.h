#pragma once
// The condition test of an element group: led through the group's conditions, each condition that
// fails clears the flag. Whoever makes it starts with the flag at 1.

#include "tree/CSpider.h"

class CCheck_Formularbedingung : public CSpider
{
    VELK_MESSAGE_CLASS(CCheck_Formularbedingung)
public:
    virtual int GetResult() { return m_Result; }
    virtual void SetResult(int value) { m_Result = value; }

private:
    int m_Result = 1;
};
