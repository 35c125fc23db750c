#pragma once
// A notify object that hears about an entry (deleted, modified, made current): it is called with the
// entry concerned and an extra value (null from every sender).

#include "platform/CObject.h"

#include <functional>
#include <utility>

class CTreeEntryNotify : public CObject
{
public:
    using Callback = std::function<void(CObject*, void*)>;

    CTreeEntryNotify(Callback&& callback, const void* owner) : m_Callback(std::move(callback)), m_Owner(owner)
    {
        callback = nullptr;
    }

    virtual Callback GetCallback() { return m_Callback; }
    virtual void SetCallback(const Callback& callback) { m_Callback = callback; }
    virtual const void* GetOwner() { return m_Owner; }
    virtual void SetOwner(const void* owner) { m_Owner = owner; }

private:
    Callback m_Callback;
    const void* m_Owner = nullptr;
};
