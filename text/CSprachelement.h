#pragma once
// The base of the parsed language elements: each remembers the read position at which it began.

#include "platform/CObject.h"

class CSprachelement : public CObject
{
public:
    virtual void Process() {}
    virtual int GetPosition() const { return m_Position; }

protected:
    void SetPosition(int position) { m_Position = position; }

private:
    int m_Position = 0;
};
