/*
 * Colours the calendar rows and turns selection, double click and context menu into actions on the
 * row's entry. The handlers find their row through GetSelectedRow, which relies on single
 * selection, and a row without an entry has no effect in the tree. Selecting sends a request to
 * the entry itself, whereas going to it passes through the active project document.
 */
#include "panes/CTerminListctrl.h"

#include "files/DateText.h"
#include "platform/CException.h"
#include "resources/StringTable.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeRequests.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/LastDateField.h"
#include "ui/MenuResource.h"
#include "ui/PopupMenuResource.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMouseEvent>

CTerminListctrl::CTerminListctrl(QWidget* parent) : CTreeEntryListctrl(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnSelectionChanged(); });
}

COLORREF CTerminListctrl::GetRowBackColor(int row, UINT_PTR /*itemData*/)
{
    // Tested first, so a week row keeps its colour whatever weekday stands above it.
    if (GetItemText(row, 1).Left(2) == "KW")
        return RGB(255, 255, 196);
    CString weekday;
    // A row with an empty first column takes the weekday of the nearest row above that has one: if
    // row 5 has a weekday and rows 6 and 7 have none, row 7 reads it from row 5.
    for (int above = row; above >= 0; --above) {
        weekday = GetItemText(above, 0);
        if (!weekday.IsEmpty())
            break;
    }
    // Compares the row's own date text and comes before the weekday tests, so today's colour wins
    // over the weekday's.
    if (GetItemText(row, 1) == FormatDate(COleDateTime::GetCurrentTime()))
        return RGB(255, 225, 255);
    if (weekday == StringTableText(19091))
        return RGB(225, 225, 255);
    if (weekday == StringTableText(19090))
        return RGB(240, 240, 255);
    if (weekday == StringTableText(19092) || weekday == StringTableText(19094) ||
        weekday == StringTableText(19096))
        return RGB(255, 255, 255);
    return RGB(240, 240, 240);
}

int CTerminListctrl::GetSelectedRow() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsRowSelected(row))
            return row;
    }
    return -1;
}

void CTerminListctrl::OnSelectionChanged()
{
    CTreeEntry* entry = GetEntryAt(GetSelectedRow());
    if (!entry)
        return;
    try {
        CDok request;
        entry->AcceptToTop(&request);
    } catch (const CException&) {
        // The document could not show itself; the calendar stays as it is.
    }
}

void CTerminListctrl::GoToSelectedEntry()
{
    CTreeEntry* entry = GetEntryAt(GetSelectedRow());
    CTreeDocument* active = GetActiveTreeDocument();
    // The mark hint goes out through the active document, so an entry of another project must not
    // be passed to it.
    if (!entry || !active || entry->GetRootDocument() != active)
        return;
    active->SendMarkHint(entry, 0, active->GetFirstView(), nullptr);
}

void CTerminListctrl::OnDoubleClick()
{
    const int row = GetSelectedRow();
    const CString date = row >= 0 ? GetItemText(row, 1) : CString();
    // Week rows begin with "K" and hold no date to hand over; without a selection the text is
    // empty. The cast also covers the case that there is no date field.
    if (!date.IsEmpty() && date.Left(1) != "K") {
        if (auto* field = dynamic_cast<CNotifyChangeEdit*>(GetLastDateField()))
            field->SetText(date);
    }
    GoToSelectedEntry();
}

void CTerminListctrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    CTreeEntryListctrl::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        OnDoubleClick();
}

void CTerminListctrl::contextMenuEvent(QContextMenuEvent* event)
{
    // Owns the loaded popup for the length of this call; exec returns before it is destroyed, so
    // the chosen action can still be read.
    QMenu holder;
    QMenu* menu = LoadPopupOfMenuResource(&holder, ContextMenuId);
    if (!menu)
        return;
    const QPoint position =
        event->reason() == QContextMenuEvent::Keyboard ? QCursor::pos() : event->globalPos();
    QAction* chosen = menu->exec(position);
    if (chosen && ActionCommandId(chosen) == GoToCommand)
        GoToSelectedEntry();
}
