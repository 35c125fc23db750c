/*
 * Has recognised text analysed in the background, for one document or for a whole group. The
 * calling side collects the text or the paths of the text files in a request together with the
 * model and the receiving window, and a thread body takes the request over. The thread asks Ollama
 * and posts one KiResult to the window, with either the answer or an error text. It works from the
 * copies in the request and does not touch the document objects.
 */
#include "documents/DocumentAnalysis.h"

#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/KiResult.h"
#include "capture/OllamaClient.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentFunctions.h"
#include "documents/DocumentOcrText.h"
#include "documents/DocumentRecognition.h"
#include "documents/DocumentsHost.h"
#include "files/CStdioFileEx.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/AtomicSaveFile.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <mutex>
#include <thread>

namespace {

const CString noTextText =
    "Kein erkannter Text für die KI-Analyse vorhanden.\nBitte prüfen Sie, ob Tesseract "
    "eingerichtet ist und Text erkannt wurde.";
const CString noGroupTextText = "Für die Dokumentgruppe liegt kein erkannter OCR-Text vor.";
const CString cannotStartText = "Die KI-Analyse konnte nicht gestartet werden.";

// Atomic, because group threads read it while SetKiGroupWaitStepMs may be changing it.
std::atomic<int> g_waitStepMs{kiGroupWaitStepMs};

std::mutex g_hookMutex;
KiThreadStarter g_starter;

bool StartThread(std::function<void()> body)
{
    // The starter is copied under the lock and called after its release, so it may run the body at
    // once or set another starter without a deadlock.
    KiThreadStarter starter;
    {
        std::lock_guard lock(g_hookMutex);
        starter = g_starter;
    }
    if (starter)
        return starter(std::move(body));
    // The constructor of std::thread throws system_error when no thread can be made. A started
    // thread is detached, so nothing waits for its end.
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

void ShowStatusText(const CString& text)
{
    if (DocumentsHost* host = GetDocumentsHost())
        host->ShowStatusText(text);
}

CaptureMessageReceiver* ResultWindow()
{
    CaptureMessageReceiver* receiver = CaptureMessageReceiver::MainFrame();
    return IsCaptureWindow(receiver) ? receiver : nullptr;
}

void PostResult(CaptureMessageReceiver* window, std::unique_ptr<KiResult> result)
{
    // Without a frame the event and its record are deleted at once.
    PostCaptureMessage(window,
                       std::make_unique<CRecordMessageEvent<KiResult>>(WM_KIRESULT, 0, std::move(result)));
}

// Prefers the text file beside the document's own path, then the one beside its identifier path.
// If neither exists, the first path is returned, and the group thread waits for that file.
CString TextPathOf(CDokumentendatei& document)
{
    CString candidate = ChangeExtension(document.GetFullPath(), "txt");
    if (!FileExists(candidate)) {
        const CString identifierCandidate = ChangeExtension(GetDocumentIdentifierPath(document), "txt");
        if (FileExists(identifierCandidate))
            candidate = identifierCandidate;
    }
    return candidate;
}

} // namespace

void SetKiGroupWaitStepMs(int stepMs)
{
    // Zero or a negative step restores the default.
    g_waitStepMs = stepMs > 0 ? stepMs : kiGroupWaitStepMs;
}

void SetKiThreadStarter(KiThreadStarter starter)
{
    std::lock_guard lock(g_hookMutex);
    g_starter = std::move(starter);
}

bool WriteKiSideFile(const CString& path, const CString& answer)
{
    const QString text = answer.q();
    // One character above 0xFF decides for the whole file: "ü" (0xFC) still fits Latin-1, while
    // "€" (0x20AC) turns the file into UTF-8 with a byte order mark.
    bool latin1 = true;
    for (const QChar character : text) {
        if (character.unicode() > 0xFF) {
            latin1 = false;
            break;
        }
    }
    QByteArray bytes;
    if (latin1) {
        bytes = text.toLatin1();
    } else {
        bytes = QByteArray("\xEF\xBB\xBF") + text.toUtf8();
    }
    // All line ends become "\n" first, because expanding directly would turn an existing "\r\n"
    // into "\r\r\n".
    bytes.replace("\r\n", "\n");
    bytes.replace("\n", "\r\n");
    AtomicSaveFile file(path.q());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

void CDokumentendatei::StartKiAnalysis()
{
    if (!Getwurde_mit_Texterkennung_bearbeitet())
        OcrUnrecognizedDocuments(this, true);
    const CString text = CString(GetDocumentOcrText(*this)).Trim();
    if (text.IsEmpty()) {
        AfxMessageBox(noTextText, MB_OK | MB_ICONWARNING);
        return;
    }
    auto request = std::make_unique<KiAnalyseRequest>();
    request->ocrText = text;
    request->documentPath = GetFullPath();
    request->model = theOptions.KiOllamaModel;
    request->window = ResultWindow();
    ShowStatusText("KI-Analyse läuft im Hintergrund...");
    // A std::function must be copyable and a unique_ptr is not, so a shared pointer carries it.
    // The body moves the request out and can use it only once; a second run would pass null, and
    // the thread function would return.
    auto shared = std::make_shared<std::unique_ptr<KiAnalyseRequest>>(std::move(request));
    if (!StartThread([shared] { KiAnalyseThread(std::move(*shared)); })) {
        // The request goes with the unstarted body.
        AfxMessageBox(cannotStartText, MB_OK | MB_ICONERROR);
    }
}

void KiAnalyseThread(std::unique_ptr<KiAnalyseRequest> request)
{
    if (!request)
        return;
    std::unique_ptr<KiResult> result;
    NewKiResult(result);
    result->documentPath = request->documentPath;
    result->started = 1;
    CString answer;
    CString error;
    if (OllamaAnalyseDocument(request->ocrText, request->model, answer, error)) {
        result->resultText = answer;
        result->resultPresent = 1;
        result->status = 0;
    } else {
        result->errorText = error;
        result->status = 1;
    }
    PostResult(request->window, std::move(result));
}

void RecogniseAndAnalyse(CDokumentendatei& document)
{
    document.EnsureOcrText();
    document.StartKiAnalysis();
}

void AddOcrTextFile(QStringList& list, CDokumentendatei& document)
{
    list << TextPathOf(document).q();
}

// Starts from any page of a group: it climbs while the parent is itself a document, so the
// analysis covers the whole group and the result carries the top document's path.
void StartKiGroupAnalysis(CDokumentendatei& document)
{
    CDokumentendatei* top = &document;
    while (auto* parent = dynamic_cast<CDokumentendatei*>(top->GetParent()))
        top = parent;
    top->SendMarkHint(0);
    auto request = std::make_unique<KiGroupAnalyseRequest>();
    // The top document first, then its follow-on pages in list order.
    AddOcrTextFile(request->textFiles, *top);
    ForEachDokumentendatei(top, [&](CDokumentendatei* page) {
        AddOcrTextFile(request->textFiles, *page);
        return true;
    });
    request->documentPath = top->GetFullPath();
    request->model = theOptions.KiOllamaModel;
    request->window = ResultWindow();
    ShowStatusText(CString(QString("KI-Analyse für Dokumentgruppe (%1 Seiten) läuft im Hintergrund...")
                               .arg(request->textFiles.size())));
    auto shared = std::make_shared<std::unique_ptr<KiGroupAnalyseRequest>>(std::move(request));
    if (!StartThread([shared] { KiGroupAnalyseThread(std::move(*shared)); }))
        AfxMessageBox(cannotStartText, MB_OK | MB_ICONERROR);
}

void KiGroupAnalyseThread(std::unique_ptr<KiGroupAnalyseRequest> request)
{
    if (!request)
        return;
    CString joined;
    for (const QString& path : request->textFiles) {
        // Waits for each file in turn, at most kiGroupWaitRounds steps, and not at all when it
        // exists. A file that stays missing, cannot be loaded or is blank is skipped, and the
        // other pages are still analysed.
        for (int round = 0; round < kiGroupWaitRounds && !QFileInfo::exists(path); ++round)
            QThread::msleep(static_cast<unsigned long>(g_waitStepMs.load()));
        if (!QFileInfo::exists(path))
            continue;
        CString text;
        if (!LoadTextFile(CString(path), text, 0, 1))
            continue;
        text.Trim();
        if (text.IsEmpty())
            continue;
        // The separator goes in only between texts that are not empty, so skipped pages leave no
        // blank lines.
        if (!joined.IsEmpty())
            joined += "\r\n";
        joined += text;
    }
    std::unique_ptr<KiResult> result;
    NewKiResult(result);
    result->documentPath = request->documentPath;
    result->started = 1;
    joined.Trim();
    // Without any text Ollama is not asked, and the result carries only the message.
    if (joined.IsEmpty()) {
        result->errorText = noGroupTextText;
    } else {
        CString answer;
        CString error;
        if (OllamaAnalyseDocument(joined, request->model, answer, error)) {
            // The group's answer is also kept beside the top document, under its name with the
            // extension "ki"; KiAnalyseThread writes no such file.
            WriteKiSideFile(ChangeExtension(request->documentPath, "ki"), answer);
            result->resultText = answer;
            result->resultPresent = 1;
            result->status = 0;
        } else {
            result->errorText = error;
        }
    }
    PostResult(request->window, std::move(result));
}
