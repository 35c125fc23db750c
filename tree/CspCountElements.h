#pragma once
// Counts every entry it reaches (the base Accept adds 1).

#include "tree/CSpider.h"

class CspCountElements : public CSpider
{
    VELK_MESSAGE_CLASS(CspCountElements)
public:
    virtual int GetCount() { return m_Count; }
    virtual void SetCount(int count) { m_Count = count; }

private:
    int m_Count = 0;
};
