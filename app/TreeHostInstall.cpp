/*
 * Forwards the tree's questions to the application's functions for the active project. The active
 * window is looked up anew at every such call, so changing it needs no new registration.
 */
#include "app/TreeHostInstall.h"

#include "app/CProjectTree.h"
#include "app/CVELK_DokumentTemplate.h"
#include "tree/TreeHost.h"

namespace {

class ApplicationTreeHost final : public TreeHost
{
public:
    CTreeEntry* ShownEntry() override { return GetActiveTreeEntry(); }
    // Nothing here: the project tree's own selection handling sets the current entry.
    void ClearCurrentEntry() override {}
    CTreeDocument* ActiveTreeDocument() override { return FindActiveTreeDocument(); }
    CTreeFormView* ProjectTreeForm() override { return GetActiveProjectForm(); }
    void RefreshEntryInProjectTree(CTreeEntry* entry, CTreeEntry* other) override
    {
        RefreshEntryInActiveProjectTree(entry, other);
    }
    void EndEntryEdit(int flag) override
    {
        // Without an active project tree the call has no effect.
        if (CProjectTree* active = GetActiveProjectTree())
            active->EndEntryEdit(flag);
    }
};

} // namespace

void InstallTreeHost()
{
    // Static because SetTreeHost receives its address, which must outlast this function.
    static ApplicationTreeHost host;
    SetTreeHost(&host);
}
