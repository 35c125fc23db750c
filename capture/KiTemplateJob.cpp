/*
 * Runs one template analysis on a worker thread and hands its result to the pane as a Qt event.
 * The worker owns the job from its first line; the result moves on into the event.
 */
#include "capture/KiTemplateJob.h"

#include "capture/CaptureMessages.h"
#include "capture/OllamaClient.h"

#include <QCoreApplication>

void KiTemplateReceiver::Forget()
{
    std::lock_guard lock(m_mutex);
    m_window = nullptr;
}

bool KiTemplateReceiver::Post(std::unique_ptr<KiTemplateResult> result)
{
    std::lock_guard lock(m_mutex);
    // On false the by-value parameter still owns the result and frees it.
    if (!m_window)
        return false;
    // Posted under the lock, so Forget cannot clear the window between test and post. Qt takes
    // over the event and with it the result.
    QCoreApplication::postEvent(
        m_window, new CRecordMessageEvent<KiTemplateResult>(WM_KITEMPLATERESULT, 0, std::move(result)));
    return true;
}

std::unique_ptr<KiTemplateResult> NewKiTemplateResult()
{
    return std::make_unique<KiTemplateResult>();
}

void DeleteKiTemplateResult(std::unique_ptr<KiTemplateResult>& result)
{
    result.reset();
}

void DeleteKiTemplateJob(std::unique_ptr<KiTemplateJob>& job)
{
    job.reset();
}

void RunKiTemplateWorker(KiTemplateJob* jobRecord)
{
    // Taken over first, so that the job is freed on every way out.
    std::unique_ptr<KiTemplateJob> job(jobRecord);
    if (!job)
        return;
    std::unique_ptr<KiTemplateResult> result = NewKiTemplateResult();
    result->templateName = job->templateName;
    result->documentDesignation = job->documentDesignation;
    result->model = job->model;
    result->success = OllamaAsk(job->prompt, job->model, result->answer, result->errorText);
    if (job->window)
        job->window->Post(std::move(result));
    DeleteKiTemplateJob(job);
}
