// The text-recognition folder at one document: copies of unrecognised images go in, recognised texts
// come back beside their documents.

#include "documents/CDokumentendatei.h"
#include "documents/OcrFolder.h"

#include "files/CFileSystem.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "text/NumberText.h"
#include "tree/CEditEntryScope.h"
#include "tree/TreeVisitors.h"
#include "ui/CProgressWnd.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The extension of the path in lower case without its dot.
QString LowerSuffix(const CString& path)
{
    // Only the part after the last dot counts: "scan.01.TIF" gives "tif".
    return QFileInfo(path.q()).suffix().toLower();
}

bool IsRecognisableImage(const CString& path)
{
    const QString suffix = LowerSuffix(path);
    return suffix == "tif" || suffix == "jpg" || suffix == "png";
}

// The recorded name is an editable field: files are deleted only when they lie in the configured
// recognition folder.
bool LiesInOcrFolder(const CString& path)
{
    // With no folder configured, no path counts as lying in it, so nothing is deleted.
    const CString folder = theOptions.Texterkennungs_Verzeichnis;
    if (folder.IsEmpty())
        return false;
    // The canonical paths resolve links and ".." parts before the comparison. They are empty for a
    // path that does not exist, so a missing file never counts as inside.
    const QString root = QFileInfo(folder.q()).canonicalFilePath();
    const QString file = QFileInfo(path.q()).canonicalFilePath();
    if (root.isEmpty() || file.isEmpty())
        return false;
    // The separator belongs to the comparison: without it a root "/ocr" would also match
    // "/ocr2/a.txt".
    return file.startsWith(root + QDir::separator()) || file.startsWith(root + '/');
}

} // namespace

void PrepareOcrVisitDocument(CDokumentendatei* document, CspStartPrepareOcr* visitor)
{
    if (!document || !visitor)
        return;
    // Pumping messages lets a click on cancel arrive between two documents. After a cancel the
    // document is neither changed nor counted.
    if (CProgressWnd* progress = visitor->m_ProgressWnd) {
        progress->PeekAndPump(TRUE);
        if (progress->m_bCancelled)
            return;
    }
    if (document->Getwurde_mit_Texterkennung_bearbeitet())
        document->TakeOcrTextBack(visitor);
    else
        CopyImageToOcrFolder(document, visitor);
    // Runs for documents that either branch passed over as well, so the first figure counts
    // visits, not copies.
    ReportPrepareOcrProgress(document, visitor);
}

void CopyImageToOcrFolder(CDokumentendatei* document, CspStartPrepareOcr* visitor)
{
    const CString path = document->GetFullPath();
    if (!IsRecognisableImage(path))
        return;
    // A text already beside the image makes recognition needless, so the recorded name is cleared
    // and nothing is copied.
    if (FileExists(ChangeExtension(path, "txt"))) {
        CEditEntryScope scope(document);
        document->SetTexterkennungsdatei(CString());
        return;
    }
    const int number = visitor->m_Value3++;
    const CString base = BuildFilename(theOptions.Texterkennungs_Verzeichnis, visitor->m_Text + IntStr(number, 8));
    const CString target = base + "." + CString(LowerSuffix(path));
    if (FileExists(target))
        return;
    ++visitor->m_Value2;
    {
        CEditEntryScope scope(document);
        // The base is recorded without an extension, because TakeOcrTextBack derives two names
        // from it: base + ".txt" for the text and base + ".tif", for instance, for the image copy.
        document->SetTexterkennungsdatei(base);
    }
    // The target is new, so the copy replaces nothing; a failure is not reported.
    QFile::copy(path.q(), target.q());
}

void CDokumentendatei::TakeOcrTextBack(CspStartPrepareOcr* visitor)
{
    if (RareTextOf(Texterkennungsdatei).IsEmpty())
        return;
    // A copy is taken because the field is cleared before the file work, while both file names are
    // still built from it below.
    const CString recorded = RareTextOf(Texterkennungsdatei);
    const CString text = recorded + ".txt";
    {
        CEditEntryScope scope(this);
        SetRareText(Texterkennungsdatei, CString());
    }
    if (!FileExists(text))
        return;
    if (visitor)
        ++visitor->m_TextsTaken;
    const CString documentPath = GetFullPath();
    CFileSystem files;
    files.CopyReplace(text, ChangeExtension(documentPath, "txt"));
    // A text outside the recognition folder is still taken over, but neither it nor an image copy
    // is deleted.
    if (!LiesInOcrFolder(text))
        return;
    // A deletion that fails ends the step: the image copy stays.
    if (!QFile::remove(text.q()))
        return;
    // Has to build the same name as CopyImageToOcrFolder: the recorded base plus the document's
    // extension in lower case. The folder check is repeated for this path, which also fails when
    // the copy is already gone.
    const CString copy = recorded + "." + CString(LowerSuffix(documentPath));
    if (LiesInOcrFolder(copy))
        QFile::remove(copy.q());
}

void ReportPrepareOcrProgress(CDokumentendatei* /*document*/, CspStartPrepareOcr* visitor)
{
    ++visitor->m_Value1;
    if (CProgressWnd* progress = visitor->m_ProgressWnd) {
        progress->SetPos(visitor->m_Value1);
        progress->SetText(IntToStr(visitor->m_Value1) + " untersuchte Dokumente\n " + IntToStr(visitor->m_Value2) +
                          " Bilddateien für Texterkennung kopiert\n" + IntToStr(visitor->m_TextsTaken) +
                          " erkannte Texte kopiert");
    }
}

// Resets the flag and the recorded name together, so that the next PrepareOcrVisitDocument takes
// the copying branch for this image. Images that already have a text beside them are left alone
// and not counted.
void MarkImageAsOcrReady(CDokumentendatei* document, CspSelectBitmapsWithoutOcrAsOcrReady* visitor)
{
    if (!document || !visitor)
        return;
    const CString path = document->GetFullPath();
    if (!IsRecognisableImage(path))
        return;
    if (FileExists(ChangeExtension(path, "txt")))
        return;
    ++visitor->m_Count;
    CEditEntryScope scope(document);
    document->Setwurde_mit_Texterkennung_bearbeitet(0);
    document->SetTexterkennungsdatei(CString());
}
