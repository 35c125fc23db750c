#pragma once
// Hint 1: an entry changed.

#include "platform/CObject.h"

class CTreeEntry;
class CTreeFormView;

class CTreeModify : public CObject
{
    DECLARE_DYNAMIC(CTreeModify)
public:
    explicit CTreeModify(CTreeEntry* entry) : m_Entry(entry) {}

    void Serialize(CArchive& /*archive*/) override {}
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }
    // The form view in which the user made the change; the other form views reload from the entry.
    virtual CTreeFormView* GetOriginView() { return m_OriginView; }
    virtual void SetOriginView(CTreeFormView* view) { m_OriginView = view; }

private:
    CTreeEntry* m_Entry = nullptr;
    CTreeFormView* m_OriginView = nullptr;
};
