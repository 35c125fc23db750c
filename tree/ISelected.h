#pragma once
// An entry that wants to hear when the project tree selects it registers an object of this interface in
// its interface map under InterfaceId(); the tree then calls OnSelected after the entry's OnSelect.

#include "platform/CString.h"
#include "ui/CInterface.h"

class CTreeEntry;

class ISelected : public CInterface
{
public:
    CString GetInterfaceName() override { return "Selected"; }

    // The entry that offers this interface was selected in the project tree.
    virtual void OnSelected(CTreeEntry* entry) = 0;

    // The interface id, taken once at start-up; the map key is its decimal text.
    static int InterfaceId();
    static CString InterfaceKey();
};

// The selection interface of the entry itself; null for null or an entry without one.
ISelected* GetSelectedInterface(CTreeEntry* entry);
