// The messages of the bridge and WIA scans to the main frame: a bridge page is complete (+213), the
// bridge ended (+214), the WIA scan ended (+215). Each stored page goes through SaveScannedImage.

#include "app/CMainFrame.h"

#include "capture/CaptureMessages.h"
#include "capture/CaptureWorkDir.h"
#include "capture/SaveScannedImage.h"
#include "capture/Twain32Bridge.h"
#include "capture/WiaAcquire.h"
#include "platform/GdiplusBitmap.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The bits per pixel of the loaded page, as the page store asks for them.
int BitsPerPixel(const QImage& image)
{
    // The result is not always the depth in memory: Format_RGB32 takes 32 bits per pixel but
    // carries only 24 bits of colour, so it is reported as 24. Formats not listed report their
    // real depth, for example 32 for Format_ARGB32.
    switch (image.format()) {
    case QImage::Format_Mono:
    case QImage::Format_MonoLSB:
        return 1;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8:
        return 8;
    case QImage::Format_RGB32:
    case QImage::Format_RGB888:
    case QImage::Format_BGR888:
        return 24;
    default:
        return image.depth();
    }
}

// A regular file right inside the folder (no link leading out of it).
bool IsPageFileOf(const QString& folder, const QString& path)
{
    const QFileInfo info(path);
    // isFile() also accepts a link that points to a file, so links need their own test. Comparing
    // QFileInfo objects instead of strings lets different spellings of the same folder match.
    return info.isFile() && !info.isSymLink() && QFileInfo(info.absolutePath()) == QFileInfo(folder);
}

} // namespace

// Both scan kinds bring their pages through here. The result is true only if the image could be
// loaded and SaveScannedImage accepted it; the file is gone afterwards either way.
bool CMainFrame::StoreScannedFile(const CString& path)
{
    bool stored = false;
    // The bitmap is declared inside the if so that it is destroyed before the file is removed
    // below; Windows may refuse to delete a file that is still held open.
    if (std::unique_ptr<GdiplusBitmap> bitmap = GdiplusBitmap::FromFile(path);
        bitmap && !bitmap->GetImage().isNull())
        stored = SaveScannedImage(this, bitmap.get(), BitsPerPixel(bitmap->GetImage()));
    QFile::remove(path.q());
    return stored;
}

// Returns true for the three scan messages, even when their handler ignores the content, and false
// for all other events so that the caller can pass them on.
bool CMainFrame::OnScanMessage(QEvent* event)
{
    auto* message = dynamic_cast<CMessageEvent*>(event);
    if (!message)
        return false;
    switch (message->Message()) {
    case WM_TWAIN32PAGE:
        OnTwain32Page(static_cast<long long>(message->WParam()));
        return true;
    case WM_TWAIN32DONE: {
        std::unique_ptr<Twain32ScanResult> result;
        // A message without a record still reaches the handler, with a null result, because the
        // handler must clear the running flag in any case. TakeRecord moves the ownership out of
        // the event.
        if (auto* withResult = dynamic_cast<CRecordMessageEvent<Twain32ScanResult>*>(message))
            result = withResult->TakeRecord();
        OnTwain32Done(std::move(result));
        return true;
    }
    case WM_WIASCANDONE: {
        std::unique_ptr<WiaScanResult> result;
        if (auto* withResult = dynamic_cast<CRecordMessageEvent<WiaScanResult>*>(message))
            result = withResult->TakeRecord();
        OnWiaDone(std::move(result));
        return true;
    }
    default:
        return false;
    }
}

void CMainFrame::OnTwain32Page(long long pageNumber)
{
    // The number comes from another program: only page numbers from 1 on name a page file.
    if (m_strTwain32WorkDir.IsEmpty() || pageNumber < 1 || pageNumber > 9999)
        return;
    const QString folder = m_strTwain32WorkDir.q();
    // The number is padded to four digits, so page 7 is looked up as "page_0007.bmp". The upper
    // limit of 9999 keeps the name at that width.
    const QString path = QDir(folder).filePath(QString("page_%1.bmp").arg(pageNumber, 4, 10, QChar('0')));
    if (!IsPageFileOf(folder, path))
        return;
    if (StoreScannedFile(path))
        ++m_nTwain32PageCount;
    ShowStatusText(
        m_nTwain32PageCount == 1
            ? CString("1 Seite gescannt (Scanner-Dialog noch geöffnet).")
            : CString(
                  QString("%1 Seiten gescannt (Scanner-Dialog noch geöffnet).").arg(m_nTwain32PageCount)));
}

void CMainFrame::OnTwain32Done(std::unique_ptr<Twain32ScanResult> result)
{
    // Cleared before anything else, so the scan no longer counts as running while pages are stored
    // or a message box is open.
    m_bScanRunning = false;
    // Only the folder of the running acquisition is read: after a cancel there is none.
    CString folder = m_strTwain32WorkDir;
    // A result that names another folder belongs to a different acquisition, so no page is read
    // for it. A result without a folder name is accepted as the current one.
    if (result && !result->workDir.IsEmpty() && result->workDir != folder)
        folder.Empty();
    if (!folder.IsEmpty()) {
        const QDir directory(folder.q());
        // Picks up pages that OnTwain32Page has not handled. Pages it did handle were deleted by
        // StoreScannedFile, so none is stored twice.
        for (const QString& name :
             directory.entryList({"page_*.bmp"}, QDir::Files | QDir::Hidden, QDir::Unsorted)) {
            const QString path = directory.filePath(name);
            if (IsPageFileOf(folder.q(), path) && StoreScannedFile(path))
                ++m_nTwain32PageCount;
        }
        // rmdir removes only an empty folder; if any other file is left in it, the folder stays.
        QDir().rmdir(folder.q());
    }
    m_strTwain32WorkDir.Empty();
    BringMainWindowToFront();
    // A non-zero exit code takes precedence over the page count, although pages received before
    // the failure remain stored. A null result is treated like a normal end.
    if (result && result->exitCode != 0) {
        if (!result->errorText.IsEmpty())
            AfxMessageBox(result->errorText, MB_OK);
        ShowStatusText("32-Bit-TWAIN-Scan fehlgeschlagen.");
    } else if (m_nTwain32PageCount > 0) {
        ShowStatusText(
            m_nTwain32PageCount == 1
                ? CString("1 Seite gescannt und gespeichert.")
                : CString(QString("%1 Seiten gescannt und gespeichert.").arg(m_nTwain32PageCount)));
    } else {
        ShowStatusText("Scan beendet.");
    }
    DeleteTwain32ScanResult(result);
}

void CMainFrame::OnWiaDone(std::unique_ptr<WiaScanResult> result)
{
    m_bScanRunning = false;
    int stored = 0;
    // Two counters, because "handled" tells a finished scan from a cancelled one while "stored"
    // supplies the number shown. Three files of which one cannot be loaded give "2 Seiten gescannt
    // und gespeichert."
    int handled = 0;
    if (result) {
        for (const CString& file : result->files) {
            if (StoreScannedFile(file))
                ++stored;
            ++handled;
        }
        // The work folder may go only after the loop, since the listed files are loaded during it.
        if (!result->workDir.IsEmpty())
            RemoveCaptureWorkDir(result->workDir);
    }
    BringMainWindowToFront();
    // On failure only the error text appears, after the files that did arrive have been stored. A
    // null result ends in the "cancelled" text.
    if (result && !result->success) {
        if (!result->errorText.IsEmpty())
            AfxMessageBox(result->errorText, MB_OK);
    } else if (handled > 0) {
        ShowStatusText(stored == 1 ? CString("1 Seite gescannt und gespeichert.")
                                   : CString(QString("%1 Seiten gescannt und gespeichert.").arg(stored)));
    } else {
        ShowStatusText("Scan abgebrochen.");
    }
    DeleteWiaScanResult(result);
}
