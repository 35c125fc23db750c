#pragma once
// A notify object that hears about a document: its modified flag, its opening and its closing.

#include "platform/CObject.h"

#include <functional>
#include <utility>

class CTreeDocument;

class CDocumentNotify : public CObject
{
public:
    using Callback = std::function<void(CTreeDocument*)>;

    // Takes the function over; the argument is left empty.
    CDocumentNotify(Callback&& callback, const void* owner) : m_Callback(std::move(callback)), m_Owner(owner)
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
