#pragma once
// A request: passed from an entry to its parent, grandparent and so on until an ancestor answers it.

#include "platform/CString.h"
#include "tree/CIDCreator.h"

class CToTop
{
public:
    virtual ~CToTop() = default;
    virtual int GetClassId() { return 0; }
    virtual int IsActive() { return 1; }
    virtual CString GetName() { return CString(); }
    // Called by each entry before the request moves on.
    virtual void OnVisit() {}
};
