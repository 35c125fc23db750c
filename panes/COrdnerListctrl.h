#pragma once
// The list of the folder-list pane: one row per folder or directory that matches the filter, its entry
// as item data (not owned). A double click selects the folder in the project tree; the context menu
// goes to it or moves the marked documents into it.

#include "tree/CTreeEntryListctrl.h"

class COrdner;

class COrdnerListctrl : public CTreeEntryListctrl
{
public:
    enum : int
    {
        ID_GOTO = 11062,
        ID_MOVE_MARKED_HERE = 11063
    };

    explicit COrdnerListctrl(QWidget* parent = nullptr);

    void SetupColumn();
    int AddEntry(const CString& itemText, CTreeEntry* entry);
    // The folder of the selected row; null without one, for a row of another entry or without a
    // project.
    COrdner* GetSelectedFolder() const;
    CTreeEntry* GetSelectedEntry() const;

    void OnGoTo();
    void OnMoveMarkedHere();
    // The double click: the row's entry is selected by the active project's first view.
    void SelectInProjectTree(int row);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
