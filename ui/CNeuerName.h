#pragma once
// The data object of the "Neuer Name" dialog: the caller sets the proposed name, calls Edit and reads
// the name back when Edit answers true.

#include "platform/CObject.h"
#include "platform/CString.h"

class CNeuerName : public CObject
{
public:
    virtual CString GetName() const { return m_Name; }
    virtual void SetName(const CString& name) { m_Name = name; }

    // Shows the dialog for the object; on "Ok" the entered text becomes its name and the answer is true.
    static bool Edit(CNeuerName* object);

private:
    CString m_Name;
};
