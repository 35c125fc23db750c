#include "capture/OcrJobQueue.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/CaptureState.h"
#include "capture/FindTesseract.h"
#include "capture/KiResult.h"
#include "capture/OllamaClient.h"
#include "files/CFilename.h"
#include "files/CScopeGuard.h"
#include "files/CStdioFileEx.h"
#include "files/Exec.h"
#include "files/ProcessRunner.h"
#include "files/ProgramTemporaries.h"
#include "options/COptions.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QThread>
#include <atomic>
#include <cstdio>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// The capture mode of "Nächster Dokumentenscan": its pages are analysed as one document when its
// capture ends, not page by page.
constexpr int followOnPagesMode = 1;
// The niceness of "below normal".
constexpr const char* belowNormalNiceness = "10";
// What env and nice answer when they cannot run the program they were given.
constexpr int cannotInvokeExitCode = 126;
constexpr int notFoundExitCode = 127;

const char* const notFoundText =
    "Texterkennung nach dem Scannen nicht möglich: Tesseract (tesseract.exe) wurde nicht gefunden.";
const char* const cannotStartText =
    "Tesseract (tesseract.exe) konnte nicht gestartet werden. Bitte den Pfad in den Optionen prüfen.";
const char* const timedOutText = "Die Texterkennung wurde abgebrochen, weil Tesseract nicht innerhalb von "
                                 "zwei Minuten fertig geworden ist.";
const char* const noTextFileText =
    "Tesseract hat keine Textdatei erzeugt (bitte Tesseract-Pfad und Parameter "
    "'-l deu' in den Optionen prüfen).";
const char* const noTextText = "Tesseract konnte keinen Text im gescannten Dokument erkennen.";
const char* const workerFailedText = "Die Hintergrund-Texterkennung ist fehlgeschlagen.";

struct OcrJobQueue
{
    std::mutex mutex;
    std::deque<OcrJob> jobs;
    int runningWorkers = 0;
};

// Never destroyed: a worker still running when the process ends takes its next job from it while the
// program's static objects are destroyed.
OcrJobQueue& Queue()
{
    static OcrJobQueue* const queue = new OcrJobQueue;
    return *queue;
}

std::atomic<int> g_timeLimitMs{ocrTimeLimitMs};
// The AI step after recognition runs one request at a time, however many workers recognise.
std::mutex g_aiMutex;

bool StartDetachedThread(std::function<void()> function)
{
    try {
        std::thread(std::move(function)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::mutex g_starterMutex;
OcrThreadStarter g_starter;

bool StartWorker()
{
    OcrThreadStarter starter;
    {
        std::lock_guard lock(g_starterMutex);
        starter = g_starter;
    }
    return starter ? starter(OcrWorkerLoop) : StartDetachedThread(OcrWorkerLoop);
}

void RemoveSourceIfTemporary(const OcrJob& job)
{
    if (job.deleteSource)
        QFile::remove(job.sourceImage.q());
}

// No worker could be started. When none runs either, the queued jobs would wait for ever: they fail.
void WorkerDidNotStart()
{
    std::vector<OcrJob> orphans;
    {
        std::lock_guard lock(Queue().mutex);
        --Queue().runningWorkers;
        if (Queue().runningWorkers > 0)
            return;
        orphans.assign(Queue().jobs.begin(), Queue().jobs.end());
        Queue().jobs.clear();
    }
    for (const OcrJob& job : orphans) {
        RemoveSourceIfTemporary(job);
        PostOcrFailure(job, cannotStartText);
    }
}

// The helpers come from the system's own folders, so that no folder on the PATH can stand in for them.
QString SystemProgram(const char* name)
{
    return QStandardPaths::findExecutable(name, {"/usr/bin", "/bin"});
}

// The program runs through env (its environment) and nice (its priority): the process runner starts a
// program with the environment and priority of this one.
bool BuildRequest(const OcrJob& job, const QString& outputBase, ProcessRequest& request)
{
    // Never destroyed either, for a job that starts while the process ends.
    static const QString& env = *new QString(SystemProgram("env"));
    static const QString& nice = *new QString(SystemProgram("nice"));
    if (env.isEmpty() || nice.isEmpty())
        return false;
    const TesseractEnvironment environment = BuildTesseractEnvironment(job.tessdataFolder);
    request.program = env;
    for (const QString& name : environment.removed)
        request.arguments << "-u" << name;
    request.arguments << environment.set;
    request.arguments << nice << "-n" << belowNormalNiceness << "--";
    request.arguments << job.program.q() << QFileInfo(job.sourceImage.q()).absoluteFilePath() << outputBase;
    request.arguments << job.parameters;
    request.timeoutMs = g_timeLimitMs.load();
    // The program's progress lines are read and dropped.
    request.keptOutputBytes = 0;
    return true;
}

bool IsRunnableProgram(const CString& program)
{
    const QFileInfo info(program.q());
    return info.isFile() && info.isExecutable();
}

bool MoveIntoPlace(const QString& from, const QString& to)
{
    // rename replaces an older text at once, so a reader sees the old text or the new one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void PostOcrFinished(const OcrJob& job)
{
    PostCaptureMessage(job.reportWindow, WM_OCRFINISHED, 0, 0);
}

void RunAiStep(const OcrJob& job)
{
    std::unique_ptr<KiResult> record;
    NewKiResult(record);
    record->documentPath = job.documentPath;
    record->started = 1;

    CString text;
    if (!LoadTextFile(job.textFile, text, 0, 1) || CString(text).Trim().IsEmpty()) {
        record->errorText = noTextText;
    } else {
        CString answer;
        CString error;
        bool analysed = false;
        {
            std::lock_guard lock(g_aiMutex);
            analysed = OllamaAnalyseDocument(text, job.model, answer, error);
        }
        if (analysed) {
            CFilename(job.aiFile).WriteTextFile(answer);
            record->resultText = answer;
            record->resultPresent = 1;
            record->status = 0;
        } else {
            record->errorText = error;
        }
    }
    PostCaptureMessage(job.reportWindow,
                       std::make_unique<CRecordMessageEvent<KiResult>>(WM_KIRESULT, 0, std::move(record)));
}

} // namespace

void SetOcrTimeLimitMs(int limitMs)
{
    g_timeLimitMs = limitMs > 0 ? limitMs : ocrTimeLimitMs;
}

int MaxOcrWorkers()
{
    return std::max(1, QThread::idealThreadCount());
}

void SetOcrThreadStarter(OcrThreadStarter starter)
{
    std::lock_guard lock(g_starterMutex);
    g_starter = std::move(starter);
}

TesseractEnvironment BuildTesseractEnvironment(const CString& tessdataFolder)
{
    TesseractEnvironment environment;
    environment.set << "OMP_THREAD_LIMIT=1";
    if (tessdataFolder.IsEmpty())
        return environment;
    const QStringList names = QProcessEnvironment::systemEnvironment().keys();
    for (const QString& name : names) {
        if (name.compare("TESSDATA_PREFIX", Qt::CaseInsensitive) == 0)
            environment.removed << name;
    }
    environment.set << "TESSDATA_PREFIX=" + tessdataFolder.q();
    return environment;
}

void QueueOcrJob(const CString& sourceImage, const CString& documentPath, bool deleteSource,
                 CaptureMessageReceiver* reportWindow)
{
    OcrJob job;
    job.sourceImage = sourceImage;
    job.documentPath = documentPath;
    job.deleteSource = deleteSource;
    job.reportWindow = reportWindow;
    job.aiAfterRecognition = theOptions.KiAutoNachScan != 0 && GetCaptureMode() != followOnPagesMode;
    job.model = theOptions.KiOllamaModel;
    job.model.Trim();

    job.program = FindTesseract();
    if (job.program.IsEmpty()) {
        RemoveSourceIfTemporary(job);
        PostOcrFailure(job, notFoundText);
        return;
    }

    const QFileInfo document(documentPath.q());
    const CString base = document.absolutePath() + "/" + document.completeBaseName();
    job.textFile = base + ".txt";
    job.aiFile = base + ".ki";

    const int lastSeparator = job.program.ReverseFind('/');
    const CString ocrFolder = lastSeparator > 0 ? job.program.Left(lastSeparator) : CString();
    // Split first, then filled in: a folder with blanks or quotes stays inside its argument.
    job.parameters = SplitCommandLineArguments(theOptions.Parameter_tesseract);
    if (!ocrFolder.IsEmpty()) {
        for (QString& parameter : job.parameters)
            parameter.replace("%OCRDIR%", ocrFolder.q());
        // The system's tesseract finds its own data; only a program with its data beside it is told.
        const CString tessdata = ocrFolder + "/tessdata";
        if (QFileInfo(tessdata.q()).isDir())
            job.tessdataFolder = tessdata;
    }

    bool startWorker = false;
    {
        std::lock_guard lock(Queue().mutex);
        Queue().jobs.push_back(std::move(job));
        if (Queue().runningWorkers < MaxOcrWorkers()) {
            ++Queue().runningWorkers;
            startWorker = true;
        }
    }
    if (startWorker && !StartWorker())
        WorkerDidNotStart();
}

bool OcrQueueIdle()
{
    std::lock_guard lock(Queue().mutex);
    return Queue().jobs.empty() && Queue().runningWorkers == 0;
}

void OcrWorkerLoop()
{
    for (;;) {
        OcrJob job;
        {
            std::lock_guard lock(Queue().mutex);
            if (Queue().jobs.empty()) {
                --Queue().runningWorkers;
                return;
            }
            job = std::move(Queue().jobs.front());
            Queue().jobs.pop_front();
        }
        // An exception must not end the process with the worker; the job fails instead.
        try {
            RunOcrJob(job);
        } catch (...) {
            PostOcrFailure(job, workerFailedText);
        }
    }
}

void RunOcrJob(const OcrJob& job)
{
    const QFileInfo textFile(job.textFile.q());
    if (!IsRunnableProgram(job.program)) {
        RemoveSourceIfTemporary(job);
        PostOcrFailure(job, cannotStartText);
        return;
    }
    // The program writes under a name of its own beside the page, on the same file system, so that its
    // text reaches its place by a rename. The reserved file keeps the name taken while it runs; a page
    // folder that takes no new file takes no text either.
    QTemporaryFile reserved(OcrTemporaryTemplate(textFile.absolutePath(), textFile.completeBaseName()));
    if (!reserved.open()) {
        RemoveSourceIfTemporary(job);
        PostOcrFailure(job, noTextFileText);
        return;
    }
    reserved.close();
    const QString outputBase = reserved.fileName();
    const QString written = outputBase + ".txt";
    // Whatever the program left there goes; after the rename there is nothing left to remove.
    const CScopeGuard removeWritten([&written] { QFile::remove(written); });
    ProcessRequest request;
    if (!BuildRequest(job, outputBase, request)) {
        RemoveSourceIfTemporary(job);
        PostOcrFailure(job, cannotStartText);
        return;
    }

    const ProcessResult result = RunProcess(request);
    RemoveSourceIfTemporary(job);
    if (!result.started || result.exitCode == cannotInvokeExitCode || result.exitCode == notFoundExitCode) {
        PostOcrFailure(job, cannotStartText);
        return;
    }
    if (result.timedOut) {
        PostOcrFailure(job, timedOutText);
        return;
    }
    if (result.exitCode != 0 || !QFileInfo(written).isFile() || !MoveIntoPlace(written, job.textFile.q())) {
        PostOcrFailure(job, noTextFileText);
        return;
    }
    if (!job.aiAfterRecognition) {
        PostOcrFinished(job);
        return;
    }
    RunAiStep(job);
}

void PostOcrFailure(const OcrJob& job, const CString& text)
{
    if (!IsCaptureWindow(job.reportWindow))
        return;
    if (job.aiAfterRecognition) {
        std::unique_ptr<KiResult> record;
        NewKiResult(record);
        record->documentPath = job.documentPath;
        record->started = 1;
        record->resultPresent = 0;
        record->errorText = text;
        PostCaptureMessage(job.reportWindow, std::make_unique<CRecordMessageEvent<KiResult>>(
                                                 WM_KIRESULT, 0, std::move(record)));
        return;
    }
    PostCaptureMessage(job.reportWindow, std::make_unique<CRecordMessageEvent<CString>>(
                                             WM_OCRFINISHED, 1, std::make_unique<CString>(text)));
}
