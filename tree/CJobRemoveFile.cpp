#include "tree/CJobRemoveFile.h"

#include "files/CFileSystem.h"
#include "files/RemoveLaterHook.h"
#include "platform/TickCount.h"
#include "tree/CJobList.h"

void CJobRemoveFile::Run()
{
    // Queued again only while the file is not due yet or still held open; gone or deleted ends it.
    SetRepeat(0);
    if (GetTickCount64() < m_notBefore) {
        SetRepeat(1);
    } else if (!m_fileName.Exists()) {
        // Nothing left to remove.
    } else if (!m_fileName.CanOpenForWriting()) {
        SetRepeat(1);
    } else {
        CFileSystem().Delete(m_fileName);
    }
    SetDone(1);
}

namespace {

void QueueRemoveFile(const CFilename& file, ULONGLONG notBefore)
{
    auto* job = new CJobRemoveFile;
    job->SetFileName(file);
    if (notBefore != 0)
        job->SetNotBefore(notBefore);
    if (!GetJobList().Append(job))
        delete job;
}

// The file functions hand files they cannot remove now to this list.
[[maybe_unused]] const bool removeLaterRegistered = (SetRemoveLaterHandler(&QueueRemoveFile), true);

} // namespace
