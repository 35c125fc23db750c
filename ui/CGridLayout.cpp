/*
 * Arranges items in a grid and works out the width of each column and the height of each row.
 * Cells are stored column by column, belong to the grid and may be null; an item also covers the
 * empty cells to its right. SetRect drives a layout run: it renews the size lists, takes off the
 * margins, has Distribute share out width and height within the items' limits and gives each
 * visible item its rectangle.
 */
#include "ui/CGridLayout.h"

#include "ui/CLayoutItem.h"
#include "ui/CSizeValue.h"

#include <algorithm>
#include <functional>

namespace {

// Shares the length over the rows or columns. The trailing margin comes off again at every restart,
// as the layouts of the program have always done it.
void Distribute(QList<CSizeValue*>& sizes, int length, int trailingMargin,
                const std::function<bool(int)>& visible, const std::function<int(int)>& maximum,
                const std::function<int(int)>& minimum)
{
    // Each round offers the open entries an equal share. The first whose limits forbid it is fixed
    // at that limit, its size comes off the length, and a new round shares the rest. With length
    // 600, no margin and limits of 140 to 200 and 140 to 9999, the share of 300 fixes the first
    // entry at 200 and the second gets 400. A round that repeats has fixed one entry, so the loop
    // ends.
    for (;;) {
        length -= trailingMargin;
        int free = 0;
        for (int index = 0; index < sizes.size(); ++index) {
            if (!visible(index)) {
                // Hidden entries are fixed at 0, so they are not counted in the share and leave no
                // gap.
                sizes[index]->SetSize(0);
                sizes[index]->SetFixed(1);
                continue;
            }
            if (!sizes[index]->IsFixed())
                ++free;
        }
        if (free == 0)
            return;
        // The division drops the remainder: 100 over 3 entries gives 33 each, and 1 stays unused.
        const int share = length / free;
        bool settled = false;
        for (int index = 0; index < sizes.size() && !settled; ++index) {
            CSizeValue* size = sizes[index];
            if (size->IsFixed() || !visible(index))
                continue;
            size->SetSize(share);
            if (maximum(index) < share) {
                size->SetSize(maximum(index));
                settled = true;
            } else if (share < minimum(index)) {
                // Minimums hold even when they do not fit: length 100 without margin and two
                // minimums of 80 give 80 and 80, more than the length.
                size->SetSize(minimum(index));
                settled = true;
            }
            if (settled) {
                size->SetFixed(1);
                length -= size->GetSize();
            }
        }
        if (!settled)
            return;
    }
}

} // namespace

CGridLayout::~CGridLayout()
{
    DeleteSizes();
    // Cells may be null, which qDeleteAll passes to delete without effect.
    for (const QList<CLayoutItem*>& column : m_Cells)
        qDeleteAll(column);
}

void CGridLayout::DeleteSizes()
{
    qDeleteAll(m_RowSizes);
    qDeleteAll(m_ColumnSizes);
    m_RowSizes.clear();
    m_ColumnSizes.clear();
}

// Takes ownership of the item and moves on by one column. A null item leaves its cell empty, and
// the item to the left then reaches across it.
void CGridLayout::AddItem(CLayoutItem* item)
{
    while (m_Cells.size() <= m_CurrentColumn)
        m_Cells.append(QList<CLayoutItem*>());
    QList<CLayoutItem*>& column = m_Cells[m_CurrentColumn];
    while (column.size() <= m_CurrentRow)
        column.append(nullptr);
    delete column[m_CurrentRow];
    column[m_CurrentRow] = item;
    ++m_CurrentColumn;
}

void CGridLayout::NewRow()
{
    ++m_CurrentRow;
    m_CurrentColumn = 0;
}

void CGridLayout::PrepareSizes(QWidget* /*parent*/)
{
    // Distribute marks entries as fixed, so a layout run needs new ones; old marks would keep the
    // sizes of the last run.
    DeleteSizes();
    for (int column = 0; column < GetColumnCount(); ++column)
        m_ColumnSizes.append(new CSizeValue);
    for (int row = 0; row < GetRowCount(); ++row)
        m_RowSizes.append(new CSizeValue);
}

int CGridLayout::GetRowCount() const
{
    int rows = 0;
    for (const QList<CLayoutItem*>& column : m_Cells)
        rows = std::max(rows, static_cast<int>(column.size()));
    return rows;
}

CLayoutItem* CGridLayout::GetCell(int column, int row) const
{
    // A place outside the grid or below the end of a short column answers null like an empty cell,
    // so callers may look one column too far.
    if (column < 0 || column >= m_Cells.size() || row < 0 || row >= m_Cells[column].size())
        return nullptr;
    return m_Cells[column][row];
}

bool CGridLayout::HasVisibleItem(QWidget* parent) const
{
    for (const QList<CLayoutItem*>& column : m_Cells) {
        for (const CLayoutItem* item : column) {
            if (item && item->IsVisibleControl(parent))
                return true;
        }
    }
    return false;
}

bool CGridLayout::IsRowVisible(QWidget* parent, int row) const
{
    for (int column = 0; column < GetColumnCount(); ++column) {
        const CLayoutItem* item = GetCell(column, row);
        if (item && item->IsVisible(parent))
            return true;
    }
    return false;
}

bool CGridLayout::IsColumnVisible(QWidget* parent, int column) const
{
    if (column < 0 || column >= GetColumnCount())
        return false;
    for (const CLayoutItem* item : m_Cells[column]) {
        if (item && item->IsVisible(parent))
            return true;
    }
    return false;
}

int CGridLayout::GetRowMaxHeight(QWidget* parent, int row) const
{
    // The largest of the maximums counts, so one tall item lets the whole row grow; a row without
    // items answers 0.
    int largest = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (const CLayoutItem* item = GetCell(column, row))
            largest = std::max(largest, item->GetMaxHeight(parent));
    }
    return largest;
}

int CGridLayout::GetRowMinHeight(QWidget* parent, int row) const
{
    int largest = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (const CLayoutItem* item = GetCell(column, row))
            largest = std::max(largest, item->GetMinHeight(parent));
    }
    return largest;
}

int CGridLayout::GetColumnMaxWidth(QWidget* parent, int column) const
{
    if (column >= GetColumnCount())
        return 99999;
    int result = 0;
    for (int row = 0; row < m_Cells[column].size(); ++row) {
        const CLayoutItem* item = GetCell(column, row);
        if (!item)
            continue;
        int width = item->GetMaxWidth(parent);
        // An item that spans empty cells asks of this column only what the spanned ones cannot
        // give: a maximum of 300 beside an empty column with maximum 120 leaves 180. The next
        // filled cell ends the span. The recursion only goes to the right, so it ends at the last
        // column.
        for (int next = column + 1; next < GetColumnCount(); ++next) {
            if (GetCell(next, row))
                break;
            width = std::max(0, width - GetColumnMaxWidth(parent, next));
        }
        result = std::max(result, width);
    }
    return result;
}

int CGridLayout::GetColumnMinWidth(QWidget* parent, int column) const
{
    if (column >= GetColumnCount())
        return 0;
    int result = 0;
    for (int row = 0; row < m_Cells[column].size(); ++row) {
        const CLayoutItem* item = GetCell(column, row);
        // A minimum not above the result so far cannot raise it, since the step below only takes
        // width off.
        if (!item || item->GetMinWidth(parent) <= result)
            continue;
        int width = item->GetMinWidth(parent);
        // A minimum of 200 beside an empty column with minimum 140 leaves 60. In the last column
        // GetCell answers null too, but the call then gives 0 and nothing comes off.
        if (!GetCell(column + 1, row))
            width -= GetColumnMinWidth(parent, column + 1);
        result = std::max(result, width);
    }
    return result;
}

int CGridLayout::GetMaxHeight(QWidget* parent) const
{
    int sum = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        // Hidden rows add nothing, in line with the 0 that Distribute gives them.
        if (IsRowVisible(parent, row))
            sum += GetRowMaxHeight(parent, row);
    }
    return sum + GetMargins()->GetVertical();
}

int CGridLayout::GetMaxWidth(QWidget* parent) const
{
    int sum = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (IsColumnVisible(parent, column))
            sum += GetColumnMaxWidth(parent, column);
    }
    return sum + GetMargins()->GetHorizontal();
}

int CGridLayout::GetMinHeight(QWidget* parent) const
{
    int sum = 0;
    for (int row = 0; row < GetRowCount(); ++row) {
        if (IsRowVisible(parent, row))
            sum += GetRowMinHeight(parent, row);
    }
    return sum + GetMargins()->GetVertical();
}

int CGridLayout::GetMinWidth(QWidget* parent) const
{
    int sum = 0;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (IsColumnVisible(parent, column))
            sum += GetColumnMinWidth(parent, column);
    }
    return sum + GetMargins()->GetHorizontal();
}

void CGridLayout::DistributeColumns(QWidget* parent, int length)
{
    Distribute(
        m_ColumnSizes, length, GetMargins()->GetRight(),
        [this, parent](int column) { return IsColumnVisible(parent, column); },
        [this, parent](int column) { return GetColumnMaxWidth(parent, column); },
        [this, parent](int column) { return GetColumnMinWidth(parent, column); });
}

void CGridLayout::DistributeRows(QWidget* parent, int length)
{
    Distribute(
        m_RowSizes, length, GetMargins()->GetBottom(),
        [this, parent](int row) { return IsRowVisible(parent, row); },
        [this, parent](int row) { return GetRowMaxHeight(parent, row); },
        [this, parent](int row) { return GetRowMinHeight(parent, row); });
}

int CGridLayout::GetColumnSize(int column) const
{
    return column >= 0 && column < m_ColumnSizes.size() ? m_ColumnSizes[column]->GetSize() : 0;
}

int CGridLayout::GetRowSize(int row) const
{
    return row >= 0 && row < m_RowSizes.size() ? m_RowSizes[row]->GetSize() : 0;
}

void CGridLayout::SetRect(QWidget* parent, RECT* rect)
{
    if (!rect)
        return;
    PrepareSizes(parent);
    const CDistanceDefinition& margins = *GetMargins();
    // Works on the caller's rectangle, which comes back smaller by the margins.
    rect->left += margins.GetLeft();
    rect->top += margins.GetTop();
    rect->right -= margins.GetRight();
    rect->bottom -= margins.GetBottom();
    DistributeColumns(parent, RectWidth(*rect));
    DistributeRows(parent, RectHeight(*rect));

    RECT layoutRect{rect->left, rect->top, rect->left, rect->top};
    int x = rect->left;
    for (int column = 0; column < GetColumnCount(); ++column) {
        if (!IsColumnVisible(parent, column))
            continue;
        int y = rect->top;
        for (int row = 0; row < GetRowCount(); ++row) {
            if (!IsRowVisible(parent, row))
                continue;
            CLayoutItem* item = GetCell(column, row);
            if (item && item->IsVisible(parent)) {
                // Widths of empty cells to the right are added: a column of 200 beside an empty
                // one of 400 gives 600. The limits of the columns are computed with such spans in
                // mind.
                int width = GetColumnSize(column);
                for (int next = column + 1; next < GetColumnCount() && !GetCell(next, row); ++next)
                    width += GetColumnSize(next);
                const RECT offered{x, y, x + width, y + GetRowSize(row)};
                // The item gets a copy, so the layout rectangle grows by the full offered area
                // whatever the item does to its own.
                RECT placed = offered;
                item->SetRect(parent, &placed);
                layoutRect = UnionRect(layoutRect, offered);
            }
            // Counts for empty cells too, which keeps the rows of all columns aligned.
            y += GetRowSize(row);
        }
        x += GetColumnSize(column);
    }
    m_LayoutRect = layoutRect;
}
