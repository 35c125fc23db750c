#pragma once
// An outline counter: a tree of counters, each with one number, that gives outline numbers such as
// "1.2.1". A counter owns its children; its parent and current links own nothing.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <vector>

class CStrukturzaehler : public CObject
{
public:
    CStrukturzaehler() = default;
    CStrukturzaehler(const CStrukturzaehler&) = delete;
    CStrukturzaehler& operator=(const CStrukturzaehler&) = delete;
    ~CStrukturzaehler() override;

    virtual int GetNumber() const { return m_Number; }
    virtual void SetNumber(int number) { m_Number = number; }
    virtual CStrukturzaehler* GetParent() const { return m_Parent; }
    virtual void SetParent(CStrukturzaehler* parent) { m_Parent = parent; }
    virtual CStrukturzaehler* GetCurrent() const { return m_Current; }
    virtual void SetCurrent(CStrukturzaehler* current) { m_Current = current; }

    // Adds a counter below the current one (below this one when there is none, or when the current
    // one's number lies outside 0..50) and makes it current.
    void AddLevel();
    // Removes the deepest last counter of the subtree.
    void Entfernen();
    CStrukturzaehler* LastChild() const;
    // 1 without children, else 1 + the deepest child's level.
    int Ebene() const;
    // This number and those of the whole subtree in pre-order, joined with ".".
    CString Str() const;
    void DeleteChildren();

private:
    // No counter above may keep this one as its current counter once it is gone.
    void ReleaseFromAncestors();

    int m_Number = 1;
    CStrukturzaehler* m_Parent = nullptr;
    CStrukturzaehler* m_Current = nullptr;
    std::vector<CStrukturzaehler*> m_Children;
};
