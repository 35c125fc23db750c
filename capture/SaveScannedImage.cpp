/*
 * Takes one scanned image through a fixed sequence: check it, find a target path, settle the
 * format, write the file, then tell the document view, the inbox pane, the tree and the text
 * recognition. A refusal before or during the write returns false, so the later steps run only for
 * a page that was written. Name and format depend on each other in opposite directions: a re-scan
 * takes its format from the existing file's extension, while a new page takes its extension from
 * the chosen format.
 */
#include "capture/SaveScannedImage.h"

#include "capture/CaptureHost.h"
#include "capture/CaptureMessageReceiver.h"
#include "capture/GetScanTargetFilename.h"
#include "capture/IsGrayscalePalette.h"
#include "capture/OcrJobQueue.h"
#include "capture/SavePageInFormat.h"
#include "capture/ScanPageFormat.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/FileSystemLayer.h"
#include "platform/GdiplusBitmap.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "preview/PixelOperations.h"
#include "resources/StringTable.h"
#include "tree/CTreeEntry.h"
#include "tree/CurrentTreeEntry.h"

namespace {

void ShowSaveError(const CString& path)
{
    CString text;
    text.Format(StringTableText(1533), path);
    AfxMessageBox(text, MB_OK);
}

// A name the program chose for the inbox takes the written format's extension; a name a folder gave
// (and recorded in its new entry) is kept when only the letter case of its extension differs.
CString NameForFormat(const CString& target, ScanPageFormat format, bool toInbox)
{
    const CString written = ScanPageFormatExtension(format);
    CString drive, folder, name, extension;
    SplitPath(target, drive, folder, name, extension);
    // SplitPath leaves the dot on the extension and the written one has none, so "." is added
    // before comparing. For a folder's name ".TIF" against "tif" counts as equal and the target is
    // returned unchanged; ".TIF" against "pdf" is replaced.
    if (!toInbox && extension.q().compare("." + written.q(), Qt::CaseInsensitive) == 0)
        return target;
    return drive + folder + name + "." + written;
}

void ShowInDocumentView(const CString& path)
{
    CFoto_1* view = GetDocumentViewPane();
    if (!view)
        return;
    if (view->isHidden()) {
        view->show();
        view->raise();
    }
    view->ShowFile(path);
}

} // namespace

bool SaveScannedImage(CScanMainframe* frame, GdiplusBitmap* image, int bitsPerPixel)
{
    EnsureGdiplusStarted();
    if (!image || image->GetLastStatus() != GdiplusStatus::Ok || image->GetImage().isNull()) {
        AfxMessageBox("Das gescannte Bild ist ungültig oder konnte nicht verarbeitet werden.", MB_OK);
        return false;
    }
    // Only depths of 2 to 8 bits are tested for a gray palette; a 1-bit or 24-bit page counts as
    // not grayscale.
    const bool grayscale = bitsPerPixel >= 2 && bitsPerPixel <= 8 && IsGrayscalePalette(image);
    bool toInbox = true;
    bool isRescan = false;
    CString target = GetScanTargetFilename(grayscale, bitsPerPixel, toInbox, isRescan);
    if (target.IsEmpty())
        return false;

    CString drive, folder, name, extension;
    SplitPath(target, drive, folder, name, extension);
    // Tested before anything is encoded, so that the message names the missing folder and not the
    // page file.
    if (!PathExists(drive + folder)) {
        ShowSaveError(drive + folder);
        return false;
    }

    ScanPageFormat format = ScanPageFormat::Tiff;
    if (isRescan) {
        if (!RescanPageFormat(extension, bitsPerPixel, &format)) {
            CString text;
            text.Format("Die Seite kann nicht erneut gescannt werden: das Format »%s« wird vom Scanvorgang "
                        "nicht geschrieben.",
                        CString(extension.q().toLower()));
            AfxMessageBox(text, MB_OK);
            return false;
        }
    } else {
        // The name arrives with an extension before the format is known, so the two are brought
        // into line here, ahead of the write and of every later use of target.
        format = NewScanPageFormat(bitsPerPixel, grayscale);
        target = NameForFormat(target, format, toInbox);
    }

    const SavedPage page = SavePageInFormat(image, format, target);
    if (!page.written) {
        ShowSaveError(target);
        return false;
    }

    ShowInDocumentView(target);
    if (toInbox) {
        if (CaptureHost* host = GetCaptureHost())
            host->AddScannedFile(target);
    }
    if (CTreeEntry* marked = GetCurrentTreeEntry())
        marked->SendModifyHint(nullptr);
    // The queue is given the temporary flag along with the file. When neither option asks for
    // recognition nobody else would remove a temporary image, so it is deleted here.
    if (!page.ocrSource.IsEmpty()) {
        if (theOptions.OcrAutoNachScan || theOptions.KiAutoNachScan)
            QueueOcrJob(page.ocrSource, target, page.ocrSourceTemporary,
                        frame ? CaptureMessageReceiver::MainFrame() : nullptr);
        else if (page.ocrSourceTemporary)
            FsDeleteFile(page.ocrSource);
    }
    return true;
}
