#pragma once
// The AI batch over a folder: every collected document's text goes to the AI server, one after the
// other, and each answer is stored as the document's "ki" side file. The worker touches no tree entry;
// it needs only the record, which it owns, and reports progress (WM_KIBATCHPROGRESS) after every
// document. When analyses failed, the last error text follows the last progress message
// (WM_OCRFINISHED, wParam 1), so that the batch does not seem to have done what it did not.

#include "platform/CString.h"

#include <memory>
#include <utility>
#include <vector>

class CaptureMessageReceiver;

class KiBatchJob
{
public:
    KiBatchJob() = default;
    ~KiBatchJob();
    KiBatchJob(const KiBatchJob&) = delete;
    KiBatchJob& operator=(const KiBatchJob&) = delete;

    // The analyses in order; a failed one writes nothing, so the next batch collects it again.
    void Run();

    // Per document: its recognised text (trimmed) and the full path of its "ki" file.
    std::vector<std::pair<CString, CString>> items;
    // "KiOllamaModel", trimmed, read when the batch starts.
    CString model;
    // Not owned; may be null.
    CaptureMessageReceiver* window = nullptr;
    int total = 0;
};

// Frees the record the owner holds (a batch that could not be started).
void DeleteKiBatchJob(std::unique_ptr<KiBatchJob>& owner);
// The thread procedure: runs the batch and frees the record. Answers 0.
int RunAiBatchWorker(KiBatchJob* job);
