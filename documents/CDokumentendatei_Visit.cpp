// What a document file does when a visitor reaches it, and the answers to marking and changes that
// run on every visit or selection.

#include "documents/CDokumentendatei.h"

#include "documents/DocumentFormPage.h"
#include "documents/DocumentRecognition.h"
#include "documents/EntryLists.h"
#include "documents/OcrFolder.h"
#include "options/COptions.h"
#include "tree/CEditEntryScope.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeEntryHooks.h"
#include "tree/TreeRequests.h"
#include "tree/TreeVisitors.h"

#include <QMap>

namespace {

// The visitor class's id, fetched once; ids are handed out on first use and never change.
template <class Visitor> int IdOf()
{
    // Each visitor class gets its own instantiation of the template and with it its own static, so
    // the ids do not overwrite one another.
    static const int id = Visitor::StaticClassId();
    return id;
}

// The one row of the dispatch that applies to the visitor. goOn clear: the visit ends with answer.
void Dispatch(CDokumentendatei* document, CSpider* visitor, bool& goOn, int& answer)
{
    // These defaults stand for every visitor without a row below and for one whose target test
    // fails: the visit goes on to the rest of the tree.
    goOn = true;
    answer = 1;
    if (!visitor->IsTargetValid(document))
        return;
    // The ids are compared for equality, which is what makes the static_cast in each branch valid.
    // A new visitor class needs its own branch here; without one the document file ignores it.
    const int id = visitor->GetClassId();
    if (id == IdOf<CspCopyFiles>()) {
        // Only branches that get goOn passed, and the name search below, can end the visit early.
        answer = document->MovePageFiles(static_cast<CspCopyFiles*>(visitor), goOn);
    } else if (id == IdOf<CspCountDocuments>()) {
        auto* counter = static_cast<CspCountDocuments*>(visitor);
        counter->SetCount(counter->GetCount() + 1);
    } else if (id == IdOf<CspCreateMappeItemFromMarkedDocument>()) {
        document->CreateBinderItem(static_cast<CspCreateMappeItemFromMarkedDocument*>(visitor));
    } else if (id == IdOf<CspDeleteDocumentensMarkedToDelete>()) {
        // The document is only collected. Removing it here would change the child lists while the
        // visit is still walking through them.
        if (document->GetLoschen())
            static_cast<CspDeleteDocumentensMarkedToDelete*>(visitor)->m_Entries.Add(document);
    } else if (id == IdOf<CspDocumentOk>()) {
        document->SetReviewState(true);
    } else if (id == IdOf<CspDocumentWithErrors>()) {
        document->SetReviewState(false);
    } else if (id == IdOf<CspDoOcrForAllNotRecognizedDocuments>()) {
        OcrAllVisitDocument(*document, static_cast<CspDoOcrForAllNotRecognizedDocuments*>(visitor));
    } else if (id == IdOf<CspFindMarked>()) {
        if (document->Getmarkiert())
            static_cast<CspFindMarked*>(visitor)->m_Found.Add(document);
    } else if (id == IdOf<CspSearchDocument>()) {
        auto* search = static_cast<CspSearchDocument*>(visitor);
        CString name = document->GetDateiname();
        CString text = search->GetText();
        name.MakeUpper();
        text.MakeUpper();
        // The whole name must match, whatever its case: "brief.pdf" finds "Brief.PDF", but "brief"
        // does not. A hit clears goOn, so Accept returns 1 at once and leaves out the children of
        // this document.
        if (name.CompareNoCase(text) == 0) {
            search->SetResult(1);
            goOn = false;
            answer = 1;
        }
    } else if (id == IdOf<CspSetupDokumentendateiCache>()) {
        document->AddToFolderCache(static_cast<CspSetupDokumentendateiCache*>(visitor));
    } else if (id == IdOf<CspUnselectAll>()) {
        document->Unmark();
    } else if (id == IdOf<CspUpdateIndex>()) {
        answer = document->AddKeywordsToIndex(static_cast<CspUpdateIndex*>(visitor), goOn);
    } else if (id == IdOf<CspUpdateSearchInfo>()) {
        answer = document->UpdateSearchInfo(static_cast<CspUpdateSearchInfo*>(visitor), goOn);
    } else if (id == IdOf<CTerminSpider>()) {
        answer = document->AddCalendarDates(static_cast<CTerminSpider*>(visitor), goOn);
    } else if (id == IdOf<CspSelectBitmapsWithoutOcrAsOcrReady>()) {
        MarkImageAsOcrReady(document, static_cast<CspSelectBitmapsWithoutOcrAsOcrReady*>(visitor));
    } else if (id == IdOf<CspStartPrepareOcr>()) {
        PrepareOcrVisitDocument(document, static_cast<CspStartPrepareOcr*>(visitor));
    }
}

} // namespace

// The document handles the visitor before its children do. A refusal by PreAccept or a cleared
// goOn therefore keeps the children from being visited as well. A null visitor skips the dispatch
// but still takes the rest of the path.
int CDokumentendatei::Accept(CSpider* visitor)
{
    if (!PreAccept(visitor))
        return 0;
    if (visitor) {
        bool goOn = true;
        int answer = 1;
        Dispatch(this, visitor, goOn, answer);
        if (!goOn)
            return answer;
    }
    AcceptChildren(visitor);
    return CTreeEntry::Accept(visitor);
}

// Here the children come first, so neither PreAccept nor a cleared goOn can spare them the visit;
// both only decide what happens at this document afterwards. Use this order when the handling of a
// document relies on its children being done.
int CDokumentendatei::AcceptChildrenFirst(CSpider* visitor)
{
    AcceptChildren(visitor);
    if (!PreAccept(visitor))
        return 0;
    if (visitor) {
        bool goOn = true;
        int answer = 1;
        Dispatch(this, visitor, goOn, answer);
        if (!goOn)
            return answer;
    }
    return CTreeEntry::Accept(visitor);
}

// The three values change together: a passed review stores the current editor's name and clears
// the request for another review, a failed one removes the name and sets the request. Changing one
// alone would leave the record contradicting itself.
void CDokumentendatei::SetReviewState(bool ok)
{
    CEditEntryScope scope(this);
    if (ok) {
        m_uberpruft = 1;
        SetRareText(UberpruftVon, theOptions.Bearbeiter);
        m_noch_mal_uberprufen = 0;
    } else {
        m_uberpruft = 0;
        SetRareText(UberpruftVon, CString());
        m_noch_mal_uberprufen = 1;
    }
}

void CDokumentendatei::Unmark()
{
    {
        // The inner block closes the edit scope before the hint is sent, so the tree redraws an
        // entry whose change is complete.
        CEditEntryScope scope(this);
        m_markiert = 0;
    }
    // The tree redraws the item even when the mark was clear already.
    SendModifyHint(nullptr);
}

void CDokumentendatei::AddToFolderCache(CspSetupDokumentendateiCache* visitor)
{
    // The map travels through the visitor untyped. Whoever sets m_TargetMap must supply exactly
    // this QMap type, as nothing checks it here.
    auto* map = static_cast<QMap<CString, CTreeEntry*>*>(visitor ? visitor->m_TargetMap : nullptr);
    if (!map)
        return;
    CString key = m_Dateiname;
    key.MakeUpper();
    // The first document with a name keeps its place in the map, and later ones go to the
    // visitor's own list. With "a.pdf" and then "A.PDF" both keys are "A.PDF", so the second is
    // added to the visitor and the map still points to the first.
    if (map->contains(key))
        visitor->Add(this);
    else
        map->insert(key, this);
}

void CDokumentendatei::CreateBinderItem(CspCreateMappeItemFromMarkedDocument* visitor)
{
    if (!visitor || !m_markiert)
        return;
    CTreeEntry* binder = visitor->GetBinder();
    CObArray* list = visitor->GetTargetList();
    // An item that no binder list would hold is not made at all.
    if (binder && list) {
        if (std::unique_ptr<CTreeEntry> item{CreateTreeEntryByTypeName("Mappeneintrag")}) {
            // The item belongs to the project of the binder, which is looked up from the binder
            // and not from this document file.
            item->AttachDocument(FindTreeDocument(binder));
            item->SetPropertyValue("Bezeichnung", m_Bezeichnung);
            item->SetPropertyValue("Dateiname", GetFullPath());
            item->ResetFormPage();
            // The fields are filled before the item is adopted, so whoever hears the announcement
            // finds it complete. Ownership passes to the binder here; the new flag is set through
            // the returned entry because the local pointer is empty by then.
            binder->AdoptChild(std::move(item), list, {.announce = 1, .link = ChildLink::Keep})->SetIsNew(1);
        }
    }
    {
        // The mark is cleared even if no item could be made, so a second run does not take up this
        // document again.
        CEditEntryScope scope(this);
        m_markiert = 0;
    }
    if (CTreeDocument* document = FindTreeDocument(this))
        document->SetModifiedFlag(TRUE);
}

void CDokumentendatei::ToggleMarked()
{
    // This works only while the mark is 0 or 1; another value would not toggle between set and
    // clear.
    m_markiert = 1 - m_markiert;
    // markiert is never stored: the tree redraws the item and the project stays unmodified.
    SendModifyHint(nullptr);
}

void CDokumentendatei::NotifyObservers(CTreeEntry* oldCopy)
{
    // The base class informs its observers first, then the request climbs to the top of the tree
    // to report the changed folder.
    CTreeEntry::NotifyObservers(oldCopy);
    CttOrdnerChanged request;
    AcceptToTop(&request);
}

void CDokumentendatei::ResetFormPage()
{
    SetDocumentFormPage(0);
}
