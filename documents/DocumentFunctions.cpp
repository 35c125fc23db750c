/*
 * Serves callers that hold only a plain tree entry by wrapping lambdas in two tree visitors, one
 * climbing to the top and one walking the children. The cache and inf helpers both go through
 * FindParentOrdner.
 */
#include "documents/DocumentFunctions.h"

#include "documents/CDokumentendatei.h"
#include "tree/COSpider.h"
#include "tree/COToTop.h"
#include "tree/IOrdner.h"

IOrdner* FindParentOrdner(CTreeEntry* entry)
{
    if (!entry)
        return nullptr;
    IOrdner* found = nullptr;
    COToTop request([&found](CTreeEntry* current) {
        found = GetOrdnerInterface(current);
        // False ends the climb at the first folder; going on would overwrite it with the result
        // for a higher entry.
        return found == nullptr;
    });
    entry->AcceptToTop(&request);
    return found;
}

void ForEachDokumentendatei(CTreeEntry* entry, const std::function<bool(CDokumentendatei*)>& function)
{
    if (!entry || !function)
        return;
    COSpider spider([&function](CTreeEntry* visited) {
        auto* document = dynamic_cast<CDokumentendatei*>(visited);
        // Other entries answer true, so documents below them are still reached.
        return document ? function(document) : true;
    });
    entry->AcceptChildren(&spider);
}

bool HasDokumentendateiParent(CTreeEntry* entry)
{
    return entry && dynamic_cast<CDokumentendatei*>(entry->GetParent()) != nullptr;
}

void RebuildFolderDocumentCache(CTreeEntry* entry)
{
    if (IOrdner* folder = FindParentOrdner(entry))
        folder->RebuildDocumentCache();
}

void SaveFolderInfFile(CTreeEntry* entry)
{
    if (IOrdner* folder = FindParentOrdner(entry))
        folder->SaveInfFile();
}
