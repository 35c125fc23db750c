#pragma once
// A pending insertion of a new child: a command creates the child with the guard, fills it, and the
// end of the guard inserts and announces it, or deletes it when it was cancelled. A guard left by an
// exception deletes its half-filled child, unless the command finished it before.

#include "platform/WinTypes.h"

#include <memory>

class CObArray;
class CTreeEntry;

class NewChildGuard
{
public:
    // Takes over the new entry; attaches it to the parent's document (setting the document's modified
    // flag) and resets its form page.
    NewChildGuard(std::unique_ptr<CTreeEntry> newEntry, CTreeEntry* parent, CObArray** listHolder,
                  int append);
    NewChildGuard(const NewChildGuard&) = delete;
    NewChildGuard& operator=(const NewChildGuard&) = delete;
    ~NewChildGuard();

    // A guard whose new entry is made by the class's constructor.
    template <class Entry> static NewChildGuard Create(CTreeEntry* parent, CObArray** listHolder, int append)
    {
        return NewChildGuard(std::make_unique<Entry>(), parent, listHolder, append);
    }

    // Inserts (or, when cancelled, deletes) now; the end of the scope then does nothing more.
    void Finish();

    CTreeEntry* GetNewEntry() const { return m_NewEntry; }
    CTreeEntry* GetParent() const { return m_Parent; }
    CObArray** GetListHolder() const { return m_ListHolder; }
    int GetAppend() const { return m_Append; }
    void SetAppend(int append) { m_Append = append; }
    int GetMark() const { return m_Mark; }
    void SetMark(int mark) { m_Mark = mark; }
    int GetDone() const { return m_Done; }
    int GetCancelled() const { return m_Cancelled; }
    void SetCancelled(int cancelled) { m_Cancelled = cancelled; }
    int GetAnnounce() const { return m_Announce; }
    void SetAnnounce(int announce) { m_Announce = announce; }
    int GetIndex() const { return m_Index; }
    void SetIndex(int index) { m_Index = index; }

private:
    // Owned until the parent's list adopts it; the entry itself stays known after that.
    std::unique_ptr<CTreeEntry> m_Owned;
    CTreeEntry* m_NewEntry = nullptr;
    CTreeEntry* m_Parent = nullptr;
    CObArray** m_ListHolder = nullptr;
    int m_Append = 1;
    int m_Mark = 0;
    int m_Done = 0;
    int m_Cancelled = 0;
    int m_Announce = 1;
    int m_Index = 0;
    int m_ExceptionsAtStart = 0;
};
