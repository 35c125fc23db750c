// Taking a document entry out of the tree, with or without its files, and regrouping the entries of a
// list as follow-on pages.

#include "documents/CDokumentendatei.h"

#include "documents/DocumentFunctions.h"
#include "files/PathFunctions.h"
#include "options/COptions.h"
#include "platform/MessageBox.h"
#include "preview/CFoto_1.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"
#include "tree/IOrdner.h"
#include "tree/TreeRequests.h"

#include <QFile>

#include <unordered_set>
#include <vector>

namespace {

const char* const kCannotDelete = "Eintrag kann nicht gelöscht werden";
const char* const kFileStays =
    "Der Eintrag im Projektbaum wird entfernt, allerdings bleibt die Datei auf der Festplatte unberührt. "
    "Bei der nächsten Aktualisierung erscheint der Eintrag erneut. Als Alternative verwenden Sie bitte die "
    "Option 'Löschen mit Bilddatei'.";
const char* const kReallyDelete = "Eintrag wirklich löschen?";
const char* const kPagesToo = "Dieses Bild besitzt untergeordnete Bilder.\nSollen die untergeordneten Bilder "
                              "ebenfalls mit ihren Bilddateien gelöscht werden?";

// A missing file counts as done and stays silent. A failed removal shows the path with Qt's reason
// and returns normally, so callers go on to the next file and learn nothing of the failure.
void DeleteFileReporting(const CString& path)
{
    if (!FileExists(path))
        return;
    QFile file(path.q());
    if (!file.remove())
        AfxMessageBox(CString(QString("Die Datei \"%1\" konnte nicht gelöscht werden:\n%2")
                                  .arg(path.q(), file.errorString())),
                      MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

// Takes the entry out of the tree and leaves its file on disk. A refusal by CanDelete is reported
// here, whereas DeleteWithFile returns silently in the same case.
void CDokumentendatei::RemoveEntry()
{
    if (!CanDelete()) {
        AfxMessageBox(kCannotDelete, MB_OK);
        return;
    }
    if (!m_ParentObArray)
        return;
    // This notice offers no choice; the question that can stop the removal follows it. Without a
    // file on disk there is nothing to warn about.
    if (IsFilePresent())
        AfxMessageBox(kFileStays, MB_OK);
    if (AfxMessageBox(kReallyDelete, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    RemoveAndDelete();
}

void CDokumentendatei::DeleteWithFile()
{
    // The option means "do not ask", so it is negated to give askFirst.
    DeleteWithFile(!theOptions.Keine_Ruckfrage_beim__Loschen_mit_Bilddatei);
}

// Both questions come before the first change, so No to the first or Cancel to the second leaves
// tree and disk as they were. After that the order is view, follow-on pages, own files, tree
// entry.
void CDokumentendatei::DeleteWithFile(bool askFirst)
{
    if (!m_ParentObArray || !CanDelete())
        return;
    if (askFirst && AfxMessageBox(kReallyDelete, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    bool pagesWithFiles = false;
    if (HasFollowOnPages()) {
        // Yes deletes the pages' files too, No moves the pages up into this document's own list,
        // and Cancel ends the whole command.
        const int answer = AfxMessageBox(kPagesToo, MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL)
            return;
        pagesWithFiles = answer == IDYES;
    }
    // The view is emptied while the document and its files still exist.
    if (CFoto_1* view = GetDocumentViewPane())
        view->ClearDisplay();
    if (pagesWithFiles) {
        // Only files are deleted here; the page entries stay in m_FollowOnPages. The later
        // DeleteFiles call for this document returns at once if its file is already gone.
        ForEachDokumentendatei(this, [](CDokumentendatei* page) {
            page->DeleteFiles();
            return true;
        });
    } else if (HasFollowOnPages()) {
        CObArray* list = m_ParentObArray;
        const int index = Position();
        if (list && m_Parent && index >= 0) {
            for (int page = 0; page < m_FollowOnPages.GetSize(); ++page) {
                auto* entry = dynamic_cast<CTreeEntry*>(m_FollowOnPages.GetAt(page));
                if (!entry)
                    continue;
                // The unique_ptr hands the page to the new parent, although its raw pointer still
                // stands in m_FollowOnPages until the loop is over.
                m_Parent->AdoptChild(std::unique_ptr<CTreeEntry>(entry), list,
                                     {.at = index, .link = ChildLink::Keep});
            }
            // The pages now belong to m_Parent. Their pointers must leave this list before
            // RemoveFromTree destroys the document.
            m_FollowOnPages.RemoveAll();
        }
    }
    DeleteFiles();
    // Destroys this object on success, so no member may be used after it.
    RemoveFromTree();
}

// Deletes the document's file and the text file beside it, for example scan.tif and scan.txt. If
// the document's own file is missing, the text file is left alone. For a document that is itself a
// .txt, both paths are the same and the second call finds nothing left.
void CDokumentendatei::DeleteFiles()
{
    const CString path = GetFullPath();
    if (!FileExists(path))
        return;
    DeleteFileReporting(path);
    DeleteFileReporting(ChangeExtension(path, "txt"));
}

// Everything that needs the entry's place in the tree runs first: the requests upwards, the hint
// to the previous sibling and the search for the tree document. Then the entry is unlinked and
// destroyed. An entry that is not in a list is left untouched.
void CDokumentendatei::RemoveFromTree()
{
    CObArray* list = m_ParentObArray;
    const int index = Position();
    if (!list || index < 0)
        return;
    // Kept in a local because the parent is still needed after this object is gone.
    CTreeEntry* parent = m_Parent;
    CDecrementId decrement;
    AcceptToTop(&decrement);
    // The first entry of a list has no previous sibling to send the hint to.
    if (index > 0) {
        if (auto* previous = dynamic_cast<CTreeEntry*>(list->GetAt(index - 1)))
            previous->SendMarkHint(1);
    }
    // Must come before TakeOut, because its requests climb from this entry through its parents.
    OnDeleted();
    if (CTreeDocument* document = FindTreeDocument(this)) {
        document->UpdateDelete(this, nullptr);
        document->SetModifiedFlag(TRUE);
        // The entry may lie in a document other than the root; then both are marked as modified.
        if (CTreeDocument* root = GetRootDocument(); root && root != document)
            root->SetModifiedFlag(TRUE);
    }
    // From here on the local pointer owns the entry.
    std::unique_ptr<CTreeEntry> self = TakeOut();
    // The current entry is cleared before the object dies, or it would point to freed memory.
    if (GetCurrentTreeEntry() == this)
        SetCurrentTreeEntry(nullptr);
    // Ends the life of this object; the lines below use locals alone.
    self.reset();
    if (parent) {
        CttWriteInf request;
        parent->AcceptToTop(&request);
    }
}

// Runs while the entry is still linked: the base class first, then the request that carries this
// document as the one whose references go, then the notice that the folder changed.
void CDokumentendatei::OnDeleted()
{
    CTreeEntry::OnDeleted();
    CttDeleteDocumentReferences references;
    references.SetDocument(this);
    AcceptToTop(&references);
    CttOrdnerChanged changed;
    AcceptToTop(&changed);
}

// Moves the marked documents of this document's list into m_FollowOnPages. With A, B and C marked,
// they are taken as C, B, A. Inserting each at index 0 gives A, B, C in front of the existing
// pages; appending gives C, B, A behind them.
void CDokumentendatei::TakeMarkedSiblings(bool atFront)
{
    CObArray* list = m_ParentObArray;
    if (!list)
        return;
    // The marked siblings from the end of the list to its start, the order in which they are taken
    // one by one; the list keeps the others in their order.
    std::vector<CDokumentendatei*> taken;
    for (int index = list->GetSize() - 1; index >= 0; --index) {
        // Entries that are not documents are passed over, and so is this document even when
        // marked, since it cannot become its own page.
        auto* sibling = dynamic_cast<CDokumentendatei*>(list->GetAt(index));
        if (sibling && sibling != this && sibling->Getmarkiert())
            taken.push_back(sibling);
    }
    if (!taken.empty()) {
        // The set lets the list be closed up in one pass instead of one removal and shift per
        // sibling.
        const std::unordered_set<CObject*> leaving(taken.begin(), taken.end());
        int kept = 0;
        for (int index = 0; index < list->GetSize(); ++index) {
            CObject* object = list->GetAt(index);
            // The write position never overtakes the read position, so no unread entry is
            // overwritten. From A, B, C, D with B and D leaving, A and C land at 0 and 1, and
            // SetSize(2) cuts the rest.
            if (!leaving.count(object))
                list->SetAt(kept++, object);
        }
        list->SetSize(kept);
    }
    CTreeDocument* document = FindTreeDocument(this);
    for (CDokumentendatei* sibling : taken) {
        if (document)
            document->UpdateDelete(sibling, nullptr);
        // The mark is cleared so that the next grouping does not take the page again.
        sibling->Setmarkiert(0);
        if (atFront) {
            AdoptChild(std::unique_ptr<CTreeEntry>(sibling), &m_FollowOnPages, {.at = 0, .announce = 1});
            continue;
        }
        // Every document answers that it is shown, so the page before the new last one is the one
        // the tree shows in front of it; without pages, the last shown resubmission is.
        CTreeEntry* predecessor =
            m_FollowOnPages.IsEmpty()
                ? GetPreviousShownChild(sibling)
                : dynamic_cast<CTreeEntry*>(m_FollowOnPages.GetAt(m_FollowOnPages.GetSize() - 1));
        // The predecessor had to be found before this call; afterwards the last page is the
        // sibling itself.
        AdoptChild(std::unique_ptr<CTreeEntry>(sibling), &m_FollowOnPages);
        if (CTreeDocument* root = sibling->GetRootDocument()) {
            if (predecessor)
                root->SendAddBehindHint(this, predecessor, sibling, 0, nullptr);
            else
                root->SendAddChildHint(this, sibling, 0, nullptr);
        }
    }
    // Reached even when no sibling was marked, so the document then counts as modified too.
    if (document)
        document->SetModifiedFlag(TRUE);
    CttOrdnerChanged changed;
    AcceptToTop(&changed);
}

void CDokumentendatei::GroupMarkedAsFollowOnPages()
{
    TakeMarkedSiblings(true);
}

void CDokumentendatei::AttachMarkedAsFollowOnPages()
{
    TakeMarkedSiblings(false);
}

// Moves a page out of its parent document into the list that holds the parent. If the folder, the
// parent document or its list is missing, the page stays, but the modified flag and the folder
// notice still follow.
void CDokumentendatei::DetachFollowOnPage()
{
    auto* parentDocument = dynamic_cast<CDokumentendatei*>(m_Parent);
    IOrdner* folder = FindParentOrdner(this);
    if (folder && parentDocument && parentDocument->GetParentObArray() && parentDocument->GetParent()) {
        CObArray* target = parentDocument->GetParentObArray();
        CTreeEntry* targetParent = parentDocument->GetParent();
        int position = 0;
        if (folder->GetOrdnerAlphabetischSortieren()) {
            const CString caption = GetBezeichnung();
            // The end of the list is the place when no caption sorts behind this one.
            position = target->GetSize();
            for (int index = 0; index < target->GetSize(); ++index) {
                auto* other = dynamic_cast<CDokumentendatei*>(target->GetAt(index));
                // Stops at the first greater caption, so the page goes behind equal ones. "Neu"
                // among "Alt", "Mitte", "Zoll" gets position 2. Upper and lower case differ:
                // "Zoll" sorts before "alt".
                if (other && other->GetBezeichnung().q().compare(caption.q(), Qt::CaseSensitive) > 0) {
                    position = index;
                    break;
                }
            }
        } else {
            // Without sorting, the page goes directly behind the document it belonged to.
            position = parentDocument->Position() + 1;
        }
        // List, parent and position were fetched beforehand, because TakeOut unlinks the page from
        // the parent they are reached through.
        if (std::unique_ptr<CTreeEntry> self = TakeOut(1))
            targetParent->AdoptChild(std::move(self), target, {.at = position, .announce = 1});
    }
    // The object lives on under its new parent, so the search and the request below start from the
    // new place.
    if (CTreeDocument* document = FindTreeDocument(this))
        document->SetModifiedFlag(TRUE);
    CttOrdnerChanged changed;
    AcceptToTop(&changed);
}
