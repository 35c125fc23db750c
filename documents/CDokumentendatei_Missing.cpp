// Document entries whose file went missing outside the program leave the tree through a deferred check.

#include "documents/CDokumentendatei.h"

#include "documents/CCheckToDelete.h"
#include "documents/DocumentFillScope.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "tree/CJobList.h"

#include <QDir>
#include <QFileInfo>

bool CDokumentendatei::IsFileFolderPresent()
{
    return QFileInfo(GetFullPath().q()).dir().exists();
}

int CDokumentendatei::IsShownInTree()
{
    if (!theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen)
        return 1;
    if (const auto look = DocumentFillScope::LookAt(this, m_Dateiname); look && look->file)
        return 1;
    // The exact name is one look-up; a name that differs from the file's only in case costs a listing
    // of the folder, which the check does once when it runs instead of on every question of the tree.
    const QFileInfo file(GetFullPath().q());
    if (file.exists())
        return 1;
    // A folder that is gone as a whole is out of reach, not emptied: its entries stay.
    if (!file.dir().exists() || FindPendingCheck(this))
        return 1;
    // While another check waits, this one merges into it; the next question of the tree queues anew.
    auto* job = new CCheckToDelete(this);
    if (!GetJobList().AddOrReschedule(job))
        delete job;
    return 1;
}

void CDokumentendatei::DropPendingChecks()
{
    CJobList& jobs = GetJobList();
    while (CCheckToDelete* check = FindPendingCheck(this)) {
        check->SetDocument(nullptr);
        // The list holds one owned check under its name at a time: that one leaves the list at once.
        for (int index = 0; index < jobs.GetCount(); ++index) {
            auto* first = dynamic_cast<CCheckToDelete*>(jobs.GetAt(index));
            if (!first)
                continue;
            if (first == check && check->GetDeleteWhenDone())
                jobs.RemoveByName(CCheckToDelete::JobName());
            break;
        }
    }
}
