// The commands of a document file's context menu.

#include "documents/CDokumentendatei.h"

#include "capture/RescanTarget.h"
#include "documents/DocumentAnalysis.h"
#include "documents/DocumentOcrText.h"
#include "documents/DocumentRecognition.h"
#include "documents/DocumentsHost.h"
#include "documents/KiImport.h"
#include "documents/ShowInFileManager.h"
#include "documents/WiedervorlageLink.h"
#include "files/PathFunctions.h"
#include "preview/CFoto_1.h"
#include "text/ResourceText.h"
#include "tree/CTreeDocument.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeEntryClipboard.h"
#include "tree/TreeRequests.h"
#include "ui/CFehlerFenster_Dialog.h"
#include "ui/CNeuerName.h"
#include "ui/ClipboardFunctions.h"
#include "ui/WindowFunctions.h"

namespace {

// "C:\\folder" as a user wrote it stays one separator after the drive.
CString CollapseDriveSeparator(CString path)
{
    // Only a doubled separator right after a colon is reduced; the leading pair of a network path
    // stays.
    path.Replace(":\\\\", ":\\");
    return path;
}

} // namespace

// Runs the command without asking IsTreeCommandEnabled, and returns 0 for known and unknown ids
// alike, so the result does not tell a caller whether anything ran.
int CDokumentendatei::OnTreeCommand(UINT commandId)
{
    switch (commandId) {
    case 12533:
        CopyEntryToClipboard(this);
        break;
    case 12534:
        RemoveEntry();
        break;
    case 12535:
        PasteFromClipboard();
        break;
    case 12536:
        OpenExternally();
        break;
    case 12537:
        DeleteWithFile();
        break;
    case 12538:
        // Without a view pane there is nothing to print, and the command ends silently.
        if (CFoto_1* view = GetDocumentViewPane())
            view->PrintPicture();
        break;
    case 12539:
        SendAsEMail();
        break;
    case 12540:
        SaveAsPdf();
        break;
    case 12541:
        CopyFileNameToClipboard();
        break;
    case 12542:
        ShowInExplorer();
        break;
    case 12543:
        CreateFromTemplate();
        break;
    case 12544:
        OpenForEditing();
        break;
    case 12545:
        GroupMarkedAsFollowOnPages();
        break;
    case 12546:
        DetachFollowOnPage();
        break;
    case 12547:
        RescanPage();
        break;
    case 12548:
        RunOcrBatch();
        break;
    case 12549:
        ImportKiAnswer(*this);
        break;
    case 12550:
        RecogniseAndAnalyse(*this);
        break;
    case 12551:
        CopyOcrTextToClipboard();
        break;
    case 12552:
        AddWiedervorlage();
        break;
    default:
        break;
    }
    return 0;
}

void CDokumentendatei::ShowInExplorer()
{
    ShowFileInFileManager(CollapseDriveSeparator(GetFullPath()));
}

void CDokumentendatei::CopyFileNameToClipboard()
{
    CopyTextToClipboard(CollapseDriveSeparator(GetFullPath()), nullptr);
}

void CDokumentendatei::CreateFromTemplate()
{
    const CString path = GetFullPath();
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    CNeuerName newName;
    // The dialog starts with the bare name, without folder or extension, and the comparison below
    // is made on that same form.
    newName.SetName(name);
    if (!CNeuerName::Edit(&newName))
        return;
    // An unchanged name would make the new file collide with its own source, so it ends with a
    // message and no request is sent.
    if (newName.GetName() == name) {
        ShowErrorWindow(LoadResString(12500), CString(), 0);
        return;
    }
    // The request lives on the stack, so whoever receives it up the tree may use it only during
    // the AcceptToTop call.
    CInsertNewFile request;
    request.SetSource(path);
    request.SetName(newName.GetName());
    AcceptToTop(&request);
}

void CDokumentendatei::RescanPage()
{
    // The target is set before the scan starts, so that it is already in place when StartScan
    // runs. A successful start leaves it set for the scan to use.
    SetRescanTarget(this, GetFullPath());
    DocumentsHost* host = GetDocumentsHost();
    if (host && host->StartScan()) {
        if (CFoto_1* view = GetDocumentViewPane())
            view->ResetCurrentFile();
        return;
    }
    // Reached without a host or when the scan did not start; a target left behind would still
    // point at this document.
    ClearRescanTarget();
}

void CDokumentendatei::CopyOcrTextToClipboard()
{
    EnsureOcrText();
    CString text = CString(GetDocumentOcrText(*this)).Trim();
    // Recognition runs only if the text is blank and the document is not yet flagged as processed,
    // so a blank page that has already been through it is not recognised again on each copy.
    if (text.IsEmpty() && !Getwurde_mit_Texterkennung_bearbeitet()) {
        OcrUnrecognizedDocuments(this, true);
        text = GetDocumentOcrText(*this);
    }
    CopyUnicodeTextToClipboard(text);
}

void CDokumentendatei::AddWiedervorlage()
{
    CTreeDocument* document = FindTreeDocument(this);
    // An entry that is not part of a tree document gets no resubmission.
    if (!document)
        return;
    RefreshAllViews(document);
    CTreeEntry* resubmission = NewWiedervorlage();
    if (!resubmission)
        return;
    // The guard receives the address of this local pointer, so it is declared first and outlives
    // the guard.
    CObArray* list = &m_Wiedervorlagen;
    // Ownership of the new entry passes to the guard here; the raw pointer is not used afterwards.
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(resubmission), this, &list, 0);
    guard.SetIndex(0);
    guard.SetMark(1);
}
