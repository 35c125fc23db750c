// The requests that entries below send up to the folder, the visits it passes down to its children,
// and the folder's document cache.

#include "folders/COrdner.h"
#include "folders/COrdner_Visits.h"

#include "documents/CDokumentendatei.h"
#include "documents/DocumentRequests.h"
#include "files/LogFile.h"
#include "files/PathFunctions.h"
#include "files/PathSeparator.h"
#include "folders/CspFindChangedInf.h"
#include "folders/CspStageInf.h"
#include "folders/DocumentKeyBlock.h"
#include "folders/ScanListingReuse.h"
#include "platform/CArchive.h"
#include "platform/ClassCast.h"
#include "text/CScanner.h"
#include "text/NumberText.h"
#include "tree/CJobList.h"
#include "tree/CTreeDocument.h"
#include "tree/CspWriteInf.h"
#include "tree/FolderRequests.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QString>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The class id must match exactly, and the static_casts in AcceptToTop rely on this test. An
// inactive request matches no branch and goes straight to CTreeEntry.
bool Is(CToTop* request, int classId)
{
    return request->IsActive() && request->GetClassId() == classId;
}

// The pointer is tested on the call and again inside the lambda, because the folder may be gone by
// the time the main thread runs it.
void QueueFolderAnnouncement(COrdner* folder)
{
    if (!IsValidPointer(folder))
        return;
    RunInMainThread([folder] {
        if (!IsValidPointer(folder))
            return;
        if (CTreeDocument* root = folder->GetRootDocument())
            root->SendModifyHint(folder, nullptr);
    });
}

CString Trimmed(const CString& text)
{
    return CString(text.q().trimmed());
}

} // namespace

// Each request class has one branch. A branch that returns ends the request at this folder; the
// others do their part and let it go on through CTreeEntry::AcceptToTop, so that entries further
// up can add theirs. A new branch has to choose between the two.
int COrdner::AcceptToTop(CToTop* request)
{
    if (!request)
        return 0;
    int goOn = 1;
    if (Is(request, CDecrementId::StaticClassId())) {
        // Takes back one number given out by NextFreeNumberedName, so that the next scan tries it
        // again. The counter stops at 0: from 9 it goes to 8, from 0 it stays 0.
        m_nachste_ID = std::max(0, m_nachste_ID - 1);
        QueueFolderAnnouncement(this);
    } else if (Is(request, CttDeleteDocumentReferences::StaticClassId())) {
        ForgetDocumentName(static_cast<CttDeleteDocumentReferences*>(request), goOn);
    } else if (Is(request, CttDragDropAllowed::StaticClassId())) {
        static_cast<CttDragDropAllowed*>(request)->SetAllowed(m_AllowDocumentsMove);
        return 1;
    } else if (Is(request, CttIstInnerhalbOrdner::StaticClassId())) {
        static_cast<CttIstInnerhalbOrdner*>(request)->SetInside(1);
        return 1;
    } else if (Is(request, CttMoveMarkedDocuments::StaticClassId())) {
        MoveMarkedHere();
        return 1;
    } else if (Is(request, CttNewDocumentRules::StaticClassId())) {
        // A folder without this setting does not answer; the request goes on upwards and may come
        // back unanswered. Callers therefore have to test GetAnswered before they use the rules.
        if (m_Erfassen_mit___) {
            auto* rules = static_cast<CttNewDocumentRules*>(request);
            rules->SetAnswered(1);
            rules->SetTakeScanDate(m_Scan_Datum_ubernehmen);
            rules->SetInsertAtTop(m_oben_einfugen);
            return 1;
        }
    } else if (Is(request, CttOpenExplorer::StaticClassId())) {
        OpenInExplorer();
        return 1;
    } else if (Is(request, CttOrdnerChanged::StaticClassId())) {
        NotifyObservers(nullptr);
        return 1;
    } else if (Is(request, CttOrdnerinfo::StaticClassId())) {
        AppendFolderInfo(static_cast<CttOrdnerinfo*>(request), goOn);
    } else if (Is(request, CttOrdnername::StaticClassId())) {
        AppendFolderName(static_cast<CttOrdnername*>(request), goOn);
    } else if (Is(request, CttUpdateMap::StaticClassId())) {
        RebuildDocumentCache();
        return 1;
    } else if (Is(request, CInsertNewFile::StaticClassId())) {
        InsertFileFromTemplate(static_cast<CInsertNewFile*>(request));
        return 1;
    } else if (Is(request, CttCreateNewDocumentFromFilename::StaticClassId())) {
        auto* create = static_cast<CttCreateNewDocumentFromFilename*>(request);
        create->m_Result = CreateDocumentFromFile(create);
        return 1;
    } else if (Is(request, CttNewOrdnerOnSameLevel::StaticClassId())) {
        // The result is passed on as it is: a 0 means that no folder could be created here, and
        // the request is not handed further up.
        return CreateSiblingFolder(static_cast<CttNewOrdnerOnSameLevel*>(request));
    } else if (Is(request, CCanInsertNewFile::StaticClassId())) {
        static_cast<CCanInsertNewFile*>(request)->SetAnswer(1);
        return 1;
    } else if (Is(request, CttWriteInf::StaticClassId())) {
        // Gives the same notice as CttOrdnerChanged but does not end the request, which goes on to
        // CTreeEntry.
        NotifyObservers(nullptr);
    } else if (Is(request, CttPfadstring::StaticClassId())) {
        // Each folder on the way up puts its own part in front. Only the top-level folder clears
        // goOn, and the path is then complete and must not climb further.
        PrependPathSegment(static_cast<CttPfadstring*>(request), goOn);
        if (!goOn)
            return 1;
    } else if (Is(request, CGetNextFilename::StaticClassId())) {
        ProvideScanFilename(static_cast<CGetNextFilename*>(request));
        return 1;
    }
    return CTreeEntry::AcceptToTop(request);
}

// Removes only the cache entry for the document's file name; the document itself stays in its
// list. The key is in upper case, as RegisterNewDocument wrote it.
int COrdner::ForgetDocumentName(CttDeleteDocumentReferences* request, int& goOn)
{
    goOn = 1;
    if (auto* document = dynamic_cast<CDokumentendatei*>(request->GetDocument()))
        m_DocumentCache.remove(CString(document->GetDateiname().q().toUpper()));
    return 1;
}

// The folder's name goes in front of what is already there, so the outermost folder ends up first.
// For folder B inside A the text grows from "B" to "A, B". A folder without a display name is
// listed with its path name.
int COrdner::AppendFolderInfo(CttOrdnerinfo* request, int& goOn)
{
    goOn = 1;
    const CString name = m_Bezeichner.IsEmpty() ? m_Pfad : m_Bezeichner;
    const CString text = request->GetResult();
    request->SetResult(text.IsEmpty() ? name : name + ", " + text);
    return 1;
}

// Works like AppendFolderInfo but uses the path name alone, without falling back on the display
// name.
int COrdner::AppendFolderName(CttOrdnername* request, int& goOn)
{
    goOn = 1;
    const CString text = request->GetResult();
    request->SetResult(text.IsEmpty() ? m_Pfad : m_Pfad + ", " + text);
    return 1;
}

// Called for one folder after another from the bottom up. Lower folders add their path name and
// let the request go on; the top-level folder adds its directory and ends it.
int COrdner::PrependPathSegment(CttPfadstring* request, int& goOn)
{
    if (IsTopLevel()) {
        // The whole path takes the separator of the folder's own directory.
        const CString base = m_Verzeichnis;
        // A separator is added only between two parts that need one. "D:\" and "Post" give
        // "D:\Post", "D:\Akten" and "Post" give "D:\Akten\Post", and an empty directory leaves the
        // collected text as it is.
        CString text = EndsWithPathSeparator(base) || base.IsEmpty() ? base + request->GetResult()
                                                                     : base + "\\" + request->GetResult();
        // Without a directory there is no separator to follow, so the text then keeps the
        // backslashes set by PathBelow.
        if (!base.IsEmpty())
            text = WithSeparators(text, JoinSeparatorFor(base));
        request->SetResult(Trimmed(text));
        goOn = 0;
        return 1;
    }
    // The derived name is kept in the member, so later requests find the same path name even if
    // the display name has changed since.
    if (m_Pfad.IsEmpty())
        m_Pfad = MakeSafeName(m_Bezeichner);
    request->SetResult(PathBelow(m_Pfad, request->GetResult()));
    goOn = 1;
    return 1;
}

// The separator is set even when nothing lies below: "Post" with an empty text gives "Post\".
// Trimming removes blanks at the ends, not separators.
CString COrdner::PathBelow(const CString& pfad, const CString& below)
{
    return Trimmed(pfad + "\\" + below);
}

// Adds a folder to the list this folder itself stands in and returns it through m_Result. The
// order matters: the new folder is attached and named, then adopted by the parent, and its path
// name is set before its info file is saved.
int COrdner::CreateSiblingFolder(CttNewOrdnerOnSameLevel* request)
{
    CObArray* siblings = m_ParentObArray;
    // A sibling needs a list to stand in and a parent to adopt it, and the top-level folder takes
    // none. Here 0 is returned and m_Result is left as it was.
    if (!siblings || !m_Parent || IsTopLevel())
        return 0;
    CString name = request->m_Text1;
    if (name.IsEmpty()) {
        int highest = 0;
        // Without a given name the next number is taken from the first words of all entries in the
        // list, not of folders alone. First words "03", "Post" and "7" give 7 as the highest.
        for (CObject* element : *siblings) {
            auto* entry = dynamic_cast<CTreeEntry*>(element);
            if (!entry)
                continue;
            CScanner scanner(entry->GetBezeichnung());
            const CString word = scanner.GetWordStr();
            if (!word.IsEmpty() && IsNumber(word))
                highest =
                    std::max(highest, static_cast<int>(word.q().trimmed().replace(',', '.').toDouble()));
        }
        // At least two digits are written: after 3 comes "04", after 99 comes "100". A list
        // without numbers begins with "01".
        name = QString::asprintf("%02d", highest + 1);
    }
    CTreeDocument* document = FindTreeDocument(this);
    auto* folder = new COrdner;
    folder->AttachDocument(document);
    folder->ResetFormPage();
    folder->SetBezeichner(name);
    // Ownership passes to the parent here. The raw pointer stays in use below and is only valid
    // because the parent now keeps the folder.
    m_Parent->AdoptChild(std::unique_ptr<CTreeEntry>(folder), siblings, {.announce = 1});
    // The info file is written at once, in the directory named after the display name.
    folder->SetPfad(MakeSafeName(name));
    folder->SaveInfFile();
    if (document)
        document->SendModifyHint(folder, nullptr);
    folder->SendMarkHint(1);
    folder->SetIsNew(1);
    if (document)
        document->SetModifiedFlag(TRUE);
    request->m_Result = folder;
    return 1;
}

// Lets a visitor do its work on this folder first and then on the children. A refusal by PreAccept
// gives 0, and a visit that AnswerOwnVisit settles ends before the children are reached.
int COrdner::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    // This has to be a named local: it lasts until the method returns and so covers the visits to
    // all children.
    const FolderListStep onFolderListWay(this, visitor);
    // The check scans this folder and then each folder below it again: unchanged directories are read once.
    std::optional<ScanListingReuse> reuse;
    if (visitor && visitor->GetClassId() == CCheckChildren::StaticClassId())
        reuse.emplace();
    if (AnswerOwnVisit(visitor))
        return 1;
    // Only a folder marked as modified writes its info file. The children are visited in either
    // case, so a changed folder below an unchanged one is still reached.
    if (visitor && visitor->IsActive() && visitor->GetClassId() == CspWriteInf::StaticClassId() &&
        m_modified) {
        auto* writeInf = static_cast<CspWriteInf*>(visitor);
        // A staging visitor arrives under the class id of CspWriteInf and is told apart only by
        // this cast. Its files are collected in m_Staged with their folder, and a file that cannot
        // be staged is listed by name in m_Unwritten.
        if (auto* staging = dynamic_cast<CspStageInf*>(writeInf)) {
            CFilename fileName;
            if (StageInfFile(staging->m_Set, fileName, false))
                staging->m_Staged.push_back({this, fileName});
            else
                staging->m_Unwritten.Add(GetInfFileName());
        } else if (!SaveInfFile(!writeInf->m_CollectFailures) && writeInf->m_CollectFailures) {
            // The name is noted only when the visitor collects failures; SaveInfFile is then
            // called with false. Otherwise it gets true and its result is not recorded here.
            writeInf->m_Unwritten.Add(GetInfFileName());
        }
    }
    // Reports a folder only if both sides have changed: it has unsaved changes of its own and its
    // info file on disk is different. Nothing is written here.
    if (visitor && visitor->IsActive() && visitor->GetClassId() == CspFindChangedInf::StaticClassId() &&
        m_modified && InfFileChangedOnDisk())
        static_cast<CspFindChangedInf*>(visitor)->m_Changed.Add(GetInfFileName());
    if (reuse)
        AcceptChildrenOnCheck(visitor);
    else
        AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

// Visits binders, then subfolders, then documents, and last whatever CTreeEntry holds itself. The
// check after opening leaves out the documents only.
int COrdner::AcceptChildren(CSpider* visitor)
{
    // The check after opening acts on folders and directories only: a document and everything below it
    // pass it by unchanged, so the folder's documents are not walked for it.
    const bool check = visitor && visitor->GetClassId() == CCheckChildren::StaticClassId();
    for (CObArray* list : {m_Binders, m_Subfolders, m_Documents}) {
        if (check && list == m_Documents)
            continue;
        // The loop runs over a copy because a visit may add or remove entries, which would disturb
        // a walk over the list itself. Entries that are no longer valid by their turn are skipped.
        const std::vector<CObject*> children(list->begin(), list->end());
        for (CObject* element : children) {
            auto* child = ClassCast<CTreeEntry>(element);
            if (IsValidPointer(child))
                child->Accept(visitor);
        }
    }
    CTreeEntry::AcceptChildren(visitor);
    return 1;
}

void COrdner::RebuildDocumentCache()
{
    // The null pointer says that no archive is being read, so duplicates are freed at once.
    RebuildDocumentCache(nullptr);
}

// Works in two passes: the first fills a new cache and notes the duplicates, the second takes them
// out of the tree. Nothing is removed while the lists are being walked. The archive is given only
// during loading and affects only how duplicates are freed.
void COrdner::RebuildDocumentCache(CArchive* loading)
{
    // Built aside and then handed to the cache whole; the first entry of a name stays.
    DocumentFileCache cache;
    cache.reserve(m_Documents->GetSize());
    // A work list: it starts with the folder's own documents, and follow-on pages join at the end
    // as they are found. A document directly in the folder therefore wins over a follow-on page of
    // the same name.
    std::vector<CDokumentendatei*> documents;
    for (CObject* element : *m_Documents) {
        if (auto* document = ClassCast<CDokumentendatei>(element))
            documents.push_back(document);
    }
    // Room for the names of the documents and of their follow-on pages (which the loop below collects).
    qsizetype units = 0;
    for (CDokumentendatei* document : documents) {
        units += DocumentKeyBlock::UnitsFor(document->GetDateiname().q());
        for (CObject* page : *document->GetFollowOnPages()) {
            if (auto* followOn = ClassCast<CDokumentendatei>(page))
                units += DocumentKeyBlock::UnitsFor(followOn->GetDateiname().q());
        }
    }
    DocumentKeyBlock keys(units);
    std::vector<CDokumentendatei*> duplicates;
    // The loop counts by index and reads the size anew each time because push_back below lengthens
    // the vector and may move its contents. Iterators would become invalid.
    for (size_t index = 0; index < documents.size(); ++index) {
        CDokumentendatei* document = documents[index];
        // A document without a file name names no file another could duplicate.
        const CString key(keys.Key(document->GetDateiname().q()));
        // A document without a file name gets no cache entry, but its follow-on pages are still
        // collected below.
        if (!key.IsEmpty()) {
            // One lookup: a new key's place comes empty.
            CTreeEntry*& place = cache[key];
            if (place) {
                // Its follow-on pages go with it.
                duplicates.push_back(document);
                // Skipping the rest keeps the duplicate's follow-on pages out of the cache, which
                // would otherwise point at pages freed together with it.
                continue;
            }
            place = document;
        }
        for (CObject* page : *document->GetFollowOnPages()) {
            if (auto* followOn = ClassCast<CDokumentendatei>(page))
                documents.push_back(followOn);
        }
    }
    // The new cache must be in place before the duplicates are handled, because the loop below
    // looks up in it which entry has kept the name.
    m_DocumentCache = std::move(cache);
    // Each file name stands once in the folder: a duplicate leaves the tree and is freed, so that it is
    // neither lost in memory nor written with the project.
    for (CDokumentendatei* duplicate : duplicates) {
        WriteLogLine("RebuildDocumentCache: Doppelter Eintrag für '" + duplicate->GetDateiname() +
                     "' wurde aus dem Ordner '" + GetBezeichnung() + "' entfernt.");
        CObArray* list = duplicate->GetParentObArray();
        // If the cache names this very object, it was met twice and is not a second document.
        // Freeing it would leave the cache and its remaining place in the list pointing at
        // nothing, so only one place is removed.
        if (m_DocumentCache.value(CString(duplicate->GetDateiname().q().toUpper())) == duplicate) {
            // The same entry twice in a list: only the later place goes.
            for (int index = list ? list->GetSize() - 1 : -1; index >= 0; --index) {
                if (list->GetAt(index) == duplicate) {
                    list->RemoveAt(index);
                    break;
                }
            }
            continue;
        }
        // TakeOut hands over ownership, and the document is freed at the end of this pass. If the
        // archive accepts it through DiscardObject, it is released instead, so that it is not
        // freed twice.
        std::unique_ptr<CTreeEntry> taken = duplicate->TakeOut(1);
        // The archive being read keeps what it made until it ends: back references may still name it.
        if (taken && loading && loading->DiscardObject(taken.get()))
            taken.release();
    }
}
