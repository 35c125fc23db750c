/*
 * Carries the parent, the sibling in front and the new entry of one insertion, with two flags, to
 * the code that updates the shown tree. The entries are plain pointers that this class does not
 * free, so they must outlive the use of the hint.
 */
#pragma once
// Hint 2: an entry inserted behind a shown sibling.

#include "platform/CObject.h"

class CTreeEntry;

class CTreeAddBehind : public CObject
{
    DECLARE_DYNAMIC(CTreeAddBehind)
public:
    CTreeAddBehind(CTreeEntry* parent, CTreeEntry* predecessor, CTreeEntry* newEntry)
        : m_Predecessor(predecessor), m_Parent(parent), m_NewEntry(newEntry)
    {
    }

    // Nothing is written or read: the addresses have a meaning just while the program runs.
    void Serialize(CArchive& /*archive*/) override {}
    // When set, the tree shows the new entry collapsed and selected.
    virtual int GetSelect() { return m_Select; }
    virtual void SetSelect(int select) { m_Select = select; }
    virtual int GetSecondFlag() { return m_SecondFlag; }
    virtual void SetSecondFlag(int flag) { m_SecondFlag = flag; }
    virtual CTreeEntry* GetPredecessor() { return m_Predecessor; }
    virtual void SetPredecessor(CTreeEntry* entry) { m_Predecessor = entry; }
    virtual CTreeEntry* GetParent() { return m_Parent; }
    virtual void SetParent(CTreeEntry* entry) { m_Parent = entry; }
    virtual CTreeEntry* GetNewEntry() { return m_NewEntry; }
    virtual void SetNewEntry(CTreeEntry* entry) { m_NewEntry = entry; }

private:
    // Starts at 1, so without a call of SetSelect the new entry is shown collapsed and selected.
    int m_Select = 1;
    int m_SecondFlag = 1;
    CTreeEntry* m_Predecessor = nullptr;
    CTreeEntry* m_Parent = nullptr;
    CTreeEntry* m_NewEntry = nullptr;
};
