#pragma once
// A command-state probe: handed to a command's ordinary update handler in place of a menu item, it
// tells afterwards what the handler decided (enabled or not, checked or not).

#include "platform/CCmdUI.h"

class CCmdUISimulation : public CCmdUI
{
public:
    CCmdUISimulation() = default;

    void Enable(BOOL on = TRUE) override
    {
        m_nEnableCalled = 1;
        m_nEnabled = on;
    }
    void SetCheck(int check = 1) override
    {
        m_nCheckCalled = 1;
        m_nCheckState = check;
    }

    virtual int GetCheckCalled() const { return m_nCheckCalled; }
    virtual void SetCheckCalled(int value) { m_nCheckCalled = value; }
    virtual int GetCheckState() const { return m_nCheckState; }
    virtual void SetCheckState(int value) { m_nCheckState = value; }
    virtual int GetEnableCalled() const { return m_nEnableCalled; }
    virtual void SetEnableCalled(int value) { m_nEnableCalled = value; }
    virtual int GetEnabled() const { return m_nEnabled; }
    virtual void SetEnabled(int value) { m_nEnabled = value; }
    virtual int GetFifth() const { return m_nFifth; }
    virtual void SetFifth(int value) { m_nFifth = value; }

private:
    int m_nCheckCalled = 0;
    int m_nCheckState = -1;
    int m_nEnableCalled = 0;
    int m_nEnabled = 1;
    int m_nFifth = -1;
};
