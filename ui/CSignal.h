#pragma once
// A signal holds the slots connected to it and calls their handlers on every emission.

#include "platform/CObject.h"

#include <QList>

class CSlot;
class CSignalParameter;

class CSignal : public CObject
{
public:
    CSignal() = default;
    CSignal(const CSignal&) = delete;
    CSignal& operator=(const CSignal&) = delete;
    ~CSignal() override;

    // Appends the slot unless it is connected already.
    virtual void Connect(CSlot* slot);
    // The count is read again before each call, so a handler may connect or disconnect slots.
    virtual void Emit(CSignalParameter* parameter);
    // Removes every occurrence of the slot, and the signal from the slot's list.
    virtual void Disconnect(CSlot* slot);

    const QList<CSlot*>& Slots() const { return m_Slots; }

private:
    friend class CSlot;
    QList<CSlot*> m_Slots;
};
