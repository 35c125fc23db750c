#include "ui/CSignal.h"

#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"

CSignal::~CSignal()
{
    for (CSlot* slot : m_Slots) {
        for (qsizetype index = slot->m_Signals.size() - 1; index >= 0; --index) {
            if (slot->m_Signals[index] == this)
                slot->m_Signals.removeAt(index);
        }
    }
    m_Slots.clear();
}

void CSignal::Connect(CSlot* slot)
{
    if (!slot || m_Slots.contains(slot))
        return;
    m_Slots.append(slot);
}

void CSignal::Emit(CSignalParameter* parameter)
{
    for (qsizetype index = 0; index < m_Slots.size(); ++index) {
        CSlot* slot = m_Slots[index];
        if (ISignalHandler* handler = slot->GetHandler())
            handler->OnSignal(slot, parameter);
    }
}

void CSignal::Disconnect(CSlot* slot)
{
    for (qsizetype index = m_Slots.size() - 1; index >= 0; --index) {
        if (m_Slots[index] == slot)
            m_Slots.removeAt(index);
    }
    // The slot forgets the signal too: the signal no longer tells it of its end, so a slot that kept it
    // would disconnect from a destroyed signal when it goes itself.
    if (slot)
        slot->m_Signals.removeAll(this);
}
