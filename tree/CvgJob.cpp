#include "tree/CvgJob.h"

#include "files/MessagePump.h"
#include "platform/TickCount.h"
#include "tree/CJobList.h"

CvgJob::CvgJob() : m_dueTime(GetTickCount64()) {}

void CvgStartableJob::Start()
{
    GetJobList().AddOrReschedule(this);
}

void CvgStartableJob::StartAndWait(int stepMs)
{
    // A job the list deleted after its run, or coalesced into another one, could not be watched for its
    // done flag: this one is queued as it is and stays with its caller.
    SetDeleteWhenDone(0);
    m_done = 0;
    if (!GetJobList().Append(this))
        return;
    while (m_done == 0)
        WaitPumpingMessages(stepMs);
}
