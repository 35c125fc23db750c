// "Als PDF-Dokument speichern": the image file takes the identifier form of its name, and a PDF of it
// becomes a document entry of its own at the top of the list.

#include "documents/CDokumentendatei.h"

#include "documents/DocumentOcrText.h"
#include "documents/ImagePdfWriter.h"
#include "files/PathFunctions.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "text/ResourceText.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeRequests.h"

#include <QFileInfo>

#include <utility>
#include <vector>

namespace {

using MovedFiles = std::vector<std::pair<CString, CString>>;

CString PreviewPath(const CString& path)
{
    CString drive, folder, name, ext;
    SplitPath(path, drive, folder, name, ext);
    return drive + folder + "Preview_" + name + ".pdf";
}

// Moves the file when it exists, never over another file.
bool MoveIfPresent(const CString& from, const CString& to, MovedFiles& moved)
{
    // A document need not have all side files, so a missing one is no failure and leaves no
    // record.
    if (!FileExists(from) || from == to)
        return true;
    if (FsMoveFile(from, to) != 0)
        return false;
    moved.emplace_back(from, to);
    return true;
}

// Goes backwards through the moves, so the document's own file, moved first, returns last.
void MoveBack(const MovedFiles& moved)
{
    for (auto it = moved.rbegin(); it != moved.rend(); ++it)
        FsMoveFile(it->second, it->first);
}

} // namespace

// Gives the file the path from GetDocumentIdentifierPath. It returns no result: on a taken name or
// a failed move the document keeps its old name, and SaveAsPdf carries on with that.
void CDokumentendatei::RenameToIdentifierName()
{
    const CString fullPath = GetFullPath();
    const CString identifierPath = GetDocumentIdentifierPath(*this);
    if (fullPath == identifierPath)
        return;
    if (FileExists(identifierPath)) {
        CString text = LoadResString(12006);
        text.Replace("%s", identifierPath);
        AfxMessageBox(text, MB_OK);
        return;
    }
    // Kept so that the entry can get its old name back when a move fails.
    const CString oldName = m_Dateiname;
    CString drive, folder, name, ext;
    SplitPath(identifierPath, drive, folder, name, ext);
    // The form of the stored name is kept: an absolute path stays absolute, otherwise only name
    // and extension are stored.
    m_Dateiname = QFileInfo(oldName.q()).isAbsolute() ? identifierPath : name + ext;
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
    // The side files go with the file, so that the text, the AI answer and the preview are found
    // under the new name.
    MovedFiles moved;
    // The document's file goes first. It is recorded like the side files, so one MoveBack undoes a
    // failure at any step.
    const bool done =
        MoveIfPresent(fullPath, identifierPath, moved) &&
        MoveIfPresent(ChangeExtension(fullPath, "txt"), ChangeExtension(identifierPath, "txt"), moved) &&
        MoveIfPresent(ChangeExtension(fullPath, "ki"), ChangeExtension(identifierPath, "ki"), moved) &&
        MoveIfPresent(PreviewPath(fullPath), PreviewPath(identifierPath), moved);
    if (!done) {
        MoveBack(moved);
        m_Dateiname = oldName;
        AfxMessageBox("Fehler beim Umbenennen.", MB_OK);
    }
    // Both notices go out after a failed rename too, when the entry already has its old name
    // again.
    CttOrdnerChanged changed;
    AcceptToTop(&changed);
    SendModifyHintFromView(nullptr);
}

// The image is renamed first, then converted, and the new entry is made only after the PDF has
// been written.
void CDokumentendatei::SaveAsPdf()
{
    RenameToIdentifierName();
    const CString pdfPath = ReplaceExtension(GetDocumentIdentifierPath(*this), "pdf");
    // The source is the document's current path, so the conversion also works when the rename was
    // refused.
    if (!ConvertImageFileToPdf(GetFullPath(), pdfPath))
        return;
    CObArray* list = GetParentObArray();
    CTreeEntry* parent = GetParent();
    // The new entry needs a list to stand in; without one the PDF stays on disk with no entry.
    if (!list || Position() < 0)
        return;
    auto* pdf = new CDokumentendatei;
    {
        // The guard takes ownership of the new entry. The plain pointer is kept to fill its fields
        // and for the calls after the block.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(pdf), parent, &list, 0);
        guard.SetIndex(0);
        guard.SetMark(1);
        // Caption, keywords, comment, date and time are taken over from the image's entry.
        pdf->SetBezeichnungText(m_Bezeichnung);
        pdf->SetKeywort(m_Keywort);
        pdf->SetKommentar(RareTextOf(Kommentar));
        pdf->SetDatum(m_Datum);
        pdf->SetZeit(RareTextOf(Zeit));
        // The full path is stored here, not just the file name.
        pdf->SetDateiname(pdfPath);
    }
    // Placed after the closing brace, so the guard has finished before the entry is announced as
    // new and the tree is refreshed.
    pdf->BeginChange();
    pdf->OnNewEntry();
    pdf->SetIsNew(1);
    pdf->SetModified();
    RefreshEntryInProjectTree(parent);
    pdf->SendMarkHint(0);
}
