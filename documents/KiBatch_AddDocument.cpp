/*
 * Queues an item only for a document that has text and no "ki" file yet; that file marks it as
 * done, so a repeated batch passes over documents already answered.
 */
#include "documents/KiBatch_AddDocument.h"

#include "capture/KiBatchJob.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentOcrText.h"
#include "files/PathFunctions.h"

bool KiBatch_AddDocument(KiBatchJob& job, CDokumentendatei* document)
{
    if (!document)
        return true;
    const CString aiFile = ChangeExtension(GetDocumentIdentifierPath(*document), "ki");
    if (FileExists(aiFile))
        return true;
    CString text = GetDocumentOcrText(*document);
    text.Trim();
    if (text.IsEmpty())
        return true;
    job.items.emplace_back(text, aiFile);
    return true;
}
