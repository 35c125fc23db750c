#pragma once
// The document base of every project: it stands between a tree of entries and the views that show it.
// Entries never talk to views: they find their document, and the document turns each change into a
// tree-change hint for all its views. The base holds no entries; a project document owns the root
// and overrides the root hooks (GetRootEntry, Accept, AcceptAlongPath, SetRootEntry, ReplaceRootEntry,
// InsertIntoTree).

#include "platform/CString.h"
#include "tree/CDocument.h"
#include "ui/CInterfaceMap.h"

#include <QList>
#include <QMap>

#include <functional>
#include <mutex>

class CDocumentNotify;
class CInterface;
class CObArray;
class CSpider;
class CTreeEntry;
class CTreeCtrlEx;

class CTreeDocument : public CDocument
{
    DECLARE_DYNAMIC(CTreeDocument)
public:
    CTreeDocument();
    ~CTreeDocument() override;

    BOOL IsModified() override;
    // Stores the flag and calls every observer, also when the flag did not change.
    void SetModifiedFlag(BOOL modified = TRUE) override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(const CString& path) override;
    void OnCloseDocument() override;
    BOOL CanCloseFrame(QWidget* frame) override;
    BOOL SaveModified() override;

    virtual CInterface* GetInterface(int id);
    virtual int RemoveInterface(const CString& key, int deleteIt);
    virtual int RemoveInterfaceObject(CInterface* object);
    virtual void GetInterfaceNames(CStringArray* names);
    virtual void ForEachInterface(const std::function<void(const CString&, CInterface*)>& function);
    virtual int RemoveObserverAt(int index, int deleteIt);
    virtual int RemoveObserver(CDocumentNotify* observer, int deleteIt);
    virtual void ForEachObserver(const std::function<void(CDocumentNotify*)>& function);
    virtual CObArray* GetChildList(const CString& listName);
    virtual void RequestRefresh();
    virtual void OnBeginChange(CTreeEntry* entry);
    virtual int OnEntryModified(CTreeEntry* entry);
    virtual int OnEntryChangeCancelled(CTreeEntry* entry);
    virtual int IsDragDropAllowed();
    virtual int CountElements();
    virtual void OnRemoveEntry(CTreeEntry* entry, CObArray* ownerList, int count);
    virtual void OnEntryEvent(CTreeEntry* entry, LPARAM first, LPARAM second);
    virtual void OnCommitChange(CTreeEntry* entry, int kind);
    virtual void OnSaveAll(CTreeEntry* entry);
    virtual int GetDataNoteCounter() { return m_DataNoteCounter; }
    virtual void SetDataNoteCounter(int counter) { m_DataNoteCounter = counter; }
    virtual int GetDocumentNumber() { return m_DocumentNumber; }
    virtual void SetDocumentNumber(int number) { m_DocumentNumber = number; }
    virtual CTreeDocument* GetMasterDocument() { return m_MasterDocument; }
    virtual void SetMasterDocument(CTreeDocument* master) { m_MasterDocument = master; }
    virtual int IsModifyNotifySuppressed() { return m_ModifyNotifySuppressed; }
    virtual void SetModifyNotifySuppressed(int suppressed) { m_ModifyNotifySuppressed = suppressed; }
    // Numbers handed out later stay above every number seen.
    virtual void CheckID(int number);
    virtual int NextDataNoteNumber();
    virtual void SetRootEntry(CTreeEntry* entry);
    virtual void InsertIntoTree(CTreeCtrlEx* treeControl);
    // The project tree's way to have the root inserted into it at the top level: InsertIntoTree, which
    // a project document overrides (nothing in the base).
    virtual void InsertRootIntoTree(CTreeCtrlEx* treeControl) { InsertIntoTree(treeControl); }
    virtual int QueryEntry(CTreeEntry* entry, LPARAM first, LPARAM second);
    virtual void InformEntry(CTreeEntry* entry, LPARAM first, LPARAM second);
    virtual void AcceptAlongPath(const CString& path, CSpider* visitor);
    virtual int GetRefreshPending() { return m_RefreshPending; }
    virtual void SetRefreshPending(int pending) { m_RefreshPending = pending; }
    virtual void Accept(CSpider* visitor);
    virtual CTreeEntry* GetRootEntry();
    virtual CTreeEntry* ReplaceRootEntry(CTreeEntry* entry);
    virtual void SendAddBehindHint(CTreeEntry* parent, CTreeEntry* predecessor, CTreeEntry* newEntry,
                                   int select, CView* sender);
    virtual void SendAddChildHint(CTreeEntry* parent, CTreeEntry* newChild, int select, CView* sender);
    virtual void UpdateDelete(CTreeEntry* entry, CView* sender);
    virtual void SendMarkHint(CTreeEntry* entry, int activate, CView* targetView, CView* sender);
    virtual void SendModifyHint(CTreeEntry* entry, CView* sender);

    // The object stored before under the key is replaced, not deleted.
    void SetInterface(const CString& key, CInterface* object);
    // The document does not own its observers.
    void AddNotify(CDocumentNotify* observer);
    int IsClosing() const { return m_Closing; }
    void AttachRootEntry();

private:
    int m_DataNoteCounter = 0;
    int m_DocumentNumber = 0;
    CTreeDocument* m_MasterDocument = nullptr;
    int m_ModifyNotifySuppressed = 0;
    int m_RefreshPending = 0;
    CInterfaceMap m_Interfaces;
    QList<CDocumentNotify*> m_Observers;
    int m_Closing = 0;
    std::mutex m_ClosingMutex;
};

// Follows the master links to the top document: the walk stops at a document without a master, at one
// whose master is itself, and at a document met before (a cycle of masters).
CTreeDocument* FindRootDocument(CTreeDocument* document);
// Hint 14 to all views, so that every form view stores its pending edits; 0 when a view refused.
int RefreshAllViews(CTreeDocument* document);
// The entry whose combined id (document number and data-note number) equals that of the number.
CTreeEntry* FindEntryByDataNoteId(CTreeDocument* document, int number);
// The document number shifted left by 20 bits plus the data-note number; 0 without a document.
int MakeEntryKey(CTreeDocument* document, int number);
