#pragma once
// Hint 5: mark an entry in the project tree.

#include "platform/CObject.h"

class CTreeEntry;
class CView;

class CTreeMark : public CObject
{
    DECLARE_DYNAMIC(CTreeMark)
public:
    explicit CTreeMark(CTreeEntry* entry) : m_Entry(entry) {}

    void Serialize(CArchive& /*archive*/) override {}
    // When set, the project tree also activates the entry's form after selecting it.
    virtual int GetActivate() { return m_Activate; }
    virtual void SetActivate(int activate) { m_Activate = activate; }
    virtual int GetExpand() { return m_Expand; }
    virtual void SetExpand(int expand) { m_Expand = expand; }
    virtual CTreeEntry* GetEntry() { return m_Entry; }
    virtual void SetEntry(CTreeEntry* entry) { m_Entry = entry; }
    // Null: every project tree reacts; otherwise only this view.
    virtual CView* GetTargetView() { return m_TargetView; }
    virtual void SetTargetView(CView* view) { m_TargetView = view; }

private:
    int m_Activate = 0;
    int m_Expand = 0;
    CTreeEntry* m_Entry = nullptr;
    CView* m_TargetView = nullptr;
};
