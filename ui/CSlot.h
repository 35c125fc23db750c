#pragma once
// A slot belongs to a receiver and delivers every emission of its signals to the receiver's handler.

#include "platform/CObject.h"

#include <QList>

class CSignal;
class ISignalHandler;

class CSlot : public CObject
{
public:
    CSlot() = default;
    CSlot(const CSlot&) = delete;
    CSlot& operator=(const CSlot&) = delete;
    ~CSlot() override;

    // Connects the slot to the signal and keeps the handler; the signal is appended to the slot's
    // list without a check for duplicates.
    static void Connect(CSlot* slot, ISignalHandler* handler, CSignal* signal);
    virtual ISignalHandler* GetHandler() { return m_Handler; }

    const QList<CSignal*>& Signals() const { return m_Signals; }

private:
    friend class CSignal;
    QList<CSignal*> m_Signals;
    ISignalHandler* m_Handler = nullptr;
};
