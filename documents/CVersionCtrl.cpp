/*
 * Shows the kept versions of one file as a table and tells which of them is selected. Fill takes
 * its rows from ListVersions, and SelectedNumber reads the number back from the first column's
 * text, so sorting cannot mix up the versions as long as that column holds the plain number.
 */
#include "documents/CVersionCtrl.h"

#include "documents/DocumentVersions.h"
#include "text/NumberText.h"
#include "text/ResourceText.h"

CVersionCtrl::CVersionCtrl(QWidget* parent) : CListCtrlEx(parent)
{
    setObjectName("CVersionCtrl");
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    InsertColumn(0, LoadResString(12585), LVCFMT_LEFT, 80);
    InsertColumn(1, LoadResString(12586), LVCFMT_LEFT, 140);
    InsertColumn(2, LoadResString(12587), LVCFMT_RIGHT, 240);
    // One sort type per column, in the order the columns were inserted.
    const BYTE types[] = {LIST_SORT_TEXT_NOCASE, LIST_SORT_DATE, LIST_SORT_INTEGER};
    SetColumnSortTypes(types, 3);
    EnableSort(1);
}

void CVersionCtrl::Fill(const CString& path)
{
    clear();
    if (path.IsEmpty())
        return;
    for (const VersionRow& version : ListVersions(path)) {
        const int row = InsertItem(GetItemCount(), IntToStr(version.number));
        SetItemText(row, 1, version.date);
        SetItemText(row, 2, version.size);
    }
}

int CVersionCtrl::SelectedNumber() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (!IsRowSelected(row))
            continue;
        const QString text = GetItemText(row, 0).q().trimmed();
        bool ok = false;
        const int number = text.toInt(&ok);
        // -1 cannot be mistaken for a version, since listed numbers start at 0.
        return ok ? number : -1;
    }
    return -1;
}
