#pragma once
// The list of the AI prompt templates in the template pane: one column with the template names, every
// row on light yellow, no tree entries. Its context menu copies the prompt, analyses, edits or deletes
// the selected template.

#include "platform/CString.h"
#include "tree/CTreeEntryListctrl.h"

class CScripte;
class QMenu;

class CScripteinfoListCtrl : public CTreeEntryListctrl
{
public:
    static constexpr int ControlId = 1001;
    static constexpr UINT MenuId = 11099;
    enum : UINT
    {
        ID_COPY_PROMPT = 11100,
        ID_ANALYSE = 11142,
        ID_EDIT = 11152,
        ID_DELETE = 11153,
    };

    explicit CScripteinfoListCtrl(CScripte* pane, QWidget* parent = nullptr);

    COLORREF GetRowBackColor(int row, UINT_PTR itemData) override;
    // The text of the first selected row; empty when none is selected.
    CString GetSelectedName() const;
    // Selects, focuses and shows the first row of that name (letter case ignored).
    void SelectByName(const CString& name);
    void EditTemplate();
    void DeleteTemplate();

    // The context menu's items with their enabling; the caller owns the menu.
    QMenu* CreateContextMenu();
    // A command of the context menu.
    void OnCommand(UINT commandId);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A double click on a template copies its prompt.
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    CScripte* m_pane;
};
