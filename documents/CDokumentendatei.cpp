// The record of a document file, its child lists and the protocol answers that concern only them.

#include "documents/CDokumentendatei.h"

#include "documents/DocumentFillScope.h"
#include "documents/DocumentRequests.h"
#include "documents/EntryLists.h"
#include "documents/EntryTreeItem.h"
#include "documents/WiedervorlageLink.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "tree/CSpider.h"
#include "tree/CTreeDocument.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeRequests.h"

IMPLEMENT_SERIAL(CDokumentendatei, CTreeEntry, 1)

CDokumentendatei::CDokumentendatei()
{
    SetDateInvalid(m_Datum);
    SetDateInvalid(m_Eingangsdatum);
    SetDateInvalid(m_Verfallsdatum);
    SetDateInvalid(m_Scandatum);
}

// While m_Rare is missing, the answer is one of two shared constants picked by the text's bit.
// UberpruftVon is 2, so with m_EmptyRareTexts at 4 the shift gives 1 and the empty, non-null text
// comes back.
const CString& CDokumentendatei::RareTextOf(RareText which) const
{
    if (m_Rare)
        return m_Rare->texts[which];
    static const CString null;
    static const CString empty(QString(0, Qt::Uninitialized));
    return (m_EmptyRareTexts >> which) & 1 ? empty : null;
}

// A non-empty value creates the rare fields; from then on every value goes there and the bits no
// longer count. Before that, setting Kommentar (1) to an empty text turns bit value 2 on, and a
// null text turns it off.
void CDokumentendatei::SetRareText(RareText which, const CString& value)
{
    if (m_Rare || !value.IsEmpty()) {
        Rare().texts[which] = value;
        return;
    }
    const auto bit = static_cast<unsigned char>(1u << which);
    if (value.q().isNull())
        m_EmptyRareTexts &= static_cast<unsigned char>(~bit);
    else
        m_EmptyRareTexts |= bit;
}

CDokumentendatei::RareFields& CDokumentendatei::Rare()
{
    if (!m_Rare) {
        auto rare = std::make_unique<RareFields>();
        // Filled before m_Rare is assigned: RareTextOf reads from m_Rare as soon as it exists, and
        // the empty-or-null state kept in the bits would be lost.
        for (int which = 0; which < RareTextCount; ++which)
            rare->texts[which] = RareTextOf(static_cast<RareText>(which));
        m_Rare = std::move(rare);
    }
    return *m_Rare;
}

CDokumentendatei::~CDokumentendatei()
{
    // Comes first, so that no queued check still points at a document being torn down.
    DropPendingChecks();
    DeleteWiedervorlagen();
    DeleteFollowOnPages();
}

void CDokumentendatei::DeleteWiedervorlagen()
{
    FreeChildren(m_Wiedervorlagen);
}

bool CDokumentendatei::HasWiedervorlagen()
{
    return !m_Wiedervorlagen.IsEmpty();
}

void CDokumentendatei::DeleteFollowOnPages()
{
    FreeChildren(m_FollowOnPages);
}

bool CDokumentendatei::HasFollowOnPages()
{
    return !m_FollowOnPages.IsEmpty();
}

// Takes ownership of the page. An adopted page also gets this entry's document, which it hands on
// to its own children.
void CDokumentendatei::AppendFollowOnPage(CDokumentendatei* page)
{
    if (CTreeEntry* adopted =
            AdoptChild(std::unique_ptr<CTreeEntry>(page), &m_FollowOnPages, {.link = ChildLink::Keep}))
        adopted->AttachDocument(m_Document);
}

// The folder is asked for up the tree on every call, so the path follows the entry when it moves
// to another folder.
CString CDokumentendatei::GetFullPath()
{
    CttPfadstring request;
    AcceptToTop(&request);
    return BuildFilename(request.GetResult(), m_Dateiname);
}

bool CDokumentendatei::IsFilePresent()
{
    // An entry of the exact name is what the lookup finds first; the others cost the whole lookup.
    if (const auto look = DocumentFillScope::LookAt(this, m_Dateiname); look && look->entry)
        return true;
    return FileExists(GetFullPath());
}

void CDokumentendatei::InsertChildrenIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* item, int flag)
{
    InsertListIntoTree(&m_Wiedervorlagen, treeControl, item, flag);
    InsertListIntoTree(&m_FollowOnPages, treeControl, item, flag);
}

void CDokumentendatei::InsertIntoTree(CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem, int expand)
{
    InsertEntryItem(this, treeControl, parentItem, expand);
}

// The child stays with the caller; the returned entry is a new one filled from it. Null comes back
// for another class or when the factory makes nothing.
CTreeEntry* CDokumentendatei::AddChild(CTreeEntry* child)
{
    if (!IsWiedervorlage(child))
        return nullptr;
    CTreeEntry* entry = NewWiedervorlage();
    if (!entry)
        return nullptr;
    CObArray* list = &m_Wiedervorlagen;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(entry), this, &list, 0);
    guard.SetIndex(0);
    guard.SetAnnounce(1);
    // Copied before Finish, so that the entry has its data once the guard completes the insertion.
    entry->CopyDataFrom(child, 1);
    guard.Finish();
    return entry;
}

// Both lists count as one sequence, resubmissions first. With a shown resubmission A, a hidden B
// and a page C, the answer for C is A and for A null. A child in neither list gets the last shown
// entry.
CTreeEntry* CDokumentendatei::GetPreviousShownChild(CTreeEntry* child)
{
    CTreeEntry* previous = nullptr;
    for (CObArray* list : {&m_Wiedervorlagen, &m_FollowOnPages}) {
        for (CObject* object : *list) {
            if (object == child)
                return previous;
            CTreeEntry* entry = ValidEntry(object);
            if (entry && entry->IsShownInTree())
                previous = entry;
        }
    }
    return previous;
}

CObArray* CDokumentendatei::GetChildList(const CString& typeName)
{
    if (typeName == "Wiedervorlage")
        return &m_Wiedervorlagen;
    if (typeName == "Dokumentendatei")
        return &m_FollowOnPages;
    return nullptr;
}

// The reverse of GetChildList; a null or foreign list gives an empty name.
CString CDokumentendatei::GetChildListName(CObArray* list)
{
    if (list && list == &m_Wiedervorlagen)
        return "Wiedervorlage";
    if (list && list == &m_FollowOnPages)
        return "Dokumentendatei";
    return CString();
}

// The children are told as well, so the whole subtree refers to the same document.
void CDokumentendatei::AttachDocument(CObject* object)
{
    CTreeEntry::AttachDocument(object);
    for (CObArray* list : {&m_Wiedervorlagen, &m_FollowOnPages}) {
        for (CObject* child : *list) {
            if (CTreeEntry* entry = ValidEntry(child))
                entry->AttachDocument(object);
        }
    }
}

// Matches AddChild: a document file gets 0 although it has a list here, since pages come in
// through AppendFollowOnPage.
int CDokumentendatei::IsChildClass(CObject* object)
{
    return IsWiedervorlage(object) ? 1 : 0;
}

// Drops the children and the data note; the record's own texts, dates and flags stay.
void CDokumentendatei::ResetToDefaults()
{
    DeleteWiedervorlagen();
    DeleteFollowOnPages();
    SetDataNote(nullptr);
}

// An entry that may not be deleted cannot be dragged either; otherwise the entries above decide
// through the request.
int CDokumentendatei::CanDragDrop()
{
    if (!CanDelete())
        return 0;
    CttDragDropAllowed request;
    AcceptToTop(&request);
    return request.GetAllowed();
}

int CDokumentendatei::AcceptChildren(CSpider* visitor)
{
    for (CObArray* list : {&m_Wiedervorlagen, &m_FollowOnPages}) {
        // The size is read anew at each step, so the index stays in range when a visitor shortens
        // the list.
        for (int index = 0; index < list->GetSize(); ++index) {
            if (CTreeEntry* child = ValidEntry(list->GetAt(index)))
                child->Accept(visitor);
        }
    }
    return CTreeEntry::AcceptChildren(visitor);
}
