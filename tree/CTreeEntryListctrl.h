#pragma once
// The report list whose rows stand for tree entries: each row carries its entry as item data (not
// owned). The list keeps itself consistent with the model: the rows of a deleted entry and of its
// whole subtree disappear, and all rows disappear when a tree document closes. Clicks, double clicks,
// the Return key and item changes are reported through six signals.

#include "ui/CListCtrlEx.h"
#include "ui/CSignal.h"

class CTreeEntry;

class CTreeEntryListctrl : public CListCtrlEx
{
public:
    explicit CTreeEntryListctrl(QWidget* parent = nullptr);
    ~CTreeEntryListctrl() override;

    CTreeEntry* GetEntryAt(int row) const;
    virtual BOOL SetRowEntry(int row, CTreeEntry* entry);
    // Removes the rows of the entry and of every entry below it.
    void RemoveSubtreeRows(CTreeEntry* entry);
    COLORREF GetRowBackColor(int row, UINT_PTR itemData) override;
    int GetBusy() const { return m_Busy; }

    // The Return key: true when it was taken (and the signal emitted).
    bool PreTranslateKey(QKeyEvent* event);

    CSignal m_LeftClickSignal;
    CSignal m_CtrlReturnSignal;
    CSignal m_DoubleClickSignal;
    CSignal m_ReturnSignal;
    CSignal m_ItemChangedSignal;
    CSignal m_RightClickSignal;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Deletes every row whose item data is the entry, from the last row to the first.
    void RemoveEntryRows(const CTreeEntry* entry);
    // Removes the rows of the deleted entry and of every row entry below it.
    void OnEntryDeleted(CTreeEntry* entry);

    int m_Busy = 0;
};
