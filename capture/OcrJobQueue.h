#pragma once
// Text recognition of stored pages in the background. Jobs wait in one queue, under one mutex with the
// count of running workers, and start in the order they were queued; up to one worker per processor
// core takes them, each running one OCR program at a time at below-normal priority with one OpenMP
// thread. The program writes its text under a temporary name beside the page, which becomes the
// page's ".txt" only when the program ended by itself with exit code 0: a ".txt" is never seen half
// written. With "KiAutoNachScan" the text then goes to the AI server, one request at a time, and the
// answer is written as the page's ".ki". Workers report to the job's window (WM_OCRFINISHED,
// WM_KIRESULT) and free a record nobody can take.

#include "platform/CString.h"

#include <QStringList>
#include <functional>

class CaptureMessageReceiver;

// How long one OCR program may run before it is ended, in ms.
inline constexpr int ocrTimeLimitMs = 120000;
// Tests shorten the limit with it; 0 or less restores ocrTimeLimitMs.
void SetOcrTimeLimitMs(int limitMs);

struct OcrJob
{
    // The OCR program as found; it gets the source image, the output base and the parameters.
    CString program;
    QStringList parameters;
    CString sourceImage;
    // TESSDATA_PREFIX for the program; empty: the program's environment keeps its own.
    CString tessdataFolder;
    // Base + ".txt" and base + ".ki"; the base is the stored page's path without its extension.
    CString textFile;
    CString aiFile;
    CString documentPath;
    // "KiOllamaModel", trimmed.
    CString model;
    // May be null: nothing is reported.
    CaptureMessageReceiver* reportWindow = nullptr;
    // The source image is temporary and is deleted once the program has run.
    bool deleteSource = false;
    bool aiAfterRecognition = false;
};

// The changes to the OCR program's environment: the names taken out and the "NAME=value" entries set.
struct TesseractEnvironment
{
    QStringList removed;
    QStringList set;
};

// User-interface thread: queues the recognition of the image for the stored document and makes sure a
// worker runs. When no OCR program is found, the failure is reported at once.
void QueueOcrJob(const CString& sourceImage, const CString& documentPath, bool deleteSource,
                 CaptureMessageReceiver* reportWindow);
// The body of a worker: takes the front job until the queue is empty.
void OcrWorkerLoop();
// Runs one job on the calling worker.
void RunOcrJob(const OcrJob& job);
// Reports the failure to the job's window: WM_KIRESULT with a record when the AI step was asked for,
// else WM_OCRFINISHED with wParam 1 and the text.
void PostOcrFailure(const OcrJob& job, const CString& text);
// OMP_THREAD_LIMIT=1 always; with a tessdata folder every TESSDATA_PREFIX of the environment, in
// whatever letter case, is taken out and TESSDATA_PREFIX set to the folder.
TesseractEnvironment BuildTesseractEnvironment(const CString& tessdataFolder);
// The number of OCR programs that may run at once.
int MaxOcrWorkers();
// Whether no job waits and no worker runs: every queued job has ended and posted what it posts.
bool OcrQueueIdle();

// Starts a detached thread running the function; false when no thread could be started. Tests replace
// it to see what happens when the system refuses a thread; null restores the real one.
using OcrThreadStarter = std::function<bool(std::function<void()>)>;
void SetOcrThreadStarter(OcrThreadStarter starter);
