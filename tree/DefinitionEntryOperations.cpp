/*
 * Deletes definition entries and gives them their tree item. Both deletions check that the owner
 * list really holds the entry, then run one shared sequence: notify, send the view hint, mark the
 * documents modified, take the entry out, free it. That order matters, because listeners and views
 * are still handed a living entry. The variants differ in the question asked beforehand and in the
 * document that carries the hint.
 */
#include "tree/DefinitionEntryOperations.h"

#include "platform/CObArray.h"
#include "platform/MessageBox.h"
#include "text/ResourceText.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/EntryItemPicture.h"

#include <QTreeWidgetItem>

namespace {

constexpr UINT kCannotDelete = 19049;
constexpr UINT kReallyDelete = 19050;

// The entry's place in its owner list; -1 when the list is missing or does not hold it.
int PlaceInOwnerList(CTreeEntry* entry)
{
    CObArray* list = entry->GetParentObArray();
    if (!list)
        return -1;
    for (int index = 0; index < list->GetSize(); ++index) {
        if (list->GetAt(index) == entry)
            return index;
    }
    return -1;
}

void SetModified(CTreeDocument* document, CTreeDocument* rootDocument)
{
    // The entry's document and its root document can be one and the same; the comparison keeps
    // that one from being marked twice.
    if (document)
        document->SetModifiedFlag(TRUE);
    if (rootDocument && rootDocument != document)
        rootDocument->SetModifiedFlag(TRUE);
}

// The common end of both deletions: the hint goes to the views while the entry still exists.
void TakeOutAndFree(CTreeEntry* entry, CTreeDocument* hintDocument)
{
    // Both documents are looked up while the entry still stands in its list, and are kept for use
    // after OnDeleted.
    CTreeDocument* document = FindTreeDocument(entry);
    CTreeDocument* rootDocument = entry->GetRootDocument();
    entry->OnDeleted();
    if (hintDocument)
        hintDocument->UpdateDelete(entry, nullptr);
    SetModified(document, rootDocument);
    // Taken out after OnDeleted, whose listeners may have changed the list.
    std::unique_ptr<CTreeEntry> owned = entry->TakeOut();
    // The entry lives until owned leaves scope at the closing brace, so the current-entry pointer
    // is cleared before it could dangle.
    if (GetCurrentTreeEntry() == entry)
        SetCurrentTreeEntry(nullptr);
}

} // namespace

void RemoveDefinitionEntry(CTreeEntry* entry)
{
    if (!entry)
        return;
    if (!entry->CanDelete()) {
        AfxMessageBox(LoadResString(kCannotDelete), MB_OK);
        return;
    }
    if (!entry->GetParentObArray() || !entry->CanDelete())
        return;
    if (AfxMessageBox(LoadResString(kReallyDelete), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Looked up after the answer, so an entry that its list no longer holds by then is not taken
    // out.
    if (PlaceInOwnerList(entry) < 0)
        return;
    TakeOutAndFree(entry, entry->GetRootDocument());
}

bool DeleteDefinitionEntrySelf(CTreeEntry* entry)
{
    if (!entry)
        return false;
    CTreeDocument* document = FindTreeDocument(entry);
    if (PlaceInOwnerList(entry) < 0 || !document)
        return false;
    TakeOutAndFree(entry, document);
    return true;
}

void InsertDefinitionEntryIntoTree(CTreeEntry* entry, CTreeCtrlEx* treeControl, QTreeWidgetItem* parentItem,
                                   int withChildren)
{
    if (!entry || !treeControl)
        return;
    entry->PrepareForDisplay(treeControl, parentItem, withChildren);
    QTreeWidgetItem* item = InsertCaptionedEntryItem(entry, treeControl, parentItem);
    // Without the children flag a dummy child stands in for the real ones, which are not inserted
    // here.
    if (withChildren)
        entry->InsertChildrenIntoTree(treeControl, item, withChildren);
    else if (entry->HasShownChildren(1))
        treeControl->AddDummy(item);
}
