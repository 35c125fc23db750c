// Files taken into the folder: from the scan inbox (moved in with their text side file) and from
// templates (copied in and opened).

#include "folders/COrdner.h"

#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "files/PathFunctions.h"
#include "platform/CFile.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "preview/OpenWithDesktop.h"
#include "resources/StringTable.h"
#include "text/NumberText.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"
#include "ui/CEingabe_Dateiname.h"

namespace {

// The name is kept when neither it nor its "a" variant (nor, with a side file, its ".txt") is taken;
// else the folder's next numbered name is taken.
CString FreeIntakeName(COrdner* folder, CString name, const CString& extension, const CString& directory,
                       bool withSideFile)
{
    const auto taken = [&](const CString& candidate) {
        return FileExists(BuildFilename(directory, candidate + extension)) ||
               FileExists(BuildFilename(directory, candidate + "a" + extension)) ||
               (withSideFile && FileExists(BuildFilename(directory, candidate + ".txt")));
    };
    while (taken(name))
        name = folder->GetDateibezeichnung() + IntStr(folder->NextId(), folder->GetAnzahl_Stellen());
    return name;
}

CString SideFileOf(const CString& path)
{
    CString drive, folder, name, extension;
    SplitPath(path, drive, folder, name, extension);
    return drive + folder + name + ".txt";
}

// No file shown in the document view may stay open while files are copied and removed.
void ClearDocumentView()
{
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
}

} // namespace

CTreeEntry* COrdner::CreateDocumentFromFile(CttCreateNewDocumentFromFilename* request)
{
    if (m_Pfad.IsEmpty())
        SetPfadAndNotify(MakeSafeName(m_Bezeichner));
    // The form views first store what their controls still hold, as before every saving.
    if (GetCurrentTreeEntry() == this) {
        if (CTreeDocument* document = FindTreeDocument(this))
            document->UpdateAllViews(nullptr, HINT_STORE_PENDING, nullptr);
    }
    const CDirectory directory = GetDirectory();
    WriteDir(directory, 1);
    const CFilename source(request->GetFileName());
    CString title = source.GetTitle();
    if (m_Dateiname_manuell_vergeben || request->m_Value)
        AskIntakeTitle(source, title, directory);
    return TakeInFile(source, directory, request, title);
}

void COrdner::AskIntakeTitle(const CString& source, CString& title, const CString& directory)
{
    const CString extension = CFilename(source).GetExtension();
    CEingabe_Dateiname input;
    input.SetName(title);
    for (;;) {
        if (!CEingabe_Dateiname::Edit(&input))
            continue;
        const CString typed = input.GetName();
        const CString path = BuildFilename(directory, typed + extension);
        // A blank title would leave a file named only by its extension.
        if (!typed.q().trimmed().isEmpty() && !FileExists(path)) {
            title = typed;
            return;
        }
        CString message;
        message.Format(StringTableText(13006), path);
        AfxMessageBox(message, MB_OK);
    }
}

CTreeEntry* COrdner::TakeInFile(const CString& source, const CString& directory,
                                CttCreateNewDocumentFromFilename* /*request*/, const CString& title)
{
    const CFilename sourceName(source);
    const CString extension = sourceName.GetExtension();
    const CString sideFile = SideFileOf(source);
    const bool withSideFile = FileExists(sideFile);
    const CString name = FreeIntakeName(this, sourceName.GetTitle(), extension, directory, withSideFile);
    const CString target = BuildFilename(directory, name + extension);

    struct AnnounceOnExit
    {
        COrdner* folder;
        ~AnnounceOnExit()
        {
            COrdner* changed = folder;
            RunInMainThread([changed] {
                if (!IsValidPointer(changed))
                    return;
                if (CTreeDocument* root = changed->GetRootDocument())
                    root->SendModifyHint(changed, nullptr);
            });
        }
    } announce{this};

    FsCopyFile(source, target, false);
    ClearDocumentView();
    if (!FileExists(target))
        return nullptr;
    CFile::Remove(source);
    if (withSideFile) {
        FsCopyFile(sideFile, BuildFilename(directory, name + ".txt"), false);
        CFile::Remove(sideFile);
    }

    auto* document = new CDokumentendatei;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &m_Documents, 1);
    guard.SetMark(1);
    document->SetBezeichnungText(title);
    document->SetDateiname(name + extension);
    guard.Finish();
    return document;
}

void COrdner::InsertFileFromTemplate(CInsertNewFile* request)
{
    CString drive, folder, templateName, extension;
    SplitPath(request->GetSource(), drive, folder, templateName, extension);
    QString typed = request->GetName().q();
    typed.replace('.', '_').replace('\\', '_').replace('/', '_');
    const CDirectory directory = GetDirectory();
    WriteDir(directory, 1);
    // The name comes from the user and may be taken: a free one is chosen as for files taken in.
    const CString name = FreeIntakeName(this, CString(typed), extension, directory, false);
    const CString target = BuildFilename(directory, name + extension);
    ClearDocumentView();
    if (FsCopyFile(request->GetSource(), target, true) != 0 || !FileExists(target)) {
        CString message;
        message.Format(StringTableText(13007), target);
        AfxMessageBox(message, MB_OK);
        return;
    }

    auto* document = new CDokumentendatei;
    {
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &m_Documents, 1);
        const COleDateTime now = COleDateTime::GetCurrentTime();
        document->SetBezeichnungText(CString(typed));
        document->SetDateiname(name + extension);
        document->SetScandatum(now);
        if (m_Scan_Datum_ubernehmen)
            document->SetDatum(now);
        guard.Finish();
    }
    NotifyObservers(nullptr);
    RebuildDocumentCache();
    OpenWithDesktop(target);
}
