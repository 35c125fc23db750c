#pragma once
// The deferred check that takes a document entry out of the tree when its file is missing. It is
// queued when the project tree shows the entry and checks the file again when it runs, so a file that
// came back in the meantime keeps its entry. An entry whose directory is missing as a whole (an
// unmounted disk or share) is never removed: its files are only out of reach.

#include "tree/CvgJob.h"

class CDokumentendatei;

class CCheckToDelete : public CvgStartableJob
{
public:
    explicit CCheckToDelete(CDokumentendatei* document = nullptr) : m_Document(document) {}

    void Run() override;
    CString GetJobName() const override { return JobName(); }
    ULONGLONG GetDelay() const override { return 20; }

    CDokumentendatei* GetDocument() const { return m_Document; }
    // The document's destructor clears it, so a job still queued never reaches a deleted entry.
    void SetDocument(CDokumentendatei* document) { m_Document = document; }

    // Queues a check of the document as a job its caller keeps and waits for it, keeping the user
    // interface alive, at most timeoutMs; checks at once when the list does not take the job. True
    // when the check ran. A check still pending at the timeout is left to the list, which deletes it.
    static bool RunAndWait(CDokumentendatei* document, int timeoutMs = 5000);

    static CString JobName() { return "CheckToDelete"; }

private:
    CDokumentendatei* m_Document = nullptr;
};

// The first queued check of the document, or null.
CCheckToDelete* FindPendingCheck(const CDokumentendatei* document);
