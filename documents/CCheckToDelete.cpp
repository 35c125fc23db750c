/*
 * Removes a document entry whose file is missing, when the job list runs the job or at once if the
 * list refuses it. Run collects parent, list and tree documents while the entry is still in place,
 * announces the removal, takes the entry out and destroys it, then sends a CttWriteInf up from the
 * parent. FindPendingCheck recognises a job by its m_Document.
 */
#include "documents/CCheckToDelete.h"

#include "documents/CDokumentendatei.h"
#include "files/MessagePump.h"
#include "platform/TickCount.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/FolderRequests.h"

void CCheckToDelete::Run()
{
    CDokumentendatei* document = m_Document;
    if (document && !document->IsFilePresent() && document->IsFileFolderPresent()) {
        CTreeEntry* parent = document->GetParent();
        CObArray* list = document->GetParentObArray();
        if (list && document->CanDelete()) {
            const int index = document->Position();
            if (index >= 0) {
                CTreeDocument* treeDocument = FindTreeDocument(document);
                CTreeDocument* rootDocument = document->GetRootDocument();
                if (treeDocument)
                    treeDocument->OnRemoveEntry(document, list, list->GetSize());
                document->OnDeleted();
                if (rootDocument)
                    rootDocument->UpdateDelete(document, nullptr);
                if (treeDocument)
                    treeDocument->SetModifiedFlag(TRUE);
                if (rootDocument && rootDocument != treeDocument)
                    rootDocument->SetModifiedFlag(TRUE);
                // OnDeleted may have changed the list; the entry goes from where it stands now.
                std::unique_ptr<CTreeEntry> owned = document->TakeOut();
                // Cleared before the entry is destroyed, or the current entry would dangle.
                if (GetCurrentTreeEntry() == document)
                    SetCurrentTreeEntry(nullptr);
                // Forgotten before the destruction, so a search for the document's checks no
                // longer matches this job.
                m_Document = nullptr;
                owned.reset();
            }
        }
        // Also reached when CanDelete refused. The parent was read at the start because the
        // document may be gone by now.
        if (parent) {
            CttWriteInf request;
            parent->AcceptToTop(&request);
        }
    }
    // Set on every path, even for a null document, so that RunAndWait stops waiting.
    SetDone(1);
}

bool CCheckToDelete::RunAndWait(CDokumentendatei* document, int timeoutMs)
{
    auto* job = new CCheckToDelete(document);
    // The job must outlive its run, because the loop below polls GetDone.
    job->SetDeleteWhenDone(0);
    if (!GetJobList().Append(job)) {
        job->Run();
        delete job;
        return true;
    }
    const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
    while (job->GetDone() == 0 && GetTickCount64() < end)
        WaitPumpingMessages(1);
    // Asked again because the job may have finished during the last pump before the time ran out.
    if (job->GetDone() == 0) {
        // Still queued: the list runs it later and deletes it then.
        job->SetDeleteWhenDone(1);
        return false;
    }
    delete job;
    return true;
}

CCheckToDelete* FindPendingCheck(const CDokumentendatei* document)
{
    CJobList& jobs = GetJobList();
    for (int index = 0; index < jobs.GetCount(); ++index) {
        auto* check = dynamic_cast<CCheckToDelete*>(jobs.GetAt(index));
        if (check && check->GetDocument() == document)
            return check;
    }
    return nullptr;
}
