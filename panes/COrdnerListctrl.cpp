/*
 * Lists tree entries as rows and turns the chosen row into an action on the project tree. AddEntry
 * ties an entry to its row, and GetSelectedEntry and GetSelectedFolder read it back for the two
 * menu commands. The double click goes by the current item instead and marks the entry through the
 * active document's first view.
 */
#include "panes/COrdnerListctrl.h"

#include "folders/COrdner.h"
#include "panes/MoveDocumentToFolder.h"
#include "text/ResourceText.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeMark.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CApplicationImageList.h"

#include <QContextMenuEvent>
#include <QMenu>

COrdnerListctrl::COrdnerListctrl(QWidget* parent) : CTreeEntryListctrl(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetupColumn();
}

void COrdnerListctrl::SetupColumn()
{
    // An existing column only gets a new header text, so the rows survive a change of texts.
    if (GetColumnCount() > 0) {
        headerItem()->setText(0, LoadResString(11064).q());
        return;
    }
    DeleteAllItems();
    InsertColumn(0, LoadResString(11064), LVCFMT_LEFT, 640);
    const BYTE sortTypes[] = {LIST_SORT_TEXT_NOCASE};
    SetColumnSortTypes(sortTypes, 1);
    EnableSort(1);
}

int COrdnerListctrl::AddEntry(const CString& itemText, CTreeEntry* entry)
{
    const int row = InsertItem(GetItemCount(), itemText);
    if (entry) {
        SetRowEntry(row, entry);
        if (CApplicationImageList* images = GetApplicationImageList())
            Row(row)->setIcon(0, images->GetIcon(entry->GetImageIndex()));
    }
    return row;
}

CTreeEntry* COrdnerListctrl::GetSelectedEntry() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsRowSelected(row))
            return GetEntryAt(row);
    }
    return nullptr;
}

COrdner* COrdnerListctrl::GetSelectedFolder() const
{
    if (!GetActiveTreeDocument())
        return nullptr;
    // dynamic_cast turns a null pointer into null, so a missing selection needs no test of its
    // own.
    return dynamic_cast<COrdner*>(GetSelectedEntry());
}

void COrdnerListctrl::OnGoTo()
{
    if (COrdner* folder = GetSelectedFolder())
        folder->SendMarkHint(0);
}

void COrdnerListctrl::OnMoveMarkedHere()
{
    MoveMarkedDocumentsToFolder(GetSelectedFolder());
}

void COrdnerListctrl::SelectInProjectTree(int row)
{
    CTreeEntry* entry = GetEntryAt(row);
    CTreeDocument* document = GetActiveTreeDocument();
    // The row does not own its entry, so the pointer is tested before GetRootDocument is called on
    // it. An entry of a project other than the active one is left alone.
    if (!IsValidPointer(entry) || !document || entry->GetRootDocument() != document)
        return;
    CTreeMark mark(entry);
    // The mark lives on the stack and is valid for the views only while UpdateAllViews runs.
    mark.SetTargetView(document->GetFirstView());
    document->UpdateAllViews(nullptr, HINT_MARK, &mark);
}

void COrdnerListctrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    CTreeEntryListctrl::mouseDoubleClickEvent(event);
    const QTreeWidgetItem* item = currentItem();
    if (item)
        SelectInProjectTree(RowOf(item));
}

void COrdnerListctrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    QAction* goTo = menu.addAction(LoadResString(ID_GOTO).q());
    QAction* move = menu.addAction(LoadResString(ID_MOVE_MARKED_HERE).q());
    // A dismissed menu gives null, which equals neither action.
    QAction* chosen = menu.exec(event->globalPos());
    if (chosen == goTo)
        OnGoTo();
    else if (chosen == move)
        OnMoveMarkedHere();
}
