/*
 * Sets up and reads a two-column list. The first column sorts as an integer and the second as text
 * without regard to case.
 */
#include "panes/CIndexListctrl.h"

#include "text/ResourceText.h"

CIndexListctrl::CIndexListctrl(QWidget* parent) : CTreeEntryListctrl(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    SetupColumns();
}

void CIndexListctrl::SetupColumns()
{
    // Only the header texts change on a repeated call, so the rows stay.
    if (GetColumnCount() > 0) {
        headerItem()->setText(0, LoadResString(11074).q());
        headerItem()->setText(1, LoadResString(11075).q());
        return;
    }
    InsertColumn(0, LoadResString(11074), LVCFMT_RIGHT, 32);
    InsertColumn(1, LoadResString(11075), LVCFMT_LEFT, 656);
    const BYTE sortTypes[] = {LIST_SORT_INTEGER, LIST_SORT_TEXT_NOCASE};
    SetColumnSortTypes(sortTypes, 2);
    EnableSort(1);
}

COLORREF CIndexListctrl::GetRowBackColor(int row, UINT_PTR /*itemData*/)
{
    // The shade follows the row's position, not its keyword, so the stripes keep alternating after
    // a sort.
    return row % 2 ? RGB(236, 236, 255) : RGB(212, 212, 255);
}

CString CIndexListctrl::GetSelectedKeyword() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsRowSelected(row))
            return GetItemText(row, 1);
    }
    return CString();
}
