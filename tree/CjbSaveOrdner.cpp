/*
 * Carries out the delayed save of a folder: Run writes the folder's own info file, then sends
 * CspWriteInf over its whole document. A deletion notice, registered under the job's address for
 * as long as the job lives, clears the folder pointer.
 */
#include "tree/CjbSaveOrdner.h"

#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeEntry.h"
#include "tree/CspWriteInf.h"
#include "tree/IOrdner.h"
#include "tree/TreeNotifications.h"

CjbSaveOrdner::CjbSaveOrdner()
{
    RegisterEntryDeletedNotify(
        [this](CObject* entry, void*) {
            if (entry && entry == m_Ordner)
                m_Ordner = nullptr;
        },
        this);
}

CjbSaveOrdner::~CjbSaveOrdner()
{
    UnregisterEntryDeletedNotify(this);
}

void CjbSaveOrdner::Run()
{
    if (!IsValidPointer(m_Ordner))
        return;
    CTreeEntry* folder = m_Ordner;
    if (IOrdner* ordner = GetOrdnerInterface(folder))
        ordner->SaveInfFile();
    CTreeDocument* document = FindTreeDocument(folder);
    if (!document)
        return;
    CspWriteInf visitor;
    document->Accept(&visitor);
}

void QueueSaveOrdner(CTreeEntry* folder, const CString& infFilePath)
{
    if (!folder)
        return;
    auto* job = new CjbSaveOrdner;
    job->SetText(infFilePath);
    job->SetOrdner(folder);
    // The job name contains the path, so the text must be set before this; jobs of other folders
    // have other names and stay queued.
    GetJobList().RemoveByName(job->GetJobName());
    QueueNewJob(job);
}
