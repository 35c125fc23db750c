// The delayed start-up of the main frame, the routing of the registered messages that the project tree
// and the document view send as commands, the key handling before a key reaches its widget, and the
// frame's own small commands.

#include "app/CMainFrame.h"

#include "app/CMainOp.h"
#include "app/MainFrameRoutingHooks.h"
#include "app/ProgramVersion.h"
#include "app/ProjectFileCommands.h"
#include "app/ScanInbox.h"
#include "capture/CScripte.h"
#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/CCmdUI.h"
#include "platform/MessageBox.h"
#include "platform/RegisteredMessage.h"
#include "preview/CFoto_1.h"
#include "resources/StringTable.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/TreeVisitors.h"
#include "ui/CCmdTarget.h"
#include "ui/HelpTopic.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QToolBar>

namespace {

// Compares the exact name of the runtime class. Unlike a dynamic_cast, it does not accept an entry
// of a derived class.
bool IsEntryOfClass(CTreeEntry* entry, const char* className)
{
    return entry && CString(entry->GetRuntimeClass()->m_lpszClassName) == className;
}

// A hook that was not installed counts as no active tree.
bool HasActiveProjectTree()
{
    const auto& hooks = GetMainFrameRoutingHooks();
    return hooks.hasActiveProjectTree && hooks.hasActiveProjectTree();
}

// The current tree entry when it is a document file.
CTreeEntry* CurrentDocumentFile()
{
    CTreeEntry* entry = GetCurrentTreeEntry();
    return IsEntryOfClass(entry, "CDokumentendatei") ? entry : nullptr;
}

// Accepts an unset hook and a null entry, so callers can pass the result of CurrentDocumentFile()
// without testing it.
void RunEntryHook(const std::function<void(CTreeEntry*)>& hook, CTreeEntry* entry)
{
    if (hook && entry)
        hook(entry);
}

// The state an update rule decides for a menu item or toolbar button; only a rule that sets a check
// mark makes the item show one.
class CActionCmdUI : public CCmdUI
{
public:
    // The flag records that the rule spoke about a check mark at all. SetCheck(0) sets it too,
    // which makes an unchecked item differ from one that never has a mark.
    void SetCheck(int check = 1) override
    {
        CCmdUI::SetCheck(check);
        m_bCheckSet = true;
    }

    void ApplyTo(QAction* action) const
    {
        action->setEnabled(m_bEnabled != FALSE);
        // Without this exit, commands whose rule only enables or greys them would become checkable
        // as well.
        if (!m_bCheckSet)
            return;
        action->setCheckable(true);
        action->setChecked(m_nCheck != 0);
    }

private:
    bool m_bCheckSet = false;
};

} // namespace

void CMainFrame::OnDelayedStartup()
{
    if (m_bDelayedStartupDone)
        return;
    // Set before the work begins, so that a second start-up message arriving during the steps
    // below ends at the test above.
    m_bDelayedStartupDone = true;
    RestorePaneSizes();
    // The windows of the last run come back first, so that the start project ends up active.
    LoadMdiState();
    theMainOp.OpenStartProject();
    EnsureScanInbox(false);
    theMainOp.ApplyDocumentationWindowSize();
    theMainOp.CheckVersionChange();
    theMainOp.StoreVersionTag();
    theMainOp.ShowEmptyDocumentLater();
    // With the version parts 4, 2 and 1 the heading ends in "Vers. [4.2.1]".
    m_MdiBackgroundData.m_Heading.Format("%s Vers. [%s.%s.%s]", StringTableText(1511),
                                         CString(VELK_VERSION_MAJOR_TEXT), CString(VELK_VERSION_MINOR_TEXT),
                                         CString(VELK_VERSION_PATCH_TEXT));
    // Points into the frame's own member and copies nothing, so the image must live as long as the
    // background data uses it. An image that was not loaded is passed on as null.
    m_MdiBackgroundData.m_Picture = m_BackgroundImage.isNull() ? nullptr : &m_BackgroundImage;
    if (m_pScripte)
        m_pScripte->RefreshList();
    update();
    if (m_pMdiArea)
        m_pMdiArea->viewport()->update();
}

// Registered messages get their number from the system at run time, so they cannot be case labels
// and are compared one after the other. An id that matches none of them goes on to the command
// table.
BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM /*lParam*/)
{
    const UINT id = static_cast<UINT>(wParam);
    const auto& hooks = GetMainFrameRoutingHooks();
    if (id == RegisterWindowMessage("TORANPOSTCREATEWINDOW"))
        OnDelayedStartup();

    if (id == RegisterWindowMessage("TORANCTRLSPACEPRESSED")) {
        CTreeEntry* entry = GetCurrentTreeEntry();
        if (entry && HasActiveProjectTree()) {
            if (CTreeEntry* parent = entry->GetParent())
                RunEntryHook(hooks.collapseAndRefill, parent);
            entry->SendMarkHint(0);
        }
        return TRUE;
    }
    // The key is used up even if the current entry is a folder; only a document file is handed to
    // the hook.
    if (id == RegisterWindowMessage("TORANDeletePressed")) {
        RunEntryHook(hooks.removeEntry, CurrentDocumentFile());
        return TRUE;
    }
    if (id == RegisterWindowMessage("TORANMARKEDTREEENTRYCHANGED")) {
        if (m_pFoto)
            m_pFoto->OnMarkedEntryChanged();
        return TRUE;
    }
    if (id == RegisterWindowMessage("TORANReturnPressed")) {
        RunEntryHook(hooks.openExternally, CurrentDocumentFile());
        return TRUE;
    }
    // The mark moves only if the current entry is a document, the hook is installed and it finds a
    // page.
    if (id == RegisterWindowMessage("TORANSELECTNEXT")) {
        CTreeEntry* document = CurrentDocumentFile();
        CTreeEntry* page = document && hooks.firstFollowOnPage ? hooks.firstFollowOnPage(document) : nullptr;
        if (page)
            page->SendMarkHint(0);
        return TRUE;
    }
    if (id == RegisterWindowMessage("TORANSELECTPREV"))
        return TRUE;
    if (id == RegisterWindowMessage("TORANSPACEPRESSED")) {
        // With the option off, the space key belongs to the document view and the tree's marks
        // stay as they are.
        if (!theOptions.Leertaste_im_Projektbaum_markiert_Dokument_Ordner) {
            if (m_pFoto)
                m_pFoto->ToggleFitToWindow();
            return TRUE;
        }
        if (!HasActiveProjectTree())
            return TRUE;
        CTreeEntry* entry = GetCurrentTreeEntry();
        // Also protects against a missing entry, for which both tests are false. The selection
        // moves on to the next item even when nothing could be marked.
        if (IsEntryOfClass(entry, "CDokumentendatei") || IsEntryOfClass(entry, "COrdner")) {
            entry->ToggleMarked();
            entry->SendModifyHint(nullptr);
        }
        if (hooks.selectNextVisibleItem)
            hooks.selectNextVisibleItem();
        return TRUE;
    }
    return RunCommand(id) ? TRUE : FALSE;
}

// One id has one entry, so a later registration replaces an earlier one, including its update
// rule. Both functions are moved into the table.
void CMainFrame::SetCommandHandler(UINT commandId, std::function<void()> handler,
                                   std::function<void(CCmdUI&)> update)
{
    m_Commands[commandId] = CommandEntry{std::move(handler), std::move(update)};
}

// Tries the frame's own table first and then the active document window. Returns false if neither
// takes the command.
bool CMainFrame::RunCommand(UINT commandId)
{
    const auto found = m_Commands.find(commandId);
    // An entry may exist for its update rule alone, as 57616 does. With an empty handler the
    // command goes on to the document window; calling an empty std::function would throw.
    if (found != m_Commands.end() && found->second.handler) {
        found->second.handler();
        return true;
    }
    // The framework's routing: the active document window and what it holds.
    if (!m_pMdiArea)
        return false;
    if (auto* target = dynamic_cast<CCmdTarget*>(m_pMdiArea->activeSubWindow()))
        return target->OnCmdMsg(commandId) != FALSE;
    return false;
}

void CMainFrame::UpdateCommandState(QAction* action)
{
    const auto found = m_Commands.find(ActionCommandId(action));
    // Without an update rule the action keeps its present state and is not enabled or greyed here.
    if (found == m_Commands.end() || !found->second.update)
        return;
    CActionCmdUI state;
    // The rule gets the id with the state, so one rule could serve several commands.
    state.m_nID = found->first;
    found->second.update(state);
    state.ApplyTo(action);
}

namespace {

// The actions as they are now, each watched: an update rule may rebuild the menu it is asked about
// (the recent projects replace their items), and what it deleted is then passed over.
QList<QPointer<QAction>> WatchedActions(const QWidget* owner)
{
    QList<QPointer<QAction>> watched;
    for (QAction* action : owner->actions())
        watched << QPointer<QAction>(action);
    return watched;
}

} // namespace

void CMainFrame::UpdateCommandStates(QMenu* menu)
{
    if (!menu)
        return;
    for (const QPointer<QAction>& action : WatchedActions(menu)) {
        // Tested at each step, because the rule of an earlier item may have deleted this one; the
        // watched pointer is null then.
        if (!action)
            continue;
        // An item that opens a submenu has no state of its own set here; its items are updated
        // instead.
        if (QMenu* sub = action->menu())
            UpdateCommandStates(sub);
        else
            UpdateCommandState(action);
    }
}

void CMainFrame::UpdateToolbarStates()
{
    if (!m_pToolBar)
        return;
    for (const QPointer<QAction>& action : WatchedActions(m_pToolBar))
        if (action)
            UpdateCommandState(action);
}

// Returning true stops the key before its widget sees it. Everything not taken here goes to the
// base class.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys of dialogs and other windows are theirs; the frame pre-translates those of its own window
        // and of its floating panes.
        QWidget* window = widget ? widget->window() : nullptr;
        // A floating pane is a window of its own, so it is recognised by its type and by the frame
        // being its parent. A dialog fails both tests even if the frame is its parent.
        const bool ours =
            window == this || (qobject_cast<QDockWidget*>(window) && window->parentWidget() == this);
        if (ours && PreTranslateKey(static_cast<QKeyEvent*>(event)))
            return true;
    }
    return CScanMainframe::eventFilter(watched, event);
}

// Tries Ctrl+K first, then the accelerators, then the desktop keys and finally ProcessEvent. The
// first that takes the key ends the search, so a combination listed twice runs the earlier one.
bool CMainFrame::PreTranslateKey(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    // Alt is excluded because AltGr arrives as Ctrl+Alt on Windows and is needed for typing.
    // Without a current document the key is not used up and the accelerators may still take it.
    if (event->key() == Qt::Key_K && (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier)) {
        const auto& hooks = GetMainFrameRoutingHooks();
        CTreeEntry* document = CurrentDocumentFile();
        if (document && hooks.recogniseAndAnalyse) {
            hooks.recogniseAndAnalyse(document);
            return true;
        }
    }
    // Zero means that no accelerator fits. Otherwise the key is used up whether or not RunCommand
    // finds a handler.
    if (const UINT command = TranslateAccelerator(m_Accelerators, *event)) {
        RunCommand(command);
        return true;
    }
    // Other modifiers, such as the one Qt sets for the number pad, are masked out on both sides.
    // The three that remain must match exactly: a key stored with Ctrl does not fit Ctrl+Shift.
    const Qt::KeyboardModifiers relevant = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    for (const Accelerator& desktopKey : m_DesktopKeys) {
        if (desktopKey.key.key() == event->key() &&
            (desktopKey.key.keyboardModifiers() & relevant) == (modifiers & relevant)) {
            RunCommand(desktopKey.command);
            return true;
        }
    }
    return ProcessEvent(event);
}

// Fills the command table with the frame's own handlers and then calls the other groups. Since a
// later entry replaces an earlier one, ids must stay distinct across the groups.
void CMainFrame::InstallFrameCommands()
{
    SetCommandHandler(6016, [this] { OnUnmarkAll(); });
    SetCommandHandler(6069, [this] { OnResetToStandardSettings(); });
    SetCommandHandler(6012, [] { theMainOp.SaveSettingsToJson(); });
    SetCommandHandler(6017, [] { theMainOp.LoadSettingsFromJson(); });
    SetCommandHandler(57665, [this] { close(); });
    SetCommandHandler(6013, [this] { ShowProgramHelp(this); });
    // The place of the recent projects stays greyed while the list is empty.
    SetCommandHandler(57616, {}, [](CCmdUI& state) { state.Enable(FALSE); });
    // Each theme compares its own id with the current look, so exactly the active one carries the
    // check mark. The id is captured by value, since the loop variable is gone when the handler
    // runs.
    for (int theme : {6036, 6065, 6066, 6067, 6068, 6039})
        SetCommandHandler(
            theme, [this, theme] { ApplyTheme(theme); },
            [this, theme](CCmdUI& state) { state.SetCheck(m_nApplicationLook == theme ? 1 : 0); });
    InstallMenuCommands();
    InstallEntryCommands();
    InstallScanCommands();
    InstallProjectCommands(this);
}

void CMainFrame::OnUnmarkAll()
{
    // Without an active project there is nothing to unmark.
    if (!HasActiveProjectTree())
        return;
    CTreeEntry* entry = GetCurrentTreeEntry();
    if (!entry)
        return;
    // Climbs to the root so that marks outside the current branch are removed too.
    CTreeEntry* root = entry;
    while (root->GetParent())
        root = root->GetParent();
    CspUnselectAll visitor;
    root->Accept(&visitor);
}
