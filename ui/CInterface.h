#pragma once
// The base of every object that entries and documents hand out by interface id.

#include "platform/CObject.h"
#include "platform/CString.h"

class CInterface : public CObject
{
public:
    // The signal handlers count references here; the count never ends an object's life.
    virtual int AddRef() { return 0; }
    virtual CString GetInterfaceName() { return "Interface"; }
    virtual int Reserved() { return 0; }
    virtual CInterface* QueryInterface() { return nullptr; }
    virtual int Release() { return 0; }
};

// Gives an interface class its id for this run: the static receives the counter as it stands, the
// counter moves on, and its new value is the answer.
int NextInterfaceId(int* classStatic);
