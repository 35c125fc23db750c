#include "app/FolderCommandHookInstall.h"

#include "app/CMainFrame.h"
#include "app/CProjectTree.h"
#include "app/CVELK_DokumentTemplate.h"
#include "folders/FolderHooks.h"
#include "tree/CTreeEntry.h"
#include "tree/CTreeFormView.h"

#include <QApplication>
#include <QTreeWidgetItem>

namespace {

// The form lock: the form lets go of its entry, so that ending the edit takes nothing over; the tree
// gives the form its entry again when it selects one.
void LockProjectTreeForm()
{
    CProjectTree* tree = GetActiveProjectTree();
    if (CTreeFormView* form = tree ? tree->GetFormView() : nullptr)
        form->SetEntry(nullptr);
}

void SetSelectionSuspended(int suspended)
{
    CProjectTree* tree = GetActiveProjectTree();
    if (!tree)
        return;
    const int count = tree->GetSelectionSuppression();
    tree->SetSelectionSuppression(suspended ? count + 1 : std::max(0, count - 1));
}

// Mode 1 refills the entry's item with its children, mode 2 renews the item itself; then it is shown
// expanded.
void InsertTreeEntry(int mode, CTreeEntry* entry)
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

} // namespace

void InstallFolderCommandHooks()
{
    FolderCommandTreeFunctions functions;
    functions.hasProjectTree = [] { return GetActiveProjectTree() != nullptr; };
    functions.lockForm = LockProjectTreeForm;
    functions.setSelectionSuspended = SetSelectionSuspended;
    functions.insertTreeEntry = InsertTreeEntry;
    functions.showStatusText = [](const CString& text) {
        if (CMainFrame* frame = GetMainFrame())
            frame->ShowStatusText(text);
    };
    SetFolderCommandTreeFunctions(std::move(functions));
}
