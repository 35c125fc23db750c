#pragma once
// A visitor: offered to an entry and, through the entries' own Accept, to the entries below it. It
// carries arguments and results only; the entries decide by its class id what to do.

#include "platform/CString.h"
#include "tree/CIDCreator.h"

class CTreeEntry;

class CSpider
{
public:
    virtual ~CSpider() = default;
    // 0: a bare visitor matches no entry.
    virtual int GetClassId() { return 0; }
    virtual int IsActive() { return 1; }
    virtual CString GetName() { return CString(); }
    // Called by the entry first whenever the visitor is offered to it.
    virtual void OnVisit() {}

    bool IsTargetValid(CTreeEntry* entry) const { return entry != nullptr; }
};

// Offers the visitor to the topmost entry above the given one (the entry itself when it is a root).
void SendToRoot(CSpider* visitor, CTreeEntry* entry);
