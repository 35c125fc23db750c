#pragma once
// Runs an action when the scope ends, whether it is left by a return or by an exception; optionally
// runs another action at once when it is made (lock here, unlock at the end).

#include <functional>
#include <utility>

class CScopeGuard
{
public:
    // Runs the entry action first; when it throws, nothing is kept and the exception passes on.
    CScopeGuard(const std::function<void()>& entryAction, std::function<void()> exitAction)
    {
        entryAction();
        m_exitAction = std::move(exitAction);
    }
    explicit CScopeGuard(std::function<void()> exitAction) : m_exitAction(std::move(exitAction)) {}
    CScopeGuard(const CScopeGuard&) = delete;
    CScopeGuard& operator=(const CScopeGuard&) = delete;

    virtual ~CScopeGuard()
    {
        if (m_exitAction)
            m_exitAction();
    }

private:
    std::function<void()> m_exitAction;
};
