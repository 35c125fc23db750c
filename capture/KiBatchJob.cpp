/*
 * Runs the AI analyses one by one on a worker and writes each answer straight to its file, so
 * finished documents survive a later failure. RunAiBatchWorker takes over the record and calls
 * Run, which reports through the capture receiver. Post results are ignored: without a target the
 * batch still goes on.
 */
#include "capture/KiBatchJob.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/OllamaClient.h"
#include "files/CFilename.h"
#include "files/LogFile.h"

#include <exception>

KiBatchJob::~KiBatchJob() = default;

void KiBatchJob::Run()
{
    CString lastError;
    int handled = 0;
    for (const auto& [text, aiFile] : items) {
        CString answer;
        CString error;
        if (OllamaAnalyseDocument(text, model, answer, error))
            CFilename(aiFile).WriteTextFile(answer);
        else
            lastError = error;
        // Failures count too: with 3 documents and the second failing, progress still runs 1, 2,
        // 3.
        ++handled;
        PostCaptureMessage(window, WM_KIBATCHPROGRESS, static_cast<WPARAM>(handled), total);
    }
    // Only the last failure is kept, so several failures give one message.
    if (!lastError.IsEmpty())
        PostCaptureMessage(window, std::make_unique<CRecordMessageEvent<CString>>(
                                       WM_OCRFINISHED, 1, std::make_unique<CString>(lastError)));
}

void DeleteKiBatchJob(std::unique_ptr<KiBatchJob>& owner)
{
    owner.reset();
}

int RunAiBatchWorker(KiBatchJob* job)
{
    // Ownership is taken first, so the record is freed on every way out, including an exception.
    std::unique_ptr<KiBatchJob> owned(job);
    if (!owned)
        return 0;
    // An exception must not end the process with the worker; the documents not reached stay
    // without a "ki" file and are collected again by the next batch.
    try {
        owned->Run();
    } catch (const std::exception& failure) {
        WriteLogLine("KI-Stapel abgebrochen: " + CString(failure.what()));
    } catch (...) {
        WriteLogLine("KI-Stapel abgebrochen: Unbekannter Fehler aufgetreten.");
    }
    return 0;
}
