#pragma once
// The base of every object of a project tree. It carries what every entry has (data note, mark flag,
// parent and the parent's list that holds it, document link, listeners, interface map) and defines the
// protocol of the tree: the virtual operations through which documents, views, visitors, requests,
// the clipboard, the archive and the XML form deal with any entry without knowing its class. The base
// gives each operation a neutral answer, so a plain CTreeEntry is a complete, if empty, entry.
//
// Ownership: a document owns its root entry and every entry owns its children. The base has no child
// list; each class with children keeps its own lists and names them (GetChildList, GetChildListName).
// A child enters a list only through AdoptChild and leaves it alive only through TakeOut; a list is
// freed through FreeChildren. An entry knows its parent, its list and its document without owning them.

#include "platform/CObArray.h"
#include "platform/CObject.h"
#include "platform/CString.h"
#include "platform/WinTypes.h"
#include "ui/CInterfaceMap.h"

#include <QList>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CArchive;
class CDataNote;
class CInterface;
class CPropertySort;
class CSpider;
class CToTop;
class CTreeCtrlEx;
class CTreeDocument;
class CTreeEntryNotify;
class CTreeFormView;
class CView;
class CCmdUI;
class QMenu;
class QMimeData;
class QTreeWidgetItem;
class TiXmlElement;
class TiXmlNode;

// How AdoptChild links a child beyond its parent and list.
enum class ChildLink
{
    // Attaches the document of the parent or its nearest ancestor (with the data-note check) and calls
    // OnInserted: a new or pasted child.
    Attach,
    // Keeps the child's document links as they are: a child moved between lists, or linked later.
    Keep,
    // Takes the parent's own document link without the data-note check: a child just read from an archive.
    Loaded,
};

// Where AdoptChild puts a child: at an index (appended without one), with the add hint or without.
struct ChildPlace
{
    std::optional<int> at = std::nullopt;
    int announce = 0;
    ChildLink link = ChildLink::Attach;
};

class CTreeEntry : public CObject
{
    DECLARE_SERIAL(CTreeEntry)
public:
    CTreeEntry();
    CTreeEntry(const CTreeEntry&) = delete;
    CTreeEntry& operator=(const CTreeEntry&) = delete;
    ~CTreeEntry() override;

    void Serialize(CArchive& archive) override;

    // Interface map, keyed by the interface id as decimal text.
    virtual CInterface* GetInterface(int id);
    virtual CInterface* CreateInterface();
    virtual int RemoveInterface(const CString& name, int deleteIt);
    virtual int RemoveInterfaceObject(CInterface* object);
    virtual void GetInterfaceNames(CStringArray& names);
    virtual void ForEachInterface(const std::function<void(CInterface*, const CString&)>& function);

    virtual CString GetIconName();
    virtual CString GetCaptionText();
    virtual int BeginChange();
    virtual void CommitChange(int kind);
    // Gives an attached entry its data note, or registers the number of the note it has.
    virtual void CheckDataNote();
    virtual void CheckDataNotes();
    virtual int CancelChange();
    virtual int SetModified();
    virtual int QueryDocument(LPARAM first, LPARAM second);
    virtual void InformDocument(LPARAM first, LPARAM second);

    // Visiting and requests.
    virtual int AcceptOnRoot(CSpider* visitor);
    virtual int AcceptAlongPathOnRoot(const CString& path, CSpider* visitor);
    virtual int SendToParent(CToTop* request);
    virtual int AcceptWithProgress(CSpider* visitor);
    virtual int Accept(CSpider* visitor);
    virtual int AcceptChildren(CSpider* visitor);
    virtual int AcceptAlongPath(const CString& path, CSpider* visitor);
    virtual int AcceptToTop(CToTop* request);
    // The first step of every Accept: the visitor sees the entry, and a COSpider's filter may reject it;
    // 0 ends the visit at this entry.
    virtual int AcceptListSpider(CSpider* visitor);
    // The name under which the Accept overrides call it.
    int PreAccept(CSpider* visitor) { return AcceptListSpider(visitor); }

    // The project tree.
    virtual void InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag);
    virtual void InsertListIntoTree(CObArray* list, CTreeCtrlEx* treeControl, QTreeWidgetItem* item,
                                    int flag);
    virtual void InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand);
    virtual CTreeEntry* InsertCopyAsChild(CTreeEntry* entry);
    virtual int IsSameContent(CObject* object);
    virtual CTreeEntry* GetPreviousShownChild(CTreeEntry* child);
    virtual CObArray* GetChildList(const CString& typeName);
    virtual CString GetChildListName(CObArray* list);
    virtual QMenu* GetContextMenu();
    virtual void NotifyDocument(LPARAM first, LPARAM second);
    virtual CTreeEntry* CloneForCopy();
    virtual CTreeEntry* Clone();

    // Document link. The root document of the master chain is looked up once and kept until the
    // entry is attached again.
    virtual CTreeDocument* GetRootDocument();
    virtual void AttachDocument(CObject* object);
    virtual CTreeDocument* SetDocument(CObject* object);
    virtual CTreeDocument* GetDocument();

    virtual int GetMarked() { return m_Marked; }
    virtual void SetMarked(int marked) { m_Marked = marked; }
    virtual void OnRemoved() {}
    virtual void OnInserted() {}
    virtual int OnTreeCommand(UINT commandId);
    virtual void OnCopyCreated() {}
    virtual void ToggleMarked();
    virtual void OnDeleted();
    // Pastes a dropped data object below this entry with the drop effect; 1 when it did.
    virtual int Paste(const QMimeData* data, DWORD effect, CTreeDocument* document);
    virtual void PasteFromClipboard() {}
    virtual void CopyToClipboard() {}
    virtual void NotifyObservers(CTreeEntry* oldCopy);
    virtual void OnNewEntry() {}
    virtual void ResetFormPage() {}
    virtual void OnSelect();
    virtual int OnUpdateTreeCommand(UINT commandId, CCmdUI* commandState);
    // Brings the entry up to date before the project tree fills or refills its item with children.
    virtual void OnIdleUpdate() {}
    virtual void SetDataNoteNumberIfUnset(int number);
    virtual int HasShownChildren(int onlyShown);
    virtual void OnCountShownChildren(int onlyShown);
    virtual int GetIsNew() { return m_IsNew; }
    virtual void SetIsNew(int isNew) { m_IsNew = isNew; }
    virtual CTreeEntry* GetParent() { return m_Parent; }
    virtual CObArray* GetParentObArray() { return m_ParentObArray; }
    virtual int GetUserValue() { return m_UserValue; }
    virtual void SetUserValue(int value) { m_UserValue = value; }
    virtual int IsChildClass(CObject* object);

    // Display texts.
    virtual CString GetBezeichnung();
    virtual CString GetLongText();
    virtual CString GetHelpFileName();
    virtual int GetImageIndex();
    virtual CString GetStatusText();
    virtual COLORREF GetBackColor();
    virtual CString GetStatusTextFor();
    virtual void PrepareForDisplay(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag);
    virtual void OnChangedByView(CTreeFormView* formView);
    virtual void ResetToDefaults() {}
    virtual CString GetTypeNameCopy();

    // Archive of child lists. Each class passes as withLists whether the archive is not a copy archive;
    // with 0 nothing is read or written. Loading links every child to this entry. Each answers 1.
    // Loading takes only entries that the archive made for the list: a list or an entry read before (held
    // by another entry, or this entry or an ancestor still being read) raises badIndex; other objects are
    // dropped, those the archive made for the list freed.
    virtual int SerializeLoadSorted(CArchive& archive, CPropertySort*& holder, int withLists);
    virtual int SerializeLoadAppend(CArchive& archive, CObArray* list, int withLists);
    virtual int SerializeLoadList(CArchive& archive, CObArray*& holder, int withLists);
    virtual int SerializeLoadListChecked(CArchive& archive, CObArray*& holder, int withLists);
    // Gives back to the archive a child or a read list that this entry took and does not keep: unlinked
    // from this entry, it lives until the archive ends, so that back references read until then still
    // name a live object.
    static void DiscardLoaded(CArchive& archive, CObject* loaded);
    virtual int FillDataSource(QMimeData* dataSource);
    virtual int SerializeStoreSortedAsList(CArchive& archive, CPropertySort*& holder, int withLists);
    virtual int SerializeStoreList(CArchive& archive, CObArray* list, int withLists);
    virtual int SerializeStoreListCreate(CArchive& archive, CObArray*& holder, int withLists);
    virtual int SerializeStoreSorted(CArchive& archive, CPropertySort*& holder, int withLists);

    // Listeners. No part of the program adds one; views register with the global notifications.
    virtual int RemoveDeletionListenerAt(int index, int deleteIt);
    virtual int RemoveDeletionListener(CTreeEntryNotify* listener, int deleteIt);
    virtual void ForEachDeletionListener(const std::function<void(CTreeEntryNotify*)>& function);
    virtual int RemoveObserverAt(int index, int deleteIt);
    virtual int RemoveObserver(CTreeEntryNotify* listener, int deleteIt);
    virtual void ForEachObserver(const std::function<void(CTreeEntryNotify*)>& function);
    virtual int GetNotifyEnabled() { return m_NotifyEnabled; }
    virtual void SetNotifyEnabled(int enabled) { m_NotifyEnabled = enabled; }

    // Properties and placeholders.
    virtual CString GetPropertyValue(const CString& name);
    virtual CString ReplacePlaceholders(const CString& text);
    virtual CString ReplacePlaceholdersRtf(const CString& text, int markUnknown);
    virtual int SetPropertyValue(const CString& name, const CString& value);

    virtual int CanDelete();
    // Whether anything may be pasted or dropped below the entry; asked before the entry's own checks.
    virtual int AcceptsPaste() { return 1; }
    // Whether the project tree may leave the entry without asking its form (CTreeFormView::CanLeave); an
    // entry that answers 0 also gets a read-only form.
    virtual int IsFreeToLeave() { return 1; }
    virtual int CanAcceptDrop() { return 1; }
    virtual int CanDragDrop() { return CanDelete(); }
    virtual int IsShownInTree() { return 1; }
    virtual void SuppressModifyNotify(int suppress);
    virtual int IsModifyNotifySuppressed();

    // XML form and clipboard.
    virtual UINT GetXmlClipboardFormat() { return 0; }
    virtual int LoadFromXml(TiXmlElement* element, CTreeEntry* parent);
    virtual int CanPaste(const QMimeData* dropTarget);
    virtual int WriteXml(TiXmlNode* parentNode, const CString& elementName);

    virtual void SetDataNote(CDataNote* note);
    // Reads the data note of the entry's archive form (an archived CDataNote or null) and takes it. A note
    // that another entry of the archive holds stays that entry's alone: this entry gets none, and its
    // document gives it a note of its own when it is attached.
    void ReadDataNote(CArchive& archive);
    virtual CString GetTypeName() { return CString(); }
    // The kinds that the folders below them ask after: a document file, a project's root, a directory.
    virtual bool IsDocumentFile() const { return false; }
    virtual bool IsProject() const { return false; }
    virtual bool IsDirectory() const { return false; }
    virtual int GetEditing() { return m_Editing; }
    virtual void SetEditing(int editing) { m_Editing = editing; }
    virtual int CollectNotePath(CStringArray& path);
    virtual CRuntimeClass* GetFormClass() { return nullptr; }
    virtual void OnPrepareMove() {}

    // Copies of the entry through a memory archive: without child lists (copy mode), or with them.
    // CloneForCopy lets archive errors pass; Clone reports them and answers null.
    // The source must be of this entry's class; full also copies its child lists. 0 for a null source.
    int CopyDataFrom(CTreeEntry* source, int full);
    // Equal when both serialise to the same bytes in copy mode (own fields and data note, no child
    // lists): how an edit tells whether it changed the entry, since its snapshot has no children.
    int IsSameOwnContent(CObject* object);

    // The one way into a child list: the list of this entry takes the child, which gets this entry as its
    // parent, the list, and the links and hint the place asks for (announce sends the add hint, 2 or 3).
    // Answers the child, now owned by the list; with a null list the child is freed and null answered.
    CTreeEntry* AdoptChild(std::unique_ptr<CTreeEntry> child, CObArray* list, const ChildPlace& place = {});
    // The same for a list kept through a pointer member: the list is created on first use.
    CTreeEntry* AdoptChild(std::unique_ptr<CTreeEntry> child, CObArray** holder,
                           const ChildPlace& place = {});
    // The one way out of a child list alive: takes the entry out of the list that holds it (its parent and
    // list links stay, for the undo and the views), with the delete hint when announce is set. The caller
    // owns it; null when its list does not hold it.
    [[nodiscard]] std::unique_ptr<CTreeEntry> TakeOut(int announce = 0);

    // Hint 2 behind the previous shown sibling, or hint 3 as the first shown child.
    void AnnounceInsertion(CTreeEntry* parent);
    // Takes the entry out of its list for good (OnDeleted, removal, delete hint); does not free it.
    void Delete();
    // Takes the entry out of its list and frees it; 0 when its list does not hold it.
    int RemoveAndDelete();
    // The index in the list that holds the entry; -1 when there is none or it does not hold it.
    int Position();

    // The clipboard text: the declaration and the element "Root" holding the entry's element.
    CString ToXmlText();

    CDataNote* GetDataNote() const { return m_DataNote; }
    // The entry's own document link, without looking at its ancestors.
    CTreeDocument* GetOwnDocument() const { return m_Document; }
    int GetDataNoteId() const;
    int CountCommonAncestors(CTreeEntry* other);
    // Hint 5 for this entry to the views of its root document.
    void SendMarkHint(int activate);
    // Hint 1 to the views of the entry's own document (not an ancestor's) except the sender.
    void SendModifyHint(CView* sender);
    // Hint 1 with the form view as its origin, to the views of the root document.
    void SendModifyHintFromView(CTreeFormView* formView);
    // Tells the holders of entry pointers (lists, trees, calendars) through the entry-deleted
    // notification, once in the entry's life; the destructor does it at the latest, so that no holder
    // keeps a pointer to a freed entry.
    void AnnounceDeleted();
    // Tells the deletion listeners, at most once, that the entry and its subtree go away.
    void NotifyDeletion();
    // Calls the function for every descendant in pre-order; false skips that descendant's children.
    static void ForEachDescendant(CTreeEntry* entry, const std::function<bool(CTreeEntry*)>& function);

protected:
    CDataNote* m_DataNote = nullptr;
    int m_Marked = 0;
    int m_IsNew = 0;
    CTreeEntry* m_Parent = nullptr;
    CObArray* m_ParentObArray = nullptr;
    int m_UserValue = 0;
    int m_NotifyEnabled = 1;
    int m_Editing = 0;
    CInterfaceMap m_Interfaces;
    CTreeDocument* m_Document = nullptr;
    CTreeDocument* m_RootDocument = nullptr;
    // Made with the first listener (no part of the program adds one): a project holds many entries.
    struct Listeners
    {
        QList<CTreeEntryNotify*> deletion;
        QList<CTreeEntryNotify*> change;
    };
    std::unique_ptr<Listeners> m_Listeners;
    int m_DeletionAnnounced = 0;

    // An entry read from XML knows its parent before the parent adopts it, so that its fields can look
    // up the document and their neighbours; it is in no list until then.
    void SetParentWhileLoading(CTreeEntry* parent) { m_Parent = parent; }

private:
    // Reads the fields of an entry being loaded, parent link included.
    friend class ElementFields;

    void AdoptLoadedChildren(const std::vector<CTreeEntry*>& children, CObArray* list);

    bool m_DeletedAnnouncedToHolders = false;
};

// The document of the entry or of its nearest ancestor that has one.
CTreeDocument* FindTreeDocument(CTreeEntry* entry);

// 0 for null and for the all-ones pointer. It cannot tell a freed entry from a live one: holders learn
// of deletions through the notifications, never through this check.
int IsValidPointer(const void* pointer);
int IsInvalidPointer(const void* pointer);

// Frees every entry of a child list: the list is emptied first, so that no destructor meets a freed
// sibling in it; elements that fail the pointer check are dropped, not freed. Null is an empty list.
void FreeChildren(CObArray* list);
void FreeChildren(CObArray& list);

// Gives the item an expand button when it has no child item yet: one placeholder child (item data 0),
// and the item collapsed.
void InsertExpandPlaceholder(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* item);

// Reads one archived object of a class derived from CTreeEntry.
CArchive& operator>>(CArchive& archive, CTreeEntry*& entry);
