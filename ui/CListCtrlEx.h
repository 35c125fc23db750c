#pragma once
// The program's report list: rows painted whole with per-row background colours, sorting by a click on
// a column header or by program with a sort type per column, a check box per row through the state
// images, and per-column text alignment. Rows carry an item data value the owner chooses.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QHeaderView>
#include <QTreeWidget>

#include <vector>

// Column formats of InsertColumn.
enum : int
{
    LVCFMT_LEFT = 0,
    LVCFMT_RIGHT = 1,
    LVCFMT_CENTER = 2,
};

// The sort types of a column.
enum : BYTE
{
    LIST_SORT_TEXT = 0,
    LIST_SORT_TEXT_NOCASE = 1,
    LIST_SORT_INTEGER = 2,
    LIST_SORT_DATE = 3,
    LIST_SORT_NONE = 4,
    LIST_SORT_DECIMAL = 5,
    LIST_SORT_DATE_EMPTY_LAST = 6,
};

// Three-way comparison of two texts of a column by its sort type and direction: negative when the
// first comes first, 0 when they count as equal (also for an unknown type).
int CompareListSortTexts(int sortType, bool ascending, const CString& first, const CString& second);
// A decimal text with "." or "," as separator, and thousands separators, read as a number.
double ReadListDecimal(CString text);

class CHeaderCtrlEx : public QHeaderView
{
public:
    explicit CHeaderCtrlEx(QWidget* parent = nullptr);
};

class CListCtrlEx : public QTreeWidget
{
public:
    explicit CListCtrlEx(QWidget* parent = nullptr);
    ~CListCtrlEx() override;

    BYTE EnableSort(BYTE enable);
    bool SetColumnSortTypes(const BYTE* types, int count);
    BOOL SortByColumn(int column, int ascending);
    int GetSortColumn() const { return m_SortColumn; }
    int GetSortAscending() const { return m_Ascending; }
    bool HasSortTypes() const { return !m_SortTypes.empty(); }

    // The background of a row that is not highlighted.
    virtual COLORREF GetRowBackColor(int row, UINT_PTR itemData);

    // The list operations the owners use, by row index.
    int InsertColumn(int column, const CString& heading, int format = LVCFMT_LEFT, int width = 100);
    int GetColumnCount() const { return columnCount(); }
    int GetColumnFormat(int column) const;
    int InsertItem(int row, const CString& text, UINT_PTR itemData = 0);
    BOOL SetItemText(int row, int column, const CString& text);
    CString GetItemText(int row, int column) const;
    UINT_PTR GetItemData(int row) const;
    BOOL SetItemData(int row, UINT_PTR itemData);
    int GetItemCount() const { return topLevelItemCount(); }
    BOOL DeleteItem(int row);
    BOOL DeleteAllItems();
    // 0 no check box, 1 unchecked, 2 checked.
    int GetItemStateImage(int row) const;
    void SetItemStateImage(int row, int image);
    bool IsRowSelected(int row) const;
    void SetRowSelected(int row, bool selected);
    // The rectangle of a row's state image in viewport coordinates; empty when it has none.
    QRect GetStateImageRect(int row) const;

    // A click on a column header with the mouse button that made it.
    void OnHeaderItemClick(int column, Qt::MouseButton button);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QTreeWidgetItem* Row(int row) const;
    int RowOf(const QTreeWidgetItem* item) const
    {
        return indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    }

private:
    int m_SortColumn = -1;
    int m_Ascending = 1;
    BYTE m_SortEnabled = 0;
    std::vector<BYTE> m_SortTypes;
    CHeaderCtrlEx* m_Header = nullptr;
};
