#include "app/FolderHostInstall.h"

#include "app/CProjectTree.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/MainFrameTexts.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeFormView.h"

#include <QApplication>
#include <QTreeWidgetItem>

void ApplicationFolderHost::ShowMainFrameCaptionText(const CString& text)
{
    if (m_Frame)
        m_Frame->ShowCaptionText(text);
}

void ApplicationFolderHost::ShowStatusText(const CString& text)
{
    if (MainFrameTexts* frame = GetLoadedMainFrameTexts())
        frame->ShowStatusText(text);
}

bool ApplicationFolderHost::HasProjectTree()
{
    return GetActiveProjectTree() != nullptr;
}

// The form lock: the form lets go of its entry, so that ending the edit takes nothing over; the tree
// gives the form its entry again when it selects one.
void ApplicationFolderHost::LockForm()
{
    CProjectTree* tree = GetActiveProjectTree();
    if (CTreeFormView* form = tree ? tree->GetFormView() : nullptr)
        form->SetEntry(nullptr);
}

void ApplicationFolderHost::SetSelectionSuspended(int suspended)
{
    CProjectTree* tree = GetActiveProjectTree();
    if (!tree)
        return;
    const int count = tree->GetSelectionSuppression();
    tree->SetSelectionSuppression(suspended ? count + 1 : std::max(0, count - 1));
}

// Mode 1 refills the entry's item with its children, mode 2 renews the item itself; then it is shown
// expanded.
void ApplicationFolderHost::InsertTreeEntry(int mode, CTreeEntry* entry)
{
    CProjectTree* tree = GetActiveProjectTree();
    if (!tree || tree->GetBusy() || !IsValidPointer(entry))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTreeWidgetItem* item = tree->FindTreeItem(entry);
    if (item) {
        if (mode == 1) {
            tree->UnloadChildren(item, entry);
            tree->LoadChildren(item, entry);
        } else {
            tree->UpdateItem(item, entry);
        }
        item->setExpanded(true);
        tree->scrollToItem(item);
    }
    QApplication::restoreOverrideCursor();
}

bool ApplicationFolderHost::FillChildItems(CTreeCtrlEx* tree, QTreeWidgetItem* item, CTreeEntry* entry)
{
    auto* projectTree = dynamic_cast<CProjectTree*>(tree);
    if (!projectTree)
        return false;
    projectTree->FillChildItems(item, entry);
    return true;
}

ApplicationFolderHost& TheApplicationFolderHost()
{
    static ApplicationFolderHost host;
    return host;
}

void InstallFolderHost()
{
    SetFolderHost(&TheApplicationFolderHost());
}
