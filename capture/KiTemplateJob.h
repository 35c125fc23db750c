#pragma once
// The analysis of a prompt with a template on a worker thread: the job record the pane hands to the
// thread, the result record the thread posts back with WM_KITEMPLATERESULT, and the receiver the thread
// posts to. The thread frees the job; the pane frees the result, or the thread does when the pane is
// gone.

#include "platform/CString.h"
#include "platform/RegisteredMessage.h"

#include <memory>
#include <mutex>

class QObject;

// The result of a template analysis (KiTemplateResult), wParam 0.
inline constexpr UINT WM_KITEMPLATERESULT = WM_APP + 217;

// Where a worker posts the result: the pane while it exists. The pane clears it when it goes, under the
// same lock under which the worker posts, so a worker never posts to a destroyed pane.
class KiTemplateReceiver
{
public:
    explicit KiTemplateReceiver(QObject* window) : m_window(window) {}
    void Forget();
    // Posts the result when the window still exists; false (the result freed) otherwise. Any thread.
    bool Post(std::unique_ptr<struct KiTemplateResult> result);

private:
    std::mutex m_mutex;
    QObject* m_window;
};

struct KiTemplateJob
{
    CString prompt;
    CString templateName;
    // The document's "Bezeichnung".
    CString documentDesignation;
    CString model;
    // The pane's receiver; shared, since the pane may go while the thread runs.
    std::shared_ptr<KiTemplateReceiver> window;
};

struct KiTemplateResult
{
    CString templateName;
    CString documentDesignation;
    CString model;
    CString answer;
    CString errorText;
    bool success = false;
};

std::unique_ptr<KiTemplateResult> NewKiTemplateResult();
void DeleteKiTemplateResult(std::unique_ptr<KiTemplateResult>& result);
void DeleteKiTemplateJob(std::unique_ptr<KiTemplateJob>& job);

// The thread's body: asks the AI server (no system prompt) and posts the result; frees the job.
void RunKiTemplateWorker(KiTemplateJob* job);
