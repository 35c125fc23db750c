/*
 * Runs Tesseract on image documents and puts the text beside the image as a ".txt" file.
 * BuildOcrRun turns a path into a job, StartOcrBatch works through the jobs on a detached thread
 * and RunOcrProgram carries out each. RunOcrBatch handles one document, waits and reports;
 * OcrUnrecognizedDocuments walks a subtree twice, with OcrAllVisitDocument counting first and
 * queuing second. The worker gets copies only, so tree entries and progress windows stay with the
 * calling thread.
 */
#include "documents/DocumentRecognition.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "documents/DocumentOcrText.h"
#include "documents/LastShownDocument.h"
#include "files/Exec.h"
#include "files/FindProgram.h"
#include "files/ProcessRunner.h"
#include "files/ProgramTemporaries.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeVisitors.h"
#include "ui/CProgressWnd.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include <unistd.h>

namespace {

const CString notFoundText =
    "Tesseract nicht gefunden. Bitte bei Extra/Parameter/Texterkennung den Pfad zu tesseract.exe eingeben.";
const CString notImageText = "Die Texterkennung funktioniert nur bei einem Bitmapformat. (tif, jpg, png)";
const CString titleText = "Texterkennung Tesseract";
const CString nothingToRecogniseText =
    "Hier gibt es keine noch nicht erkannten Dokumente: jedes Bilddokument (tif, jpg, png) wurde schon "
    "erkannt oder hat seinen Text.";

std::atomic<int> g_timeLimitMs{defaultDocumentOcrTimeLimitMs};

std::mutex g_observerMutex;
OcrBatchObserver g_observer;

void TellObserver(const std::vector<OcrRun>& batch, bool wait)
{
    OcrBatchObserver observer;
    {
        // The observer is copied under the lock and called outside it, so it may itself call
        // SetOcrBatchObserver without a deadlock.
        std::lock_guard lock(g_observerMutex);
        observer = g_observer;
    }
    if (observer)
        observer(batch, wait);
}

// Why nothing can be written into the folder, in the words of the message; empty when it looks
// writable.
QString WhyFolderIsNotWritable(const QString& folder)
{
    if (::access(QFile::encodeName(folder).constData(), W_OK) == 0)
        return QString();
    const QString quoted = "\u201E" + QDir::toNativeSeparators(folder) + "\u201C";
    switch (errno) {
    case ENOENT:
        return QString("der Ordner %1 existiert nicht").arg(quoted);
    case ENOTDIR:
        return QString("%1 ist kein Ordner").arg(quoted);
    case EACCES:
    case EPERM:
        return QString("im Ordner %1 fehlt die Schreibberechtigung").arg(quoted);
    case EROFS:
        return QString("der Ordner %1 liegt auf einem schreibgeschützten Datenträger").arg(quoted);
    default:
        return QString("in den Ordner %1 kann nicht geschrieben werden").arg(quoted);
    }
}

// What failed in German, then what the program itself said.
QString OcrFailureText(const OcrRun& run, const OcrRunOutcome& outcome)
{
    const QString programText = QString::fromLocal8Bit(outcome.error).trimmed();
    const QString textFile = QDir::toNativeSeparators(run.outputBase.q() + ".txt");
    const QString why = WhyFolderIsNotWritable(QFileInfo(run.outputBase.q()).absolutePath());
    QString text;
    // An unwritable folder is named first because it explains a failure whatever the exit code.
    // With exit code 0, a silent program is reported as having found no text, and one that wrote a
    // message as unable to write the file.
    if (!why.isEmpty())
        text =
            QString("Die Textdatei \u201E%1\u201C konnte nicht geschrieben werden: %2.").arg(textFile, why);
    else if (outcome.exitCode == 0)
        text = programText.isEmpty()
                   ? QString("Die Texterkennung hat keinen Text geliefert.")
                   : QString("Die Textdatei \u201E%1\u201C konnte nicht geschrieben werden.").arg(textFile);
    else
        text = QString("Die Texterkennung von \u201E%1\u201C ist fehlgeschlagen (Rückgabewert %2).")
                   .arg(QDir::toNativeSeparators(run.image.q()))
                   .arg(outcome.exitCode);
    if (!programText.isEmpty())
        text += "\n\nMeldung von tesseract:\n" + programText;
    return text;
}

bool MoveIntoPlace(const QString& from, const QString& to)
{
    // rename replaces an older text at once: a reader sees the old text or the new one.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Held by a shared_ptr in both the worker and the waiting caller, so it lives as long as either
// needs it. The vectors keep their size while the worker runs, and the caller reads the outcomes
// only after done is set, which is why they need no lock.
struct BatchState
{
    std::vector<OcrRun> runs;
    std::vector<OcrRunOutcome> outcomes;
    std::atomic<bool> done{false};
};

} // namespace

void SetDocumentOcrTimeLimitMs(int limitMs)
{
    // Batches already running keep the limit they started with.
    g_timeLimitMs = limitMs > 0 ? limitMs : defaultDocumentOcrTimeLimitMs;
}

void SetOcrBatchObserver(OcrBatchObserver observer)
{
    std::lock_guard lock(g_observerMutex);
    g_observer = std::move(observer);
}

bool IsOcrImagePath(const CString& documentPath)
{
    // Only the last extension counts, in upper or lower case: "SCAN.TIF" passes, "scan.tiff" and
    // "scan.jpeg" do not.
    const QString suffix = QFileInfo(documentPath.q()).suffix().toLower();
    return suffix == "tif" || suffix == "jpg" || suffix == "png";
}

bool CheckOcrPrerequisites(CDokumentendatei& /*document*/, const CString& program,
                           const CString& documentPath)
{
    // The program is checked before the image type, so at most one message appears.
    if (program.IsEmpty() || !QFileInfo(program.q()).isFile()) {
        AfxMessageBox(notFoundText, MB_OK | MB_ICONERROR);
        return false;
    }
    if (!IsOcrImagePath(documentPath)) {
        AfxMessageBox(notImageText, MB_OK | MB_ICONERROR);
        return false;
    }
    return true;
}

OcrRun BuildOcrRun(const CString& program, const CString& documentPath)
{
    OcrRun run;
    run.program = QFileInfo(program.q()).absoluteFilePath();
    const QFileInfo image(documentPath.q());
    // Absolute: a name beginning with "-" is never taken for an option.
    run.image = image.absoluteFilePath();
    // completeBaseName drops only the last extension: "/d/a.b.tif" gives "/d/a.b", and the text
    // lands in "/d/a.b.txt". OcrAllVisitDocument looks for the same name when it decides whether a
    // text exists.
    run.outputBase = image.absolutePath() + "/" + image.completeBaseName();
    const QString ocrFolder = QFileInfo(run.program.q()).absolutePath();
    // Split first, then filled in: a folder with blanks or quotes stays inside its argument.
    run.parameters = SplitCommandLineArguments(theOptions.Parameter_tesseract);
    for (QString& parameter : run.parameters)
        parameter.replace("%OCRDIR%", ocrFolder);
    const QString tessdata = ocrFolder + "/tessdata";
    // Without a tessdata folder beside the program the field stays empty, and the run inherits the
    // environment's own setting.
    if (QFileInfo(tessdata).isDir())
        run.tessdataFolder = tessdata;
    return run;
}

CString BuildOcrCommandText(const OcrRun& run)
{
    // This text is for display; the process gets its arguments as a list. Passing all values in
    // one arg call keeps a "%1" inside a path from being replaced.
    return QString("\"%1\" \"%2\" \"%3\" %4")
        .arg(run.program.q(), run.image.q(), run.outputBase.q(), run.parameters.join(' '));
}

OcrRunOutcome RunOcrProgram(const OcrRun& run, int timeLimitMs)
{
    OcrRunOutcome outcome;
    const QFileInfo base(run.outputBase.q());
    // The random part keeps two runs of the same image from writing to one temporary file.
    const QString temporaryBase =
        OcrTemporaryBase(base.absolutePath(), base.fileName(), QUuid::createUuid().toString(QUuid::Id128));

    ProcessRequest request;
    request.program = run.program.q();
    request.environment = QProcessEnvironment::systemEnvironment();
    // Several programs run side by side; each keeps to one thread.
    request.environment.insert("OMP_THREAD_LIMIT", "1");
    if (!run.tessdataFolder.IsEmpty()) {
        // Other spellings of the variable are removed first, so only the value set below remains.
        // keys() returns a copy, which makes removing inside the loop valid.
        for (const QString& name : request.environment.keys()) {
            if (name.compare("TESSDATA_PREFIX", Qt::CaseInsensitive) == 0)
                request.environment.remove(name);
        }
        request.environment.insert("TESSDATA_PREFIX", run.tessdataFolder.q());
    }
    // Tesseract expects the image and the output base ahead of its options, and adds ".txt" to the
    // base itself.
    request.arguments << run.image.q() << temporaryBase << run.parameters;
    request.timeoutMs = timeLimitMs;
    // Enough of the error output for a message; the rest is dropped.
    request.keptOutputBytes = 65536;
    const ProcessResult result = RunProcess(request);
    outcome.started = result.started;
    outcome.timedOut = result.timedOut;
    outcome.exitCode = result.exitCode;
    outcome.error = result.error;
    const QString temporaryText = temporaryBase + ".txt";
    // Only a run that started, ended in time with exit code 0 and left a file may replace the
    // text; otherwise an older text stays as it was.
    if (result.started && !result.timedOut && result.exitCode == 0 && QFileInfo::exists(temporaryText))
        outcome.textWritten = MoveIntoPlace(temporaryText, run.outputBase.q() + ".txt");
    // After a successful rename there is nothing left under this name; in the other cases this
    // clears a partial text.
    QFile::remove(temporaryText);
    return outcome;
}

// Runs the jobs one after another on a single thread; the outcome at an index belongs to the run
// at the same index. A caller that does not wait gets an empty vector, and failures then show only
// in the log.
std::vector<OcrRunOutcome> StartOcrBatch(std::vector<OcrRun> batch, bool wait, int /*runsSideBySide*/)
{
    // The observer has to be told before the batch is moved into the shared state.
    TellObserver(batch, wait);
    auto state = std::make_shared<BatchState>();
    state->runs = std::move(batch);
    state->outcomes.resize(state->runs.size());
    const int limitMs = g_timeLimitMs.load();
    try {
        std::thread([state, limitMs] {
            for (size_t index = 0; index < state->runs.size(); ++index) {
                state->outcomes[index] = RunOcrProgram(state->runs[index], limitMs);
                const OcrRunOutcome& outcome = state->outcomes[index];
                if (!outcome.textWritten)
                    qWarning().noquote() << "Texterkennung ohne Ergebnis:" << state->runs[index].image.q()
                                         << QString::fromLocal8Bit(outcome.error).trimmed();
            }
            // Set last, since the waiting thread reads the outcomes as soon as it sees this flag.
            state->done = true;
        }).detach();
    } catch (const std::system_error&) {
        qWarning() << "Die Texterkennung konnte nicht gestartet werden.";
        return wait ? state->outcomes : std::vector<OcrRunOutcome>{};
    }
    if (!wait)
        return {};
    // Each run ends at its time limit, so this wait ends too.
    while (!state->done.load()) {
        // Keeps the windows alive during the wait. AllEvents includes user input, so other
        // handlers can run before this function returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return state->outcomes;
}

// Recognises this one document, whether or not it was recognised before, and blocks until the run
// has ended.
void CDokumentendatei::RunOcrBatch()
{
    const CString program = FindProgram(theOptions.tesseract);
    const CString documentPath = GetFullPath();
    if (!CheckOcrPrerequisites(*this, program, documentPath))
        return;
    const OcrRun run = BuildOcrRun(program, documentPath);

    CProgressWnd progress(nullptr, titleText);
    progress.SetRange(0, 2, 1);
    progress.SetText("");
    const CString commandText = BuildOcrCommandText(run);
    progress.SetText(commandText);
    const std::vector<OcrRunOutcome> outcomes = StartOcrBatch({run}, true);
    progress.SetText(commandText, TRUE);

    const OcrRunOutcome outcome = outcomes.empty() ? OcrRunOutcome{} : outcomes.front();
    const QString error = QString::fromLocal8Bit(outcome.error).trimmed();
    // The order matters: a run that timed out had also started, and the exit code says something
    // only about a run that started and ended by itself.
    if (outcome.timedOut) {
        AfxMessageBox(CString(QString("Die Texterkennung wurde nach %1 Sekunden abgebrochen.")
                                  .arg(g_timeLimitMs.load() / 1000)),
                      MB_OK | MB_ICONERROR);
    } else if (!outcome.started) {
        AfxMessageBox(CString("Die Texterkennung konnte nicht gestartet werden."), MB_OK | MB_ICONERROR);
    } else if (outcome.exitCode != 0 || !outcome.textWritten) {
        AfxMessageBox(CString(OcrFailureText(run, outcome)), MB_OK | MB_ICONERROR);
    } else if (!error.isEmpty()) {
        // Notes of a good run are not errors.
        qInfo().noquote() << error;
    }
    {
        // The mark is set after a failed run too, so later walks over the tree skip the document;
        // this command can still repeat it.
        CEditEntryScope scope(this);
        m_wurde_mit_Texterkennung_bearbeitet = 1;
    }
    // The information pane shows the new text at once, not only when the document is selected again.
    if (GetLastShownDocument() == this)
        ShowInfoText();
}

void OcrUnrecognizedDocuments(CTreeEntry* entry, bool oneBatch, bool explainIdle)
{
    if (!entry || !FindTreeDocument(entry))
        return;
    OcrBatchRun run;
    run.program = FindProgram(theOptions.tesseract);
    if (run.program.IsEmpty()) {
        if (explainIdle)
            AfxMessageBox(notFoundText, MB_OK | MB_ICONERROR);
        return;
    }
    CProgressWnd progress(nullptr, "Texterkennung...");
    run.progress = &progress;
    CspDoOcrForAllNotRecognizedDocuments visitor;
    visitor.SetPointer(&run);

    // The first walk changes no document. It finds the number that the progress range and the
    // batch limit are computed from.
    run.countingPass = true;
    entry->Accept(&visitor);
    run.countingPass = false;
    run.visited = 0;
    progress.SetRange(0, run.documentCount, 1);
    progress.PeekAndPump(TRUE);
    // A cancel up to here ends the command before any document is marked or any program started.
    if (progress.m_bCancelled)
        return;
    if (run.documentCount == 0) {
        if (explainIdle)
            AfxMessageBox(nothingToRecogniseText, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // A batch leaves when it grows beyond the limit, so 10 documents give limit 2 and batches of
    // 3, 3, 3 and 1, each on its own thread. With fewer than 4 the limit is 0 and each document
    // goes alone. The large number keeps everything in one batch that can be waited for.
    run.batchLimit = oneBatch ? 99999 : run.documentCount / 4;
    // From here on the counter holds the documents queued so far and drives the progress position.
    run.documentCount = 0;
    entry->Accept(&visitor);
    // Sends off the rest that never exceeded the limit. After a cancel in the second walk this
    // still runs, because the documents queued by then are already marked.
    if (!run.openBatch.empty()) {
        const std::vector<OcrRunOutcome> outcomes = StartOcrBatch(std::move(run.openBatch), oneBatch);
        int timedOut = 0;
        // The outcomes are empty unless the batch was waited for, so the message on timeouts
        // appears only with oneBatch.
        for (const OcrRunOutcome& outcome : outcomes)
            timedOut += outcome.timedOut ? 1 : 0;
        if (timedOut > 0)
            AfxMessageBox(CString(QString("Die Texterkennung von %1 Dokument(en) wurde nach %2 Sekunden "
                                          "abgebrochen.")
                                      .arg(timedOut)
                                      .arg(g_timeLimitMs.load() / 1000)),
                          MB_OK | MB_ICONERROR);
    }
}

void OcrAllVisitDocument(CDokumentendatei& document, CspDoOcrForAllNotRecognizedDocuments* visitor)
{
    auto* run = visitor ? dynamic_cast<OcrBatchRun*>(visitor->GetPointer()) : nullptr;
    if (!run)
        return;
    if (run->progress) {
        // Pumping the window for every one of many thousand documents costs more than the walk itself.
        if (run->visited++ % 32 == 0)
            run->progress->PeekAndPump(TRUE);
        // The counter starts at 0 in each walk, so pumping falls on documents 1, 33, 65 and so on.
        // Once a cancel is noticed, the remaining visits return here.
        if (run->progress->m_bCancelled)
            return;
    }
    // The flag is the cheapest of the skip rules; their order changes nothing else.
    if (document.Getwurde_mit_Texterkennung_bearbeitet())
        return;
    const CString documentPath = document.GetFullPath();
    if (!IsOcrImagePath(documentPath))
        return;
    const QFileInfo image(documentPath.q());
    // An existing text, even an empty one, is never replaced by this walk.
    if (QFileInfo::exists(image.absolutePath() + "/" + image.completeBaseName() + ".txt"))
        return;
    // Counting comes after the skip rules, so both walks select documents by the same tests.
    if (run->countingPass) {
        ++run->documentCount;
        if (run->progress)
            run->progress->SetText(CString(QString("%1 Dokumente gefunden").arg(run->documentCount)));
        return;
    }
    if (run->program.IsEmpty())
        return;
    CEditEntryScope scope(&document);
    run->openBatch.push_back(BuildOcrRun(run->program, documentPath));
    // Marked when queued, not when the text arrives, so another walk does not queue the document
    // again while the worker is still busy.
    document.Setwurde_mit_Texterkennung_bearbeitet(1);
    if (static_cast<int>(run->openBatch.size()) > run->batchLimit) {
        StartOcrBatch(std::move(run->openBatch), false);
        // A moved-from vector has no guaranteed content; clearing it gives the next batch a
        // defined start.
        run->openBatch.clear();
    }
    ++run->documentCount;
    if (run->progress) {
        run->progress->SetPos(run->documentCount);
        run->progress->SetText(CString(QString("%1 Dokumente bearbeitet").arg(run->documentCount)));
    }
}

void CDokumentendatei::EnsureOcrText()
{
    // Text on any one page is enough to stop here, and text of blanks alone counts as none.
    if (!CString(GetDocumentOcrText(*this)).Trim().IsEmpty())
        return;
    // A missing mark on the document or on a page below it calls for a run. When all are marked,
    // images that gave no text are not recognised again on each call.
    bool needed = !Getwurde_mit_Texterkennung_bearbeitet();
    if (!needed) {
        ForEachDokumentendatei(this, [&](CDokumentendatei* page) {
            if (!page->Getwurde_mit_Texterkennung_bearbeitet())
                needed = true;
            return true;
        });
    }
    // The single batch makes the call wait, so whatever text was recognised can be read on return.
    if (needed)
        OcrUnrecognizedDocuments(this, true);
}
