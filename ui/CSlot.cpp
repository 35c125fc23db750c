/*
 * Ties slots and signals in both directions, so that whichever end is destroyed first can remove
 * itself from the other.
 */
#include "ui/CSlot.h"

#include "ui/CSignal.h"

CSlot::~CSlot()
{
    // A copy, because each Disconnect takes the signal out of m_Signals while the loop runs.
    const QList<CSignal*> signalList = m_Signals;
    for (CSignal* signal : signalList)
        signal->Disconnect(this);
    m_Signals.clear();
}

void CSlot::Connect(CSlot* slot, ISignalHandler* handler, CSignal* signal)
{
    if (!slot || !signal)
        return;
    signal->Connect(slot);
    slot->m_Handler = handler;
    slot->m_Signals.append(signal);
}
