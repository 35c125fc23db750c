// The requests a document file answers, its selection in the project tree and its information text.

#include "documents/CDokumentendatei.h"

#include "capture/CaptureState.h"
#include "documents/LastShownDocument.h"
#include "files/CFilename.h"
#include "files/CStdioFileEx.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "platform/ProgramTemporaryName.h"
#include "preview/CPreview.h"
#include "preview/CjbNeueZeichnungAnzeigen.h"
#include "tree/CEditEntryScope.h"
#include "tree/CJobList.h"
#include "tree/TreeRequests.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// AcceptToTop relies on this comparison before it casts a request to its own type with
// static_cast.
bool Is(CToTop* request, int classId)
{
    return request->GetClassId() == classId;
}

// How a new show job treats jobs of the same name in the queue: the CDok request uses the first
// form, a selection in the tree the second.
enum class QueueForm
{
    ReplaceFirst,
    ReplaceAll
};

void QueueShowJob(CDokumentendatei* document, QueueForm form)
{
    auto* job = new CjbNeueZeichnungAnzeigen;
    job->SetFilePath(document->GetFullPath());
    job->SetDokument(document);
    const bool queued = form == QueueForm::ReplaceFirst ? GetJobList().ReplaceByName(job)
                                                        : GetJobList().AddReplacingAllByName(job);
    // An accepted job belongs to the job list; a refused one is still ours and would leak without
    // this.
    if (!queued)
        delete job;
}

// "XX" and the file name in the same folder; when an earlier backup holds that name, "XX2", "XX3", ...
// so that no earlier backup is ever replaced.
QString FreeBackupPath(const QFileInfo& current)
{
    const QDir folder = current.dir();
    QString candidate = folder.filePath("XX" + current.fileName());
    // The first backup carries no number, so counting starts at 2. If XXscan.tif and XX2scan.tif
    // exist, the result is XX3scan.tif.
    for (int number = 2; QFileInfo::exists(candidate); ++number)
        candidate = folder.filePath(QString("XX%1").arg(number) + current.fileName());
    return candidate;
}

// The source copied to a temporary name beside the target, then renamed to it.
bool CopyThroughTemporary(const QString& source, const QString& target)
{
    // A copy that breaks off leaves its partial data under the temporary name, never under the
    // target.
    const QString temporary = ProgramTemporaryFor(target);
    if (!QFile::copy(source, temporary))
        return false;
    // QFile::rename does not replace an existing file, so the target name must be free. On failure
    // the temporary copy is removed again.
    if (QFile::rename(temporary, target))
        return true;
    QFile::remove(temporary);
    return false;
}

} // namespace

// Handles the requests meant for a document and passes the others on to the base class. Returning
// 1 here ends the request at this entry; a CDok request is shown and then still passed on.
int CDokumentendatei::AcceptToTop(CToTop* request)
{
    if (!request)
        return 0;
    if (Is(request, CDok::StaticClassId())) {
        SetLastShownDocument(this);
        ShowInfoText();
        QueueShowJob(this, QueueForm::ReplaceFirst);
    } else if (Is(request, CttCreateNewDocumentFromFilename::StaticClassId())) {
        // True means that the option is off and nothing was replaced, so the base class gets the
        // request.
        if (!ReplaceFileFromRequest(static_cast<CttCreateNewDocumentFromFilename*>(request)))
            return 1;
    } else if (Is(request, CttDeleteDocumentItemAndFiles::StaticClassId())) {
        // This object may be destroyed by the call, so the return follows without touching a
        // member.
        DeleteWithFile();
        return 1;
    } else if (Is(request, CttEditFile::StaticClassId())) {
        OpenExternally();
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

// Replaces the document's file with the one named in the request. The return value tells whether
// the base class should go on with the request, not whether the copy worked: once the option is
// on, success and failure both return false.
bool CDokumentendatei::ReplaceFileFromRequest(CttCreateNewDocumentFromFilename* request)
{
    if (!theOptions.Enter_im_Verzeichnisbaum_ersetzt_Bilddatei)
        return true;
    CEditEntryScope scope(this);
    const CString source = request->GetFileName();
    m_Bezeichnung = GetTitleOfPath(source);
    const QString current = GetFullPath().q();
    QString backup;
    // Without a current file the backup path stays empty, which later means that nothing has to be
    // put back.
    if (QFileInfo::exists(current)) {
        backup = FreeBackupPath(QFileInfo(current));
        // The old file is renamed rather than deleted. This frees the name for the copy and keeps
        // a way back; if it fails, the old file is still in place and nothing is copied.
        if (!QFile::rename(current, backup)) {
            AfxMessageBox(
                CString("Die Datei \"%1\" konnte nicht in \"%2\" umbenannt werden. Sie wurde nicht ersetzt.")
                    .q()
                    .arg(current, backup),
                MB_OK | MB_ICONEXCLAMATION);
            return false;
        }
    }
    if (!CopyThroughTemporary(source.q(), current)) {
        // The document keeps its file: the backup goes back where it was.
        const bool restored = backup.isEmpty() || QFile::rename(backup, current);
        QString text =
            QString("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden.").arg(source.q(), current);
        // If the old file could not be put back, the message tells the user under which name it
        // lies.
        if (!restored)
            text += QString("\nDie bisherige Datei liegt unter \"%1\".").arg(backup);
        AfxMessageBox(CString(text), MB_OK | MB_ICONEXCLAMATION);
    }
    return false;
}

// Selecting the entry shows it like a CDok request, but replaces all waiting show jobs of the same
// name, so quick moves through the tree do not pile up jobs.
void CDokumentendatei::OnSelect()
{
    CTreeEntry::OnSelect();
    SetLastShownDocument(this);
    ShowInfoText();
    QueueShowJob(this, QueueForm::ReplaceAll);
    CTreeEntry* underCapture = GetDocumentUnderCapture();
    // A running capture goes on when the selected entry is the captured document itself or one of
    // its direct children; selecting another entry ends it.
    if (GetCaptureMode() == 1 && (!underCapture || (underCapture != this && underCapture != GetParent())))
        EndMultiPageCapture();
}

// Joins the folder information, the file name and, where there is one, the text. For scan.tif the
// text comes from scan.txt, a .txt document shows its own content, and a .pdf gets the first two
// parts alone.
CString CDokumentendatei::BuildInfoText()
{
    CttOrdnerinfo info;
    AcceptToTop(&info);
    const CFilename path = GetFullPath();
    CString textFile;
    // The images the recognition reads (and GIF) have their text beside them.
    if (path.HasExtension("tif") || path.HasExtension("jpg") || path.HasExtension("png") || path.HasExtension("gif"))
        textFile = ChangeExtension(path, "txt");
    else if (path.HasExtension("txt"))
        textFile = path;
    CString shown = info.GetResult() + "\r\nDateiname: " + path;
    CString text;
    // A text file that is missing or cannot be loaded is left out without a message.
    if (!textFile.IsEmpty() && FileExists(textFile) && LoadTextFile(textFile, text, 0, 1))
        shown += "\r\n" + text;
    return shown;
}

// Does nothing visible when no information pane exists.
void CDokumentendatei::ShowInfoText()
{
    const CString text = BuildInfoText();
    if (CPreview* pane = GetInformationPane())
        pane->ShowText(text);
}
