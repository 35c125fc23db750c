#pragma once
// Rows and columns of layout items. A cell followed by empty cells in its row spans them.

#include "ui/CAbstractLayout.h"

#include <QList>

class CLayoutItem;
class CSizeValue;

class CGridLayout : public CAbstractLayout
{
public:
    CGridLayout() = default;
    ~CGridLayout() override;

    // Puts the item (owned from now on) into the current cell and moves to the next column.
    virtual void AddItem(CLayoutItem* item);
    virtual void NewRow();
    // Makes one unfixed size record per column and per row.
    virtual void PrepareSizes(QWidget* parent);

    bool HasVisibleItem(QWidget* parent) const override;
    int GetMaxHeight(QWidget* parent) const override;
    int GetMaxWidth(QWidget* parent) const override;
    int GetMinHeight(QWidget* parent) const override;
    int GetMinWidth(QWidget* parent) const override;
    void SetRect(QWidget* parent, RECT* rect) override;

    int GetColumnCount() const { return static_cast<int>(m_Cells.size()); }
    int GetRowCount() const;
    // The item of a cell; null for an empty cell or one outside the grid.
    CLayoutItem* GetCell(int column, int row) const;
    bool IsRowVisible(QWidget* parent, int row) const;
    bool IsColumnVisible(QWidget* parent, int column) const;
    int GetRowMaxHeight(QWidget* parent, int row) const;
    int GetRowMinHeight(QWidget* parent, int row) const;
    // 99999 beyond the last column.
    int GetColumnMaxWidth(QWidget* parent, int column) const;
    // 0 beyond the last column.
    int GetColumnMinWidth(QWidget* parent, int column) const;
    RECT GetLayoutRect() const { return m_LayoutRect; }
    // The sizes of the last pass.
    int GetColumnSize(int column) const;
    int GetRowSize(int row) const;

private:
    void DeleteSizes();
    void DistributeColumns(QWidget* parent, int length);
    void DistributeRows(QWidget* parent, int length);

    int m_CurrentColumn = 0;
    int m_CurrentRow = 0;
    RECT m_LayoutRect;
    QList<CSizeValue*> m_RowSizes;
    QList<CSizeValue*> m_ColumnSizes;
    QList<QList<CLayoutItem*>> m_Cells;
};
