#pragma once
// Hint 4: an entry removed; it is still alive during the update.

#include "platform/CObject.h"

class CTreeEntry;

class CTreeDelete : public CObject
{
    DECLARE_DYNAMIC(CTreeDelete)
public:
    explicit CTreeDelete(CTreeEntry* entry) : m_Entry(entry) {}

    void Serialize(CArchive& /*archive*/) override {}
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }

private:
    CTreeEntry* m_Entry = nullptr;
};
