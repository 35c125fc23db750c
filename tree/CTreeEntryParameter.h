#pragma once
// The signal parameter that carries a tree entry (not owned).

#include "ui/CSignalParameter.h"

class CTreeEntry;

class CTreeEntryParameter : public CSignalParameter
{
public:
    explicit CTreeEntryParameter(CTreeEntry* entry = nullptr) : m_Entry(entry) {}

    virtual CTreeEntry* GetTreeEntry() { return m_Entry; }
    virtual void SetTreeEntry(CTreeEntry* entry) { m_Entry = entry; }

private:
    CTreeEntry* m_Entry = nullptr;
};
