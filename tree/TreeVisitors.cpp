/*
 * Emits the class bookkeeping that the message-class macro needs for each visitor listed, and
 * implements the entry list one of them carries. That list takes what Add receives and hands it
 * out again by index, by object or through a callback. It holds plain pointers, so an entry is
 * destroyed here only when a removal is asked to delete it.
 */
#include "tree/TreeVisitors.h"

#include "tree/CTreeEntry.h"

VELK_IMPLEMENT_MESSAGE_CLASS(CEnthaelt)
VELK_IMPLEMENT_MESSAGE_CLASS(CExpandTreeEntry)
VELK_IMPLEMENT_MESSAGE_CLASS(CReferenzCombobox)
VELK_IMPLEMENT_MESSAGE_CLASS(CTreeEntryDeleted)
VELK_IMPLEMENT_MESSAGE_CLASS(CVerweisChanged)
VELK_IMPLEMENT_MESSAGE_CLASS(CspCollectReference)
VELK_IMPLEMENT_MESSAGE_CLASS(CspRenewReference)
VELK_IMPLEMENT_MESSAGE_CLASS(CPrepareMove)
VELK_IMPLEMENT_MESSAGE_CLASS(CSaveAll)
VELK_IMPLEMENT_MESSAGE_CLASS(CspCopyCreated)
VELK_IMPLEMENT_MESSAGE_CLASS(CCheckChildren)
VELK_IMPLEMENT_MESSAGE_CLASS(CMarkIndexEintrag)
VELK_IMPLEMENT_MESSAGE_CLASS(CspCopyFiles)
VELK_IMPLEMENT_MESSAGE_CLASS(CspCountDocuments)
VELK_IMPLEMENT_MESSAGE_CLASS(CspCreateMappeItemFromMarkedDocument)
VELK_IMPLEMENT_MESSAGE_CLASS(CspDeleteDocumentensMarkedToDelete)
VELK_IMPLEMENT_MESSAGE_CLASS(CspDoOcrForAllNotRecognizedDocuments)
VELK_IMPLEMENT_MESSAGE_CLASS(CspSearchDocument)
VELK_IMPLEMENT_MESSAGE_CLASS(CspSelectBitmapsWithoutOcrAsOcrReady)
VELK_IMPLEMENT_MESSAGE_CLASS(CspSetupDokumentendateiCache)
VELK_IMPLEMENT_MESSAGE_CLASS(CspStartPrepareOcr)
VELK_IMPLEMENT_MESSAGE_CLASS(CspUpdateSearchInfo)
VELK_IMPLEMENT_MESSAGE_CLASS(CspDocumentOk)
VELK_IMPLEMENT_MESSAGE_CLASS(CspDocumentWithErrors)
VELK_IMPLEMENT_MESSAGE_CLASS(CspFindMarked)
VELK_IMPLEMENT_MESSAGE_CLASS(CspUnselectAll)
VELK_IMPLEMENT_MESSAGE_CLASS(CspUpdateSearchInfoFolder)
VELK_IMPLEMENT_MESSAGE_CLASS(CspAttachToMail)

int CspSetupDokumentendateiCache::RemoveAt(int index, int deleteIt)
{
    if (index < 0 || index >= m_Collected.GetSize())
        return 0;
    // Fetched before the removal, because afterwards the index stands for the following entry.
    CObject* object = m_Collected.GetAt(index);
    m_Collected.RemoveAt(index);
    if (deleteIt)
        delete object;
    return 1;
}

// Drops the first match only: with A, B, A in the list, removing A leaves B, A.
int CspSetupDokumentendateiCache::Remove(CObject* object, int deleteIt)
{
    for (int index = 0; index < m_Collected.GetSize(); ++index) {
        if (m_Collected.GetAt(index) == object)
            return RemoveAt(index, deleteIt);
    }
    return 0;
}

void CspSetupDokumentendateiCache::ForEach(const std::function<void(CTreeEntry*)>& function)
{
    if (!function)
        return;
    // The size is read again on each pass, but a callback must not remove the current entry: the
    // next one would move into its index and be passed over.
    for (int index = 0; index < m_Collected.GetSize(); ++index)
        function(GetAt(index));
}

void CspSetupDokumentendateiCache::Add(CTreeEntry* entry)
{
    m_Collected.Add(entry);
}

CTreeEntry* CspSetupDokumentendateiCache::GetAt(int index) const
{
    if (index < 0 || index >= m_Collected.GetSize())
        return nullptr;
    // The array stores CObject pointers, so the entry type is recovered by a checked cast.
    return dynamic_cast<CTreeEntry*>(m_Collected.GetAt(index));
}
