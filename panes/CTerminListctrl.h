#pragma once
// The list of the calendar pane: day rows, week rows and the dated rows of the entries, coloured by
// weekday with today's row marked. Selecting a row shows its document, "Gehe zu..." marks its entry in
// the project tree, and a double click on a day puts the day into the date field that had the focus.

#include "tree/CTreeEntryListctrl.h"

class CTerminListctrl : public CTreeEntryListctrl
{
public:
    static constexpr int ControlId = 1001;
    static constexpr UINT ContextMenuId = 19536;
    static constexpr UINT GoToCommand = 19537;

    explicit CTerminListctrl(QWidget* parent = nullptr);

    COLORREF GetRowBackColor(int row, UINT_PTR itemData) override;

    // The selected row, -1 without one.
    int GetSelectedRow() const;
    // The selected row's entry shows itself (its document in the document view).
    void OnSelectionChanged();
    // Marks the selected row's entry in the project tree of the active project.
    void GoToSelectedEntry();
    // A day row's date into the focused date field, then "Gehe zu...".
    void OnDoubleClick();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
