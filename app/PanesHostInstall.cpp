/*
 * Hands the panes one host object that looks up the active project tree anew on each call, so a
 * change of project window needs no new installation.
 */
#include "app/PanesHostInstall.h"

#include "app/CProjectTree.h"
#include "app/CVELK_DokumentTemplate.h"
#include "panes/PanesHost.h"

namespace {

class ApplicationPanesHost final : public PanesHost
{
public:
    bool SelectOnlyInProjectTree(CTreeEntry* entry) override
    {
        CProjectTree* tree = GetActiveProjectTree();
        // Without an active tree the answer is false, as for a failed selection.
        return tree && tree->SelectOnly(entry);
    }
};

} // namespace

void InstallPanesHost()
{
    // Static, because only its address is handed over.
    static ApplicationPanesHost host;
    SetPanesHost(&host);
}
