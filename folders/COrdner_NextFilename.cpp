// Names and first values of new documents scanned into the folder.

#include "folders/COrdner.h"

#include "capture/CaptureState.h"
#include "capture/ScanFormatExtension.h"
#include "documents/CDokumentendatei.h"
#include "files/DateText.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "resources/StringTable.h"
#include "text/HtmlText.h"
#include "text/NumberText.h"
#include "tree/FolderRequests.h"
#include "tree/NewChildGuard.h"
#include "tree/TreeRequests.h"
#include "ui/CEingabe_Dateiname.h"

namespace {

// Missing documents stay in the tree while a page is named: its file is written only afterwards.
class KeepMissingDocuments
{
public:
    // The option is switched off for the whole life of the object, so it must be a named local:
    // ProvideScanFilename holds it from its first line until it returns.
    KeepMissingDocuments() : m_Saved(theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen)
    {
        theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = 0;
    }
    // The saved value is written back on each way out of the scope, also when an exception ends
    // the naming early.
    ~KeepMissingDocuments() { theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen = m_Saved; }
    // Copying is ruled out because a copy would write the option back at its own end, possibly
    // while the first object still needs it at 0.
    KeepMissingDocuments(const KeepMissingDocuments&) = delete;
    KeepMissingDocuments& operator=(const KeepMissingDocuments&) = delete;

private:
    // The member takes its type from the option itself, so the value goes back unconverted even if
    // the option's type changes.
    decltype(theOptions.Nicht_vorhandene_Dokumente_aus_Projektbaum_entfernen) m_Saved;
};

// Both conditions are needed for a follow-on page: capture mode is on and a document is already
// under capture. In capture mode without such a document, RegisterNewDocument makes the new
// document the one under capture.
bool InFollowOnMode(CTreeEntry* underCapture)
{
    return GetCaptureMode() && underCapture;
}

} // namespace

// The counter is raised before each try and keeps the number that was found, so the next call
// starts one above it. With m_nachste_ID at 7 the first try is 8; if that name is taken the next
// is 9, and 9 stays in the member. A CDecrementId request takes one step back.
void COrdner::NextFreeNumberedName(CString& name, CString& path, CString& variantPath,
                                   const CString& extension, const CString& directory)
{
    do {
        ++m_nachste_ID;
        name = m_Dateibezeichnung + IntStr(m_nachste_ID, m_Anzahl_Stellen);
        path = BuildFilename(directory, name + extension);
        // A number counts as free only when the name with an "a" behind it is free too. If number
        // 8 exists only as its "a" file, 8 is still skipped.
        variantPath = BuildFilename(directory, name + "a" + extension);
    } while (FileExists(path) || FileExists(variantPath));
}

// Answers the request in a fixed order: make sure of the folder's path name, choose the extension,
// find a free number, then create the tree entry. The path goes back to the caller through the
// request, and the file itself does not exist yet at that point.
void COrdner::ProvideScanFilename(CGetNextFilename* request)
{
    KeepMissingDocuments keep;
    // A folder without a path name gets one derived from its display name, before GetDirectory is
    // asked for the place of the new file.
    if (m_Pfad.IsEmpty())
        SetPfadAndNotify(MakeSafeName(m_Bezeichner));
    const CDirectory directory = GetDirectory();
    WriteDir(directory, 1);

    CString extension;
    // The depth picks which of three format options applies: up to 2 the general one, above that
    // the grey or the colour one. Only the first is shifted by one, so a stored 0 is passed on as
    // 1, while the other two are passed as they are stored.
    if (request->GetDepth() <= 2)
        extension = ScanFormatExtension(theOptions.Speichern_als + 1);
    else if (request->GetGrey())
        extension = ScanFormatExtension(theOptions.Graustufen_Speichern_als);
    else
        extension = ScanFormatExtension(theOptions.Farbe_Speichern_als);

    CString name, path, variantPath;
    NextFreeNumberedName(name, path, variantPath, extension, directory);

    // Without a document under capture the new entry belongs to the folder and its document list.
    // The branch below redirects both parent and list to the captured document, and the two must
    // change together.
    CTreeEntry* parent = this;
    CObArray* followOnList = nullptr;
    CObArray** list = &m_Documents;
    auto* underCapture = dynamic_cast<CDokumentendatei*>(GetDocumentUnderCapture());
    if (GetCaptureMode() && underCapture) {
        parent = underCapture;
        // The list is handed on as the address of this local pointer, which is valid only until
        // this method returns. That suffices because the guard using it lives and ends inside
        // CreateScannedDocument.
        followOnList = underCapture->GetFollowOnPages();
        list = &followOnList;
    } else {
        // Cleared so that CreateScannedDocument gets no document when capture mode is off, even if
        // one is still remembered as under capture.
        underCapture = nullptr;
    }
    CreateScannedDocument(parent, list, path, underCapture, request);
    // The folder's change notice: marked modified, its info file queued for writing.
    NotifyObservers(nullptr);
}

// Builds the entry for one scanned page. The path comes in as a proposal and leaves as the final
// one, since a typed name, the captured document's name or a numeric suffix may replace the
// proposed name.
void COrdner::CreateScannedDocument(CTreeEntry* parent, CObArray** list, CString& path,
                                    CTreeEntry* underCapture, CGetNextFilename* request)
{
    auto* document = new CDokumentendatei;
    // The guard owns the document from here on, and the raw pointer is used only to fill it in. If
    // something throws before Finish, the document is not left without an owner.
    NewChildGuard guard(std::unique_ptr<CTreeEntry>(document), parent, list, 0);
    guard.SetIndex(0);
    guard.SetMark(1);
    // The time is read once so that the scan date and the document date are the same moment.
    const COleDateTime now = COleDateTime::GetCurrentTime();
    document->SetScandatum(now);
    document->SetDatum(now);
    document->SetDatumsangabe(m_Scan_Datum_ubernehmen);

    CString drive, folder, name, extension;
    SplitPath(path, drive, folder, name, extension);
    CString description;
    const bool followOn = InFollowOnMode(underCapture);
    // A follow-on page takes its file name from the document it belongs to. Only drive, folder and
    // extension of the numbered proposal remain in use, and MakeUniquePath then adds a number
    // because the first page normally holds the plain name.
    if (followOn) {
        auto* captured = dynamic_cast<CDokumentendatei*>(underCapture);
        description =
            BezeichnerStr(captured ? captured->GetBezeichnungText() : underCapture->GetBezeichnung());
        name = description;
    } else {
        // The call may change the name as well as return a description. An empty description means
        // nothing was typed, and ApplyNewDocumentRules then looks for another text.
        description = AskScanFileName(name, drive, folder, extension);
    }
    // The name is passed by reference and may gain a suffix here. This has to come before
    // ApplyNewDocumentRules, which builds the document's file name from it; otherwise entry and
    // file would differ.
    path = MakeUniquePath(name, drive, folder, extension);
    request->SetText1(path);

    // This is only the starting value: it is passed by reference, and rules answered by a folder
    // replace it. It is therefore tested after ApplyNewDocumentRules.
    int insertAtTop = theOptions.Neue_Dokumente_vorne_einfugen;
    ApplyNewDocumentRules(document, description, request, name, extension, insertAtTop);
    // Follow-on pages are appended whatever the option says, which keeps them in the order of
    // capture.
    if (followOn || !insertAtTop)
        guard.SetAppend(1);
    guard.Finish();
}

// Returns the text as typed, for use as the description, and puts its BezeichnerStr form into the
// name for the file. The loop ends only with a text that is not blank and whose file does not
// exist yet.
CString COrdner::AskScanFileName(CString& name, const CString& drive, const CString& folder,
                                 const CString& extension)
{
    // Without manual naming the proposed name stays unchanged and the empty result tells the
    // caller that there is no typed description.
    if (!m_Dateiname_manuell_vergeben)
        return CString();
    CEingabe_Dateiname input;
    input.SetName(name);
    for (;;) {
        if (!CEingabe_Dateiname::Edit(&input))
            continue;
        const CString typed = input.GetName();
        const CString candidate = BezeichnerStr(typed);
        // A blank name would leave a file named only by its extension.
        const bool blank = typed.q().trimmed().isEmpty();
        const CString path = drive + folder + candidate + extension;
        if (!blank && !FileExists(path)) {
            name = candidate;
            return typed;
        }
        CString message;
        message.Format(StringTableText(13006), path);
        AfxMessageBox(message, MB_OK);
    }
}

// Returns the plain path if it is free, else tries numbers behind the name until one is free. The
// chosen suffix is also added to the caller's name, so name and path stay in step.
CString COrdner::MakeUniquePath(CString& name, const CString& drive, const CString& folder,
                                const CString& extension)
{
    const CString path = drive + folder + name + extension;
    if (!FileExists(path))
        return path;
    // Counting starts at 2 because the existing file without a suffix stands for the first. If
    // that file and the one with suffix 2 exist, suffix 3 is used.
    for (int k = 2;; ++k) {
        const CString suffix = IntStr(k, 3);
        const CString candidate = drive + folder + name + suffix + extension;
        if (!FileExists(candidate)) {
            name = name + suffix;
            return candidate;
        }
    }
}

// Sets description, file name and date of the new entry and reports through insertAtTop where it
// is to go. It ends with the registration, which needs the file name already fixed.
void COrdner::ApplyNewDocumentRules(CDokumentendatei* document, const CString& description,
                                    CGetNextFilename* request, const CString& name, const CString& extension,
                                    int& insertAtTop)
{
    // The first text that is not empty wins: the typed or inherited description, then the
    // request's second text, then the file name without extension. For a follow-on page
    // RegisterNewDocument replaces the result with the page number.
    if (!description.IsEmpty())
        document->SetBezeichnungText(description);
    else if (!request->GetText2().IsEmpty())
        document->SetBezeichnungText(request->GetText2());
    else
        document->SetBezeichnungText(name);
    document->SetDateiname(name + extension);

    int takeDate = theOptions.Beim_Erfassen_Datum_setzen;
    CttNewDocumentRules rules;
    // The folder puts the question to itself first. It answers only if m_Erfassen_mit___ is set;
    // otherwise the request goes on to CTreeEntry. Without an answer the two program options stay
    // in force.
    AcceptToTop(&rules);
    if (rules.GetAnswered()) {
        insertAtTop = rules.GetInsertAtTop();
        takeDate = rules.GetTakeScanDate();
    }
    // This can only switch the date on. With takeDate at 0 the setting made from
    // m_Scan_Datum_ubernehmen in CreateScannedDocument stays.
    if (takeDate) {
        document->SetDatumsangabe(1);
        document->SetZeit(GetCurrentTimeText());
    }
    RegisterNewDocument(document, name, extension);
}

// Counts the page and enters it in the cache. In capture mode the first document becomes the one
// under capture, and later ones are named by their page number: with a count of 1, the next page
// raises it to 2 and is called "2".
void COrdner::RegisterNewDocument(CDokumentendatei* document, const CString& name, const CString& extension)
{
    CTreeEntry* underCapture = GetDocumentUnderCapture();
    if (InFollowOnMode(underCapture) && underCapture != document) {
        SetCapturePageCount(GetCapturePageCount() + 1);
        document->SetBezeichnungText(CString(QString::number(GetCapturePageCount())));
    } else {
        if (GetCaptureMode())
            SetDocumentUnderCapture(document);
        SetCapturePageCount(GetCapturePageCount() + 1);
    }
    // The key is the file name with extension in upper case, the same form ForgetDocumentName uses
    // to remove it. Another spelling here would leave the entry behind when the document goes.
    m_DocumentCache.insert(CString((name + extension).q().toUpper()), document);
}
