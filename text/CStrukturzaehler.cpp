/*
 * Builds, trims and prints a tree of numbered counters. AddLevel hangs a new counter below the
 * current one and makes it current, so repeated calls on one root go deeper; Entfernen takes the
 * last leaf off again. The current links own nothing, so a counter that is destroyed takes itself
 * out of the links above it.
 */
#include "text/CStrukturzaehler.h"

#include <algorithm>

CStrukturzaehler::~CStrukturzaehler()
{
    // The children go first: links above that name a descendant move up to this counter, and the
    // second call then moves them on.
    DeleteChildren();
    ReleaseFromAncestors();
}

void CStrukturzaehler::ReleaseFromAncestors()
{
    for (CStrukturzaehler* ancestor = m_Parent; ancestor != nullptr; ancestor = ancestor->m_Parent) {
        if (ancestor->m_Current != this)
            continue;
        // The direct parent is left without a current counter; one further up falls back to this
        // counter's parent.
        ancestor->m_Current = ancestor == m_Parent ? nullptr : m_Parent;
    }
}

void CStrukturzaehler::AddLevel()
{
    CStrukturzaehler* insertionPoint = m_Current != nullptr ? m_Current : this;
    if (insertionPoint->m_Number < 0 || insertionPoint->m_Number > 50)
        insertionPoint = this;
    auto* added = new CStrukturzaehler;
    added->m_Parent = insertionPoint;
    insertionPoint->m_Children.push_back(added);
    m_Current = added;
}

void CStrukturzaehler::Entfernen()
{
    if (m_Children.empty())
        return;
    CStrukturzaehler* parent = this;
    while (!parent->m_Children.back()->m_Children.empty())
        parent = parent->m_Children.back();
    CStrukturzaehler* removed = parent->m_Children.back();
    // Has to leave the list here, as the destructor does not touch the parent's list of children.
    parent->m_Children.pop_back();
    delete removed;
    parent->m_Current = parent->LastChild();
}

CStrukturzaehler* CStrukturzaehler::LastChild() const
{
    return m_Children.empty() ? nullptr : m_Children.back();
}

int CStrukturzaehler::Ebene() const
{
    int deepest = 0;
    for (const CStrukturzaehler* child : m_Children)
        deepest = std::max(deepest, child->Ebene());
    return 1 + deepest;
}

CString CStrukturzaehler::Str() const
{
    CString text = QString::number(m_Number);
    // Siblings are joined by the same dot as levels: a root 1 with the children 2 and 3 gives
    // "1.2.3".
    for (const CStrukturzaehler* child : m_Children)
        text += "." + child->Str();
    return text;
}

void CStrukturzaehler::DeleteChildren()
{
    std::vector<CStrukturzaehler*> children;
    children.swap(m_Children);
    for (CStrukturzaehler* child : children)
        delete child;
    m_Current = nullptr;
}
