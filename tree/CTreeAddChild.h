/*
 * Carries a parent and its new child, with two flags, to the code that updates the shown tree. No
 * predecessor is held because the place is fixed: in front of the other shown children. Neither
 * pointer is freed here.
 */
#pragma once
// Hint 3: an entry inserted as the first shown child of its parent.

#include "platform/CObject.h"

class CTreeEntry;

class CTreeAddChild : public CObject
{
    DECLARE_DYNAMIC(CTreeAddChild)
public:
    CTreeAddChild(CTreeEntry* parent, CTreeEntry* newChild) : m_Parent(parent), m_NewChild(newChild) {}

    void Serialize(CArchive& /*archive*/) override {}
    virtual int GetSelect() { return m_Select; }
    virtual void SetSelect(int select) { m_Select = select; }
    virtual int GetSecondFlag() { return m_SecondFlag; }
    virtual void SetSecondFlag(int flag) { m_SecondFlag = flag; }
    virtual CTreeEntry* GetParent() { return m_Parent; }
    virtual void SetParent(CTreeEntry* entry) { m_Parent = entry; }
    virtual CTreeEntry* GetNewChild() { return m_NewChild; }
    virtual void SetNewChild(CTreeEntry* entry) { m_NewChild = entry; }

private:
    // Starts at 0, where CTreeAddBehind starts at 1.
    int m_Select = 0;
    int m_SecondFlag = 0;
    CTreeEntry* m_Parent = nullptr;
    CTreeEntry* m_NewChild = nullptr;
};
