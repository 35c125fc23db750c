#pragma once
// AI analysis of one document and of a page group. The starter copies what the worker needs into a
// heap request; a detached worker asks the AI server and posts a KiResult (WM_KIRESULT) to the main
// frame's receiver, which frees it when no frame takes it. The page-group analysis waits for each
// page's text file, writes the answer as the "ki" side file beside the top document and then posts.

#include "platform/CString.h"

#include <QStringList>

#include <functional>
#include <memory>

class CaptureMessageReceiver;
class CDokumentendatei;

struct KiAnalyseRequest
{
    CString ocrText;
    CString model;
    CString documentPath;
    // Null: nobody takes the result.
    CaptureMessageReceiver* window = nullptr;
};

struct KiGroupAnalyseRequest
{
    QStringList textFiles;
    CString documentPath;
    CString model;
    CaptureMessageReceiver* window = nullptr;
};

// How often and how long the page-group analysis looks for a page's text file.
inline constexpr int kiGroupWaitRounds = 60;
inline constexpr int kiGroupWaitStepMs = 250;
// Tests shorten the step; 0 or less restores it.
void SetKiGroupWaitStepMs(int stepMs);

// Starts a detached thread running the function; false when none could be started. Tests replace it;
// null restores the real one.
using KiThreadStarter = std::function<bool(std::function<void()>)>;
void SetKiThreadStarter(KiThreadStarter starter);

// EnsureOcrText, then StartKiAnalysis.
void RecogniseAndAnalyse(CDokumentendatei& document);
void KiAnalyseThread(std::unique_ptr<KiAnalyseRequest> request);

// Appends the path of the document's text file (own name, else the identifier name when that exists).
void AddOcrTextFile(QStringList& list, CDokumentendatei& document);
// Analyses the page group that holds the document.
void StartKiGroupAnalysis(CDokumentendatei& document);
void KiGroupAnalyseThread(std::unique_ptr<KiGroupAnalyseRequest> request);

// Writes the answer as a "ki" side file through a temporary file and a rename: Latin-1 when every
// character fits, else UTF-8 with byte-order mark. Never throws.
bool WriteKiSideFile(const CString& path, const CString& answer);
