/*
 * Serves the document view's requests through one static host, whose address is handed over at
 * installation. The only state it keeps is the navigator made for the latest tree request.
 */
#include "app/PreviewHostInstall.h"

#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectTreeNavigatorOfTree.h"
#include "documents/CDokumentendatei.h"
#include "preview/PreviewHost.h"
#include "ui/CNeuerName.h"

#include <memory>

namespace {

class ApplicationPreviewHost final : public PreviewHost
{
public:
    ProjectTreeNavigator* ProjectTree() override
    {
        CProjectTree* tree = GetActiveProjectTree();
        if (!tree)
            return nullptr;
        // A new navigator for each call binds it to the tree active now. It replaces the one
        // before, so a pointer from an earlier call is invalid from here on.
        m_Navigator = std::make_unique<ProjectTreeNavigatorOfTree>(tree);
        return m_Navigator.get();
    }

    void OpenForEditing(CObject* object) override
    {
        if (auto* document = dynamic_cast<CDokumentendatei*>(object))
            document->OpenForEditing();
    }

    bool EditNewName(CString& name) override
    {
        CNeuerName object;
        object.SetName(name);
        if (!CNeuerName::Edit(&object))
            return false;
        // Reached only after a confirmed dialog; on cancel the caller's name stays untouched.
        name = object.GetName();
        return true;
    }

private:
    std::unique_ptr<ProjectTreeNavigatorOfTree> m_Navigator;
};

} // namespace

void InstallPreviewHost()
{
    static ApplicationPreviewHost host;
    SetPreviewHost(&host);
}
