/*
 * Shows the template names and carries out the commands on the selected one. Copying and analysing
 * are passed to the pane, while editing and deleting work on the template file here and then ask
 * the pane to refill the list. The row text is the only link to the file: KiTemplatePath derives
 * the path from folder and name each time. A right click builds a fresh menu, runs it and sends
 * the chosen id to OnCommand.
 */
#include "capture/CScripteinfoListCtrl.h"

#include "capture/CNewKiPromptDialog.h"
#include "capture/CScripte.h"
#include "capture/KiTemplateFile.h"
#include "files/CFilename.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "text/LineListText.h"
#include "text/ResourceText.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>

CScripteinfoListCtrl::CScripteinfoListCtrl(CScripte* pane, QWidget* parent)
    : CTreeEntryListctrl(parent), m_pane(pane)
{
    // With single selection, the first selected row that GetSelectedName finds is the only one.
    setSelectionMode(QAbstractItemView::SingleSelection);
    InsertColumn(0, LoadResString(11098), LVCFMT_LEFT, 260);
    // One sort type for each column; here one, which ignores letter case.
    const BYTE sortTypes[] = {LIST_SORT_TEXT_NOCASE};
    SetColumnSortTypes(sortTypes, 1);
    EnableSort(1);
}

COLORREF CScripteinfoListCtrl::GetRowBackColor(int /*row*/, UINT_PTR /*itemData*/)
{
    return RGB(255, 255, 128);
}

CString CScripteinfoListCtrl::GetSelectedName() const
{
    for (int row = 0; row < GetItemCount(); ++row) {
        if (IsRowSelected(row))
            return GetItemText(row, 0);
    }
    return CString();
}

// With no row of that name the present selection stays as it is.
void CScripteinfoListCtrl::SelectByName(const CString& name)
{
    if (name.IsEmpty())
        return;
    for (int row = 0; row < GetItemCount(); ++row) {
        if (GetItemText(row, 0).CompareNoCase(name) != 0)
            continue;
        SetRowSelected(row, true);
        QTreeWidgetItem* item = Row(row);
        setCurrentItem(item);
        scrollToItem(item);
        return;
    }
}

// Returns silently without a selection or folder, but reports a file that is gone or unreadable,
// as the list may be older than the folder.
void CScripteinfoListCtrl::EditTemplate()
{
    const CString name = GetSelectedName();
    const CString folder = KiTemplateFolderTrimmed();
    if (name.IsEmpty() || folder.IsEmpty())
        return;
    const CFilename path(KiTemplatePath(folder, name));
    CString prompt;
    if (!path.Exists() || !path.ReadTextFile(prompt)) {
        AfxMessageBox("Die Vorlagendatei wurde nicht gefunden.", MB_ICONERROR);
        return;
    }
    CNewKiPromptDialog dialog(folder, name, NormalizeLineEnds(prompt), window());
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (m_pane)
        m_pane->RefreshList();
    // The refill has replaced the rows, and the dialog may have saved under another name, so the
    // saved name is selected rather than the old one.
    SelectByName(dialog.GetSavedName());
}

void CScripteinfoListCtrl::DeleteTemplate()
{
    const CString name = GetSelectedName();
    if (name.IsEmpty())
        return;
    CString question;
    question.Format("Möchten Sie die KI-Prompt-Vorlage '%s' wirklich löschen?", name);
    if (AfxMessageBox(question, MB_ICONQUESTION | MB_YESNO) != IDYES)
        return;
    const CString folder = KiTemplateFolderTrimmed();
    if (folder.IsEmpty())
        return;
    // Looks up the path as it exists on disk; an empty result means the file is not there and is
    // reported like a failed deletion.
    const QString existing = FsFindExisting(KiTemplatePath(folder, name));
    if (existing.isEmpty() || FsDeleteFile(existing) != 0) {
        AfxMessageBox("Die Vorlage konnte nicht gelöscht werden.", MB_ICONERROR);
        return;
    }
    if (m_pane)
        m_pane->RefreshList();
}

// Returns null when the menu resource cannot be loaded. The returned menu may be just a wrapper
// whose first entry holds the real popup, so callers must unwrap it as is done here.
QMenu* CScripteinfoListCtrl::CreateContextMenu()
{
    auto* holder = new QMenu(this);
    if (!LoadMenuResource(holder, MenuId)) {
        delete holder;
        return nullptr;
    }
    QMenu* popup = holder;
    const QList<QAction*> top = holder->actions();
    if (!top.isEmpty() && top.first()->menu())
        popup = top.first()->menu();
    // Enabling depends on the selection alone. A running analysis or a missing document is caught
    // later, in AnalyseWithTemplate and BuildTemplatePrompt.
    const bool selected = !GetSelectedName().IsEmpty();
    for (QAction* action : popup->actions()) {
        // Entries without a command id, such as separators, are left alone.
        if (ActionCommandId(action) != 0)
            action->setEnabled(selected);
    }
    return holder;
}

void CScripteinfoListCtrl::OnCommand(UINT commandId)
{
    switch (commandId) {
    case ID_COPY_PROMPT:
        if (m_pane)
            m_pane->CopyTemplatePrompt();
        break;
    case ID_ANALYSE:
        if (m_pane)
            m_pane->AnalyseWithTemplate();
        break;
    case ID_EDIT:
        EditTemplate();
        break;
    case ID_DELETE:
        DeleteTemplate();
        break;
    default:
        break;
    }
}

void CScripteinfoListCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    CTreeEntryListctrl::mouseDoubleClickEvent(event);
    // A double click on the empty area below the rows does nothing. The prompt comes from the
    // selected row, not from the item found here.
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && m_pane)
        m_pane->CopyTemplatePrompt();
}

void CScripteinfoListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* holder = CreateContextMenu();
    if (!holder)
        return;
    QMenu* popup = holder;
    if (!holder->actions().isEmpty() && holder->actions().first()->menu())
        popup = holder->actions().first()->menu();
    // A menu opened by key has no mouse position of its own, so it appears at the cursor.
    const QPoint where = event->reason() == QContextMenuEvent::Mouse ? event->globalPos() : QCursor::pos();
    QAction* chosen = popup->exec(where);
    // The id is read before the menu is given up for deletion, so the command no longer needs the
    // action; 0 means the menu was dismissed.
    const UINT command = chosen ? ActionCommandId(chosen) : 0;
    holder->deleteLater();
    if (command != 0)
        OnCommand(command);
}
