#pragma once
// Text recognition of document files already in the project. Each document is one run of the OCR
// program (the setting "tesseract"; image, output base, then the split "Parameter_tesseract"), never
// through a shell. A batch is a list of runs done in turn by a detached runner; the program writes to a
// temporary output base beside the image, renamed to "<base>.txt" once it ended, so that readers never
// see half a text. Only the awaited batch is waited for, processing window events, at most
// DocumentOcrTimeLimitMs per document.

#include "platform/CObject.h"
#include "platform/CString.h"

#include <QByteArray>
#include <QStringList>

#include <functional>
#include <vector>

class CDokumentendatei;
class CProgressWnd;
class CTreeEntry;
class CspDoOcrForAllNotRecognizedDocuments;

struct OcrRun
{
    CString program;
    CString image;
    // Image path without its extension; the text becomes base + ".txt".
    CString outputBase;
    QStringList parameters;
    // TESSDATA_PREFIX for the program; empty: the environment keeps its own.
    CString tessdataFolder;
};

struct OcrRunOutcome
{
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;
    bool textWritten = false;
    QByteArray error;
};

// The run state of one OcrUnrecognizedDocuments; the visitor points at it.
class OcrBatchRun : public CObject
{
public:
    int documentCount = 0;
    bool countingPass = false;
    int batchLimit = 0;
    // The OCR program found for the run.
    CString program;
    CProgressWnd* progress = nullptr;
    // Documents visited in this pass; the window is pumped every few of them.
    int visited = 0;
    // The runs of the batch being filled.
    std::vector<OcrRun> openBatch;
};

inline constexpr int defaultDocumentOcrTimeLimitMs = 120000;
// Tests shorten the limit per document; 0 or less restores the default.
void SetDocumentOcrTimeLimitMs(int limitMs);

// OCR program present and document of an image type ("tif", "jpg", "png"); shows the refusal itself.
// The program is the one FindProgram found for the setting "tesseract" (empty: none).
bool CheckOcrPrerequisites(CDokumentendatei& document, const CString& program, const CString& documentPath);
bool IsOcrImagePath(const CString& documentPath);
// The run for one image: parameters split, then "%OCRDIR%" filled in; TESSDATA_PREFIX only when
// "<OCR folder>/tessdata" exists.
OcrRun BuildOcrRun(const CString& program, const CString& documentPath);
// "\"program\" \"document\" \"base\" parameters", shown in the progress window.
CString BuildOcrCommandText(const OcrRun& run);
// Runs one OCR program to its end or the time limit; any thread.
OcrRunOutcome RunOcrProgram(const OcrRun& run, int timeLimitMs);
// Starts the runs in turn on a detached thread. With wait the caller's thread processes window events
// until the batch ended and gets the outcomes (empty without wait). A runner that cannot start gives
// outcomes that did not start.
std::vector<OcrRunOutcome> StartOcrBatch(std::vector<OcrRun> batch, bool wait, int runsSideBySide = 1);

// Recognises the unrecognised image documents at and below the entry: a counting walk, then a working
// walk that starts a batch whenever it holds more than its limit (a quarter of the count, or 99999
// with oneBatch, whose last batch is waited for). With explainIdle a run that does nothing says why
// (no OCR program found, no document to recognise).
void OcrUnrecognizedDocuments(CTreeEntry* entry, bool oneBatch, bool explainIdle = false);
// What a document does when the recognition visitor reaches it.
void OcrAllVisitDocument(CDokumentendatei& document, CspDoOcrForAllNotRecognizedDocuments* visitor);

// Tests see every batch as it starts.
using OcrBatchObserver = std::function<void(const std::vector<OcrRun>& batch, bool wait)>;
void SetOcrBatchObserver(OcrBatchObserver observer);
