#pragma once
// The scope of an edit of an entry: it takes a snapshot of the entry, opens the change and, when it
// is left (also by an exception), announces the change, or cancels it when the entry did not change.

class CTreeEntry;

class CEditEntryScope
{
public:
    // Snapshot (CloneForCopy), BeginChange and SetEditing (1); nothing for a null entry.
    explicit CEditEntryScope(CTreeEntry* entry);
    CEditEntryScope(const CEditEntryScope&) = delete;
    CEditEntryScope& operator=(const CEditEntryScope&) = delete;
    ~CEditEntryScope();

    // Announces or cancels now; the end of the scope then does nothing more.
    void End();

    CTreeEntry* GetEntry() const { return m_Entry; }
    CTreeEntry* GetSnapshot() const { return m_Snapshot; }

private:
    CTreeEntry* m_Entry = nullptr;
    CTreeEntry* m_Snapshot = nullptr;
};
