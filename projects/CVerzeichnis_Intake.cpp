// New files in the directory entry: scanned pages get a numbered name and a document at once, files
// from the scan inbox are moved in under a numbered name with their text side file.

#include "projects/CVerzeichnis.h"

#include "capture/CaptureState.h"
#include "capture/ScanFormatExtension.h"
#include "documents/CDokumentendatei.h"
#include "files/CFilename.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "folders/SingleName.h"
#include "options/COptions.h"
#include "platform/CFile.h"
#include "platform/FileSystemLayer.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "resources/StringTable.h"
#include "text/NumberText.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeRequests.h"
#include "ui/CEingabe_Dateiname.h"
#include "ui/CFehlerFenster_Dialog.h"

namespace {

constexpr UINT kNoDirectory = 13004;
constexpr UINT kFileExists = 13006;

// Missing documents stay in the tree while a page is named: its file is written only afterwards.
class KeepMissingDocuments
{
public:
    // The option is global, so it is off for the whole program while such an object lives; keep
    // its scope down to the naming of one page.
    KeepMissingDocuments() : m_Saved(theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen)
    {
        theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = 0;
    }
    // The destructor gives the option its old value back on every way out of the scope, also when
    // an exception leaves it.
    ~KeepMissingDocuments() { theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = m_Saved; }
    KeepMissingDocuments(const KeepMissingDocuments&) = delete;
    KeepMissingDocuments& operator=(const KeepMissingDocuments&) = delete;

private:
    decltype(theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen) m_Saved;
};

// Speichern_als is raised by one before the lookup, while the two other options are passed as they
// stand: a stored 0 asks for format 1 here, but a stored 0 in Farbe_Speichern_als asks for format
// 0.
CString PageExtension(CGetNextFilename* request)
{
    if (request->GetDepth() < 3)
        return ScanFormatExtension(theOptions.Speichern_als + 1);
    // The grey mark counts only from depth 3 up; a request with depth 1 has already left with the
    // first option, whatever its mark says.
    if (request->GetGrey())
        return ScanFormatExtension(theOptions.Graustufen_Speichern_als);
    return ScanFormatExtension(theOptions.Farbe_Speichern_als);
}

} // namespace

// Answers the request with a path and makes the tree document for it in the same call. The return
// value is 1 on both ways out, so a caller has to look at goOn to learn whether a document was
// made.
int CVerzeichnis::ProvideScanFilename(CGetNextFilename* request, int& goOn)
{
    if (m_Verzeichnis.IsEmpty()) {
        ShowErrorWindow(StringTableText(kNoDirectory), CString(), 1);
        // Without a directory the page is not lost: an empty path puts it into the scan inbox.
        request->SetText1(CString());
        goOn = 0;
        return 1;
    }
    KeepMissingDocuments keep;
    WriteDir(GetResolvedDirectory(), 0);

    CString path, name;
    NextFreeFilename(path, name, PageExtension(request));

    CDokumentendatei* document = nullptr;
    // The cast gives null when no document is under capture or when the entry is of another class;
    // both cases lead to a new document of this directory below.
    auto* underCapture = dynamic_cast<CDokumentendatei*>(GetDocumentUnderCapture());
    if (GetCaptureMode() && underCapture) {
        document = new CDokumentendatei;
        CObArray* pages = underCapture->GetFollowOnPages();
        // The guard takes ownership of the new entry, while the plain pointer stays in use for
        // naming it here and for the date and the path after the guard is gone.
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), underCapture, &pages, 1);
        document->SetDateiname(CFilename(path).GetFileName());
        // A follow-on page is labelled with its number, not with its file name: at a page count of
        // 3 the label becomes "4" and the count is then raised to 4.
        document->SetBezeichnungText(IntToStr(GetCapturePageCount() + 1));
        SetCapturePageCount(GetCapturePageCount() + 1);
        guard.Finish();
    } else {
        document = CreateScannedDocument(path, name, request);
    }
    if (theOptions.Beim_Erfassen_Datum_setzen) {
        document->SetDatumsangabe(1);
        document->SetZeit(GetCurrentTimeText());
    }
    // The first page taken in capture mode becomes the document under capture, so the next call
    // finds it and adds its page there instead of making another document in this directory.
    if (GetCaptureMode() && !underCapture)
        SetDocumentUnderCapture(document);
    document->SendMarkHint(1);
    request->SetText1(document->GetFullPath());
    goOn = 1;
    return 1;
}

// The number is raised before the test, so m_nachste_ID holds the last number handed out. From 7,
// with the file for 8 already on disk, 8 is passed over, 9 is used and the member stays at 9. Only
// the name with this extension is tested; the same number with another extension does not block
// it.
void CVerzeichnis::NextFreeFilename(CString& path, CString& name, const CString& extension)
{
    const CString directory = GetResolvedDirectory();
    do {
        ++m_nachste_ID;
        name = m_Dateibezeichnung + IntStr(m_nachste_ID, m_Anzahl_Stellen);
        path = BuildFilename(directory, name + extension);
    } while (FileExists(path));
}

CDokumentendatei* CVerzeichnis::CreateScannedDocument(const CString& path, const CString& name,
                                                      CGetNextFilename* request)
{
    auto* document = new CDokumentendatei;
    CObArray* list = &m_Dokumente;
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), this, &list,
                        theOptions.Neue_Dokumente_vorne_einfugen ? 0 : 1);
    guard.SetIndex(0);
    document->SetDateiname(CFilename(path).GetFileName());
    // A text sent with the request wins as the label; without one the numbered name is used,
    // without its extension.
    document->SetBezeichnungText(request->GetText2().IsEmpty() ? name : request->GetText2());
    guard.Finish();
    return document;
}

// Takes a file over in a fixed order: find a free name, copy, check that the copy exists, remove
// the source, make the document. The return value is 1 even when no copy arrived; m_Result is set
// only when a document was made.
int CVerzeichnis::CreateDocumentFromFile(CttCreateNewDocumentFromFilename* request)
{
    CTreeDocument* document = FindTreeDocument(this);
    // When this entry is the current one, the views get the hint to store pending input before the
    // directory and the naming fields are read below.
    if (document && GetCurrentTreeEntry() == this)
        document->UpdateAllViews(nullptr, HINT_STORE_PENDING, nullptr);
    const CString directory = GetResolvedDirectory();
    WriteDir(directory, 0);

    const CString source = request->GetFileName();
    CString sourceDrive, sourceFolder, sourceTitle, extension;
    SplitPath(source, sourceDrive, sourceFolder, sourceTitle, extension);
    // This is settled while the source is still in place, because both the numbering and the name
    // dialog must know whether a second name has to be free.
    const bool withSideFile = FileExists(sourceDrive + sourceFolder + sourceTitle + ".txt");

    CEditEntryScope edit(this);
    // A file taken in always gets a numbered name; its side file must not replace another's.
    CString name, target;
    // Both names must be free under one number. With m_nachste_ID at 11 and only the text file of
    // number 12 on disk, a source with a side file gets 13, one without gets 12.
    do {
        ++m_nachste_ID;
        name = m_Dateibezeichnung + IntStr(m_nachste_ID, m_Anzahl_Stellen);
        target = BuildFilename(directory, name + extension);
    } while (FileExists(target) || (withSideFile && FileExists(BuildFilename(directory, name + ".txt"))));

    CString targetDrive, targetFolder, targetName, targetExtension;
    SplitPath(target, targetDrive, targetFolder, targetName, targetExtension);
    // The variable name is passed both as the proposal and as the result. This works because the
    // proposal is read once, before the result is written; keep that order in AskIntakeName.
    if (m_Dateiname_manuell_vergeben || request->m_Value)
        AskIntakeName(name, name, target, targetDrive, targetFolder, extension, withSideFile);

    FsCopyFile(source, target, false);
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
    // The existence of the target decides, not a result of the copy call. Without a target the
    // source is left where it is.
    if (FileExists(target)) {
        MoveTextSideFile(request, sourceDrive, sourceFolder, sourceTitle, target);
        auto* created = new CDokumentendatei;
        CObArray* list = &m_Dokumente;
        NewChildGuard guard(std::unique_ptr<CTreeEntry>(created), this, &list, 1);
        guard.SetMark(1);
        created->SetDateiname(name + extension);
        created->SetBezeichnungText(name);
        if (document)
            document->SetModifiedFlag(TRUE);
        request->m_Result = created;
        guard.Finish();
    }
    edit.End();
    return 1;
}

// Returns only with a name that is usable and free, and sets name and target together so that they
// keep naming the same file.
void CVerzeichnis::AskIntakeName(const CString& proposed, CString& name, CString& target,
                                 const CString& drive, const CString& folder, const CString& extension,
                                 bool withSideFile)
{
    CEingabe_Dateiname input;
    input.SetName(proposed);
    for (;;) {
        if (!CEingabe_Dateiname::Edit(&input))
            continue;
        const CString typed = input.GetName();
        const CString candidate = drive + folder + typed + extension;
        // A blank name would leave a file named only by its extension; a separator would put it
        // outside the directory.
        const bool usable = !typed.q().trimmed().isEmpty() && IsOneName(typed + extension);
        // The test matches the one in the numbering loop: with a side file to bring along, the
        // name "Brief" is refused as soon as Brief.txt exists in the directory.
        const bool taken =
            FileExists(candidate) || (withSideFile && FileExists(drive + folder + typed + ".txt"));
        if (usable && !taken) {
            name = typed;
            target = candidate;
            return;
        }
        CString message;
        if (usable)
            message.Format(StringTableText(kFileExists), candidate);
        else
            message = "Bitte einen Dateinamen ohne Pfadangabe eingeben.";
        AfxMessageBox(message, MB_OK);
    }
}

// Removes the source file as well as moving its text, so it may be called only once the copy at
// the target is known to exist.
void CVerzeichnis::MoveTextSideFile(CttCreateNewDocumentFromFilename* request, const CString& drive,
                                    const CString& folder, const CString& title, const CString& target)
{
    CFile::Remove(request->GetFileName());
    const CString sideFile = drive + folder + title + ".txt";
    if (!FileExists(sideFile))
        return;
    CString targetDrive, targetFolder, targetName, targetExtension;
    SplitPath(target, targetDrive, targetFolder, targetName, targetExtension);
    // The text file takes the title of the target, which keeps the pair together: a.pdf with
    // a.txt, taken in as b.pdf, ends with b.txt beside it.
    FsCopyFile(sideFile, targetDrive + targetFolder + targetName + ".txt", false);
    CFile::Remove(sideFile);
}
