// The messages that the text-recognition and AI workers post to the main frame through the
// long-lived receiver: status texts, the AI batch's progress and the status popup of running AI
// requests.

#include "app/CMainFrame.h"

#include "app/COllamaStatusPopup.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/MainFrameRoutingHooks.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/CaptureMessages.h"
#include "capture/KiResult.h"
#include "capture/OllamaClient.h"
#include "documents/CDokumentendatei.h"
#include "documents/DocumentAnalysis.h"
#include "documents/KiResultReview.h"
#include "platform/MessageBox.h"

#include <QLabel>

void CMainFrame::InstallWorkerMessages()
{
    // From here on, what workers post to the long-lived receiver reaches this frame.
    CaptureMessageReceiver::MainFrame()->SetTarget(this);
    SetOllamaNotifyWindow(CaptureMessageReceiver::MainFrame());
    // PreTranslateKey calls this hook for Ctrl+K. An entry that is not a document is ignored.
    GetMainFrameRoutingHooks().recogniseAndAnalyse = [](CTreeEntry* entry) {
        if (auto* document = dynamic_cast<CDokumentendatei*>(entry))
            RecogniseAndAnalyse(*document);
    };
}

// Returns true for a message that was dealt with; other events stay open for further handling.
// Scan messages are tried first.
bool CMainFrame::OnWorkerMessage(QEvent* event)
{
    auto* message = dynamic_cast<CMessageEvent*>(event);
    if (!message)
        return false;
    if (OnScanMessage(event))
        return true;
    // Handled apart from the others because its record is a KiResult and not a text. TakeRecord
    // hands the ownership on to OnKiResult.
    if (message->Message() == WM_KIRESULT) {
        if (auto* withResult = dynamic_cast<CRecordMessageEvent<KiResult>*>(message))
            OnKiResult(withResult->TakeRecord());
        return true;
    }
    // Owns the text until the method returns; the handlers only borrow it and must expect null, as
    // a message may come without one.
    std::unique_ptr<CString> text;
    if (auto* withText = dynamic_cast<CRecordMessageEvent<CString>*>(message))
        text = withText->TakeRecord();
    switch (message->Message()) {
    case WM_OCRFINISHED:
        OnOcrFinished(message->WParam(), text.get());
        return true;
    case WM_KIBATCHPROGRESS:
        OnKiBatchProgress(static_cast<int>(message->WParam()), static_cast<int>(message->LParam()));
        return true;
    case WM_KISTATUS:
        OnKiStatus(message->WParam(), text.get());
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnOcrFinished(WPARAM failed, const CString* text)
{
    // Only the value 1 means failure. A missing or empty text is replaced by the general one.
    if (failed == 1) {
        ShowStatusText(text && !text->IsEmpty() ? *text
                                                : CString("Hintergrund-Texterkennung fehlgeschlagen."));
        return;
    }
    ShowStatusText("Hintergrund-Texterkennung abgeschlossen.");
}

void CMainFrame::OnKiBatchProgress(int done, int total)
{
    // 3 of 10 shows the running text, 10 of 10 the final one. An empty batch with 0 of 0 also
    // counts as completed.
    if (done < total)
        ShowStatusText(CString(QString("KI-Stapelanalyse läuft: %1 / %2 Dokumente...").arg(done).arg(total)));
    else
        ShowStatusText(CString(QString("KI-Stapelanalyse abgeschlossen (%1 Dokumente).").arg(total)));
}

// Counts the running requests so that they share one popup. After two starts the count is 2; the
// first end lowers it to 1 and the popup stays, the second finds 1 and removes it.
void CMainFrame::OnKiStatus(WPARAM running, const CString* text)
{
    if (running) {
        ++m_nOllamaRunning;
        const CString shown = text ? *text : CString("Ollama KI-Analyse läuft...");
        if (!m_pOllamaStatusPopup) {
            auto* popup = new COllamaStatusPopup;
            // The member is set only after a successful creation. Otherwise it stays null, and the
            // next start tries again.
            if (popup->Create(this, shown))
                m_pOllamaStatusPopup = popup;
            else
                delete popup;
        } else if (QLabel* control = m_pOllamaStatusPopup->TextControl()) {
            control->setText(shown.q());
            m_pOllamaStatusPopup->LayoutText(this, shown, false);
            // Draws the new text at once instead of waiting for the event loop.
            control->repaint();
            m_pOllamaStatusPopup->show();
        }
        return;
    }
    const int before = m_nOllamaRunning;
    // An end without a matching start must not push the count below zero, or a later request would
    // go uncounted.
    if (m_nOllamaRunning > 0)
        --m_nOllamaRunning;
    if (before <= 1)
        delete m_pOllamaStatusPopup.data();
}

void CMainFrame::OnKiResult(std::unique_ptr<KiResult> result)
{
    if (!result)
        return;
    // Asked first, because a request that never started has neither a result nor an exit code to
    // report.
    if (!result->started) {
        ShowStatusText("KI-Analyse fehlgeschlagen.");
        AfxMessageBox(CString("Die KI-Analyse konnte nicht gestartet werden."), MB_OK | MB_ICONERROR);
    } else if (result->resultPresent) {
        ApplyKiResult(*result, GetActiveTreeEntry());
        ShowStatusText("KI-Analyse abgeschlossen.");
    } else {
        ShowStatusText("KI-Analyse fehlgeschlagen.");
        CString text = "Die KI-Analyse hat kein Ergebnis geliefert.";
        // The program's own output is preferred; the exit code appears only without it. The cast
        // shows a negative status as a large number, -1 as 4294967295.
        if (!result->errorText.IsEmpty())
            text += "\n\nAusgabe von Ollama:\n" + result->errorText;
        else
            text += CString(QString("\n(Exit-Code: %1)").arg(static_cast<unsigned>(result->status)));
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
    }
    // Comes last, because the branches above still read the result.
    DeleteKiResult(result);
}
