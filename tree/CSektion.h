#pragma once
// A counting gate: one step waits until nobody is inside the section. It counts without atomic
// operations; the global section is used on the user-interface thread only.

#include "platform/CObject.h"

class CSektion : public CObject
{
public:
    virtual int GetEntered() { return m_Entered; }
    virtual void SetEntered(int count) { m_Entered = count; }
    virtual int GetWaiting() { return m_Waiting; }
    virtual void SetWaiting(int count) { m_Waiting = count; }
    virtual bool IsEntered() { return m_Entered > 0; }
    // Sleeps in steps of 10 ms while somebody is inside, then once more when others still wait.
    virtual void WaitUntilFree();

    // Waits until the section is free, then counts itself inside.
    void Enter();
    // Counts itself out and gives a waiting caller 10 ms.
    void Leave();

private:
    int m_Entered = 0;
    int m_Waiting = 0;
};

// The one section of the process, which the document's close check passes through.
CSektion& GlobalSektion();
