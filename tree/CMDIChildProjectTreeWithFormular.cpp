/*
 * Hosts the tree and the form in one splitter and routes commands between them. OnCreateClient
 * must run first: until it stores the tree, OnCommand declines tree-bound commands and OnCmdMsg
 * falls straight through to the base class. OnCommand sends a message to the tree and then usually
 * continues into OnCmdMsg, which asks tree, form and base in turn. DestroyWindow and closeEvent
 * share m_EditEnded, so the entry's editing is ended once, whichever way the window closes.
 */
#include "tree/CMDIChildProjectTreeWithFormular.h"

#include "platform/CException.h"
#include "platform/RegisteredMessage.h"
#include "tree/CJobList.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeFormView.h"
#include "tree/TreeDragState.h"

#include <QCloseEvent>

CMDIChildProjectTreeWithFormular::CMDIChildProjectTreeWithFormular(QWidget* parent) : QMdiSubWindow(parent)
{
    PreCreateWindow();
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &QMdiSubWindow::aboutToActivate, this, [this] { OnMDIActivate(); });
}

CMDIChildProjectTreeWithFormular::~CMDIChildProjectTreeWithFormular() = default;

void CMDIChildProjectTreeWithFormular::OnCreateClient(QWidget* treeView, QWidget* formView)
{
    m_Splitter = new CMySplitterWnd(this);
    if (treeView)
        m_Splitter->addWidget(treeView);
    if (formView)
        m_Splitter->addWidget(formView);
    setWidget(m_Splitter);
    m_pProjectTree = treeView;
}

BOOL CMDIChildProjectTreeWithFormular::OnCmdMsg(UINT id)
{
    if (!m_pProjectTree)
        return CCmdTarget::OnCmdMsg(id);
    if (auto* tree = dynamic_cast<CCmdTarget*>(m_pProjectTree); tree && tree->OnCmdMsg(id))
        return TRUE;
    // The right pane is looked up on each command, so a form swapped in by ReplaceSplitterView is
    // reached without updating the frame.
    if (m_Splitter) {
        if (auto* form = dynamic_cast<CTreeFormView*>(m_Splitter->GetPane(0, 1)); form && form->OnCmdMsg(id))
            return TRUE;
    }
    return CCmdTarget::OnCmdMsg(id);
}

BOOL CMDIChildProjectTreeWithFormular::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT command = static_cast<UINT>(wParam & 0xFFFF);
    // 57602 to 57604 skip the tree's message and go straight to OnCmdMsg; 57607 lies outside, so
    // the tree gets it and the check below then reports it handled.
    if (command < ID_FILE_CLOSE || command > ID_FILE_SAVE_AS) {
        if (!m_pProjectTree)
            return FALSE;
        SendMessage(m_pProjectTree, WM_COMMAND, wParam, lParam);
    }
    static const UINT recalculate = RegisterWindowMessage("DEVOREVOREDUREDAZER");
    if (command == recalculate || command == ID_FILE_PRINT || command == ID_FILE_PRINT_PREVIEW)
        return TRUE;
    ++m_DefaultCommandCount;
    return OnCmdMsg(command);
}

void CMDIChildProjectTreeWithFormular::PreCreateWindow()
{
    // No system menu on a project window.
    setSystemMenu(nullptr);
    if (windowFlags() & Qt::WindowSystemMenuHint)
        setWindowFlags(windowFlags() & ~Qt::WindowSystemMenuHint);
}

void CMDIChildProjectTreeWithFormular::ActivateFrame(int /*showCommand*/)
{
    // The MDI area gives a window it takes in its default flags again.
    PreCreateWindow();
    // Changing window flags hides a widget in Qt, so showing has to come last.
    showMaximized();
}

BOOL CMDIChildProjectTreeWithFormular::DestroyWindow()
{
    if (m_pProjectTree && !m_EditEnded) {
        // Set before close(), whose closeEvent would otherwise end the editing again; a CException
        // is swallowed so that the window still closes.
        m_EditEnded = true;
        try {
            EndProjectTreeEntryEdit(1);
        } catch (const CException&) {
        }
    }
    close();
    return TRUE;
}

void CMDIChildProjectTreeWithFormular::OnMDIActivate()
{
    // The check compares the active document with a remembered one that is never set, so activating
    // another project window changes nothing beyond running the check on the user-interface thread.
    RunInMainThread([] {});
}

void CMDIChildProjectTreeWithFormular::closeEvent(QCloseEvent* event)
{
    if (m_pProjectTree && !m_EditEnded) {
        m_EditEnded = true;
        try {
            EndProjectTreeEntryEdit(1);
        } catch (const CException&) {
        }
    }
    QMdiSubWindow::closeEvent(event);
}
