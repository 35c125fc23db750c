/*
 * Creates, finds and closes project windows in one MDI area and tells which project is active.
 * Open projects are not listed anywhere: the lookups walk the area's subwindows and reach a
 * document through the window's project tree. CreateFrame ties the lifetimes together: a guard on
 * the window asks before a close, and the window's destruction closes its document. The functions
 * for the active project start at the active window, and RegisterProjectDocumentTemplate hands
 * them to other code as hooks.
 */
#include "app/CVELK_DokumentTemplate.h"

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CreateProjectSplitter.h"
#include "app/MainFrameRoutingHooks.h"
#include "app/MainWindowParts.h"
#include "app/TreeEntryFactory.h"
#include "documents/DocumentKeyActions.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CTreeEntry.h"
#include "tree/TreeDragState.h"
#include "tree/TreeEntryHooks.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

namespace {

// Set on a project window whose closing already asked about its project (or must not ask).
const char kCloseAskedProperty[] = "velkCloseAsked";

// Asks the project before its window closes and closes the project once the window is gone.
class ProjectWindowGuard : public QObject
{
public:
    // The frame is the guard's QObject parent and deletes it; the document is not owned and must
    // outlive the window's close events.
    ProjectWindowGuard(CMDIChildProjectTreeWithFormular* frame, CVELK_Dokument* document)
        : QObject(frame), m_Document(document)
    {
        frame->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Close)
            return QObject::eventFilter(watched, event);
        auto* frame = static_cast<QWidget*>(watched);
        // A window marked by CloseDocument or by an earlier accepted close skips the question. On
        // a refusal the event is ignored and true stops it here, so the window itself does not see
        // it.
        if (!frame->property(kCloseAskedProperty).toBool() && !m_Document->CanCloseFrame(frame)) {
            event->ignore();
            return true;
        }
        frame->setProperty(kCloseAskedProperty, true);
        m_Document->PreCloseFrame(frame);
        return QObject::eventFilter(watched, event);
    }

private:
    CVELK_Dokument* m_Document;
};

CProjectTree* TreeOfFrame(QMdiSubWindow* window)
{
    auto* frame = dynamic_cast<CMDIChildProjectTreeWithFormular*>(window);
    return frame ? dynamic_cast<CProjectTree*>(frame->GetProjectTreeView()) : nullptr;
}

QMdiSubWindow* ActiveWindow(QMdiArea* area)
{
    if (!area)
        return nullptr;
    // activeSubWindow is null while the program is inactive; currentSubWindow still names the
    // window then, so the active project is not lost.
    if (QMdiSubWindow* active = area->activeSubWindow())
        return active;
    return area->currentSubWindow();
}

} // namespace

CVELK_DokumentTemplate& GetProjectTemplate()
{
    static CVELK_DokumentTemplate projectTemplate;
    return projectTemplate;
}

void CVELK_DokumentTemplate::SetMdiArea(QMdiArea* area)
{
    m_MdiArea = area;
    // GetMdiArea goes by this flag; while it is false, the main frame's area is asked for on each
    // call and not kept.
    m_MdiAreaSet = area != nullptr;
}

QMdiArea* CVELK_DokumentTemplate::GetMdiArea() const
{
    if (m_MdiAreaSet)
        return m_MdiArea;
    return GetMainMdiArea();
}

QList<CVELK_Dokument*> CVELK_DokumentTemplate::GetDocuments() const
{
    QList<CVELK_Dokument*> documents;
    QMdiArea* area = GetMdiArea();
    if (!area)
        return documents;
    for (QMdiSubWindow* window : area->subWindowList()) {
        CProjectTree* tree = TreeOfFrame(window);
        // A project shown by two windows is listed once, and a subwindow without a project tree is
        // skipped.
        if (auto* document = tree ? dynamic_cast<CVELK_Dokument*>(tree->GetDocument()) : nullptr;
            document && !documents.contains(document))
            documents.append(document);
    }
    return documents;
}

CMDIChildProjectTreeWithFormular* CVELK_DokumentTemplate::FindFrame(CDocument* document) const
{
    QMdiArea* area = GetMdiArea();
    if (!area || !document)
        return nullptr;
    for (QMdiSubWindow* window : area->subWindowList()) {
        CProjectTree* tree = TreeOfFrame(window);
        // The static_cast needs no check, since TreeOfFrame gives a tree only after a dynamic_cast
        // to this type succeeded.
        if (tree && tree->GetDocument() == document)
            return static_cast<CMDIChildProjectTreeWithFormular*>(window);
    }
    return nullptr;
}

CMDIChildProjectTreeWithFormular* CVELK_DokumentTemplate::CreateFrame(CVELK_Dokument* document)
{
    QMdiArea* area = GetMdiArea();
    if (!area)
        return nullptr;
    auto* frame = new CMDIChildProjectTreeWithFormular;
    CProjectTree* tree = nullptr;
    CCreateContext context;
    context.m_pCurrentDoc = document;
    // On failure the frame is deleted before the destroyed connection below exists, so the
    // document is not closed here and the caller can delete it.
    if (!CreateProjectSplitter(frame, &tree, &context) || !tree) {
        delete frame;
        return nullptr;
    }
    new ProjectWindowGuard(frame, document);
    // The signal comes from the QObject destructor, when the frame's own parts are gone, so the
    // handler uses only the document. However the window is deleted, its project is closed.
    QObject::connect(frame, &QObject::destroyed, [document] { document->OnCloseDocument(); });
    area->addSubWindow(frame);
    tree->OnInitialUpdate();
    frame->setWindowTitle(document->GetTitle().q());
    frame->ActivateFrame();
    area->setActiveSubWindow(frame);
    return frame;
}

CVELK_Dokument* CVELK_DokumentTemplate::OpenNewDocument()
{
    auto* document = new CVELK_Dokument;
    if (!document->OnNewDocument()) {
        delete document;
        return nullptr;
    }
    if (!CreateFrame(document)) {
        delete document;
        return nullptr;
    }
    return document;
}

CVELK_Dokument* CVELK_DokumentTemplate::OpenDocumentFile(const CString& path)
{
    if (path.IsEmpty())
        return OpenNewDocument();
    const QString wanted = QFileInfo(path.q()).absoluteFilePath();
    // A project that is already open is only activated, so one file does not get two documents
    // here. Absolute paths let a relative and a full spelling match, and a new project without a
    // path is passed over. This way out leaves the recent list as it is.
    for (CVELK_Dokument* open : GetDocuments()) {
        if (!open->GetPathName().IsEmpty() &&
            QFileInfo(open->GetPathName().q()).absoluteFilePath() == wanted) {
            if (CMDIChildProjectTreeWithFormular* frame = FindFrame(open))
                GetMdiArea()->setActiveSubWindow(frame);
            return open;
        }
    }
    auto* document = new CVELK_Dokument;
    if (!document->OnOpenDocument(path)) {
        delete document;
        return nullptr;
    }
    if (!CreateFrame(document)) {
        delete document;
        return nullptr;
    }
    m_RecentFiles.Add(path);
    return document;
}

bool CVELK_DokumentTemplate::CloseDocument(CVELK_Dokument* document, bool ask)
{
    if (!document)
        return false;
    CMDIChildProjectTreeWithFormular* frame = FindFrame(document);
    // With a window the question goes through CanCloseFrame, without one through SaveModified; a
    // refusal returns before anything is changed.
    if (ask && !(frame ? document->CanCloseFrame(frame) : document->SaveModified()))
        return false;
    // Without a window no destroyed signal would close the document, so it is closed directly.
    if (!frame) {
        document->OnCloseDocument();
        return true;
    }
    // The mark keeps the guard from asking again should the window still get a close event.
    frame->setProperty(kCloseAskedProperty, true);
    document->PreCloseFrame(frame);
    frame->DestroyWindow();
    // The window goes now, and with it the project.
    if (QMdiArea* area = frame->mdiArea())
        area->removeSubWindow(frame);
    // Deleting the frame emits destroyed, whose handler from CreateFrame calls OnCloseDocument; a
    // direct call here would close the project twice.
    delete frame;
    return true;
}

CTreeDocument* FindActiveTreeDocument()
{
    CProjectTree* tree = TreeOfFrame(ActiveWindow(GetProjectTemplate().GetMdiArea()));
    return tree ? tree->GetTreeDocument() : nullptr;
}

CProjectTree* GetActiveProjectTree()
{
    CTreeDocument* document = FindActiveTreeDocument();
    if (!document)
        return nullptr;
    return dynamic_cast<CProjectTree*>(document->GetFirstView());
}

CTreeEntry* GetActiveTreeEntry()
{
    CTreeDocument* document = FindActiveTreeDocument();
    if (!document)
        return nullptr;
    if (CProjectTree* tree = GetActiveProjectTree()) {
        if (CTreeEntry* selected = tree->GetSelectedEntry())
            return selected;
    }
    return document->GetRootEntry();
}

CTreeFormView* GetActiveProjectForm()
{
    CProjectTree* tree = GetActiveProjectTree();
    return tree ? tree->GetFormView() : nullptr;
}

void CollapseEntryItem(CTreeEntry* entry, CProjectTree* tree)
{
    if (!tree || !entry)
        return;
    if (QTreeWidgetItem* item = tree->FindTreeItem(entry))
        item->setExpanded(false);
}

void RefillTreeItem(CTreeEntry* entry, CProjectTree* tree)
{
    if (!tree || !entry)
        return;
    QTreeWidgetItem* item = tree->FindTreeItem(entry);
    if (!item)
        return;
    tree->UpdateEntryFromDisk(entry);
    // The scan may have changed the tree: the item is looked for again.
    item = IsValidPointer(entry) ? tree->FindTreeItem(entry) : nullptr;
    // An entry that the scan removed ends here: IsValidPointer kept it out of the second lookup.
    if (!item)
        return;
    // Deleting items can move the tree's selection, which must not count as the user's choice. The
    // value is a counter, so a suppression already set by a caller survives: 1 becomes 2 and then
    // 1 again.
    tree->SetSelectionSuppression(tree->GetSelectionSuppression() + 1);
    tree->DeleteAllChildren(item);
    tree->SetSelectionSuppression(tree->GetSelectionSuppression() - 1);
    tree->FillChildItems(item, entry);
    item->setExpanded(true);
}

void RefreshEntryInActiveProjectTree(CTreeEntry* entry, CTreeEntry* other)
{
    CTreeEntry* target = other ? other : entry;
    CProjectTree* tree = GetActiveProjectTree();
    if (!IsValidPointer(target) || !tree)
        return;
    // The order matters: the refill ends by expanding the item, so collapsing afterwards would
    // hide the new children.
    CollapseEntryItem(target, tree);
    RefillTreeItem(target, tree);
}

void RegisterProjectDocumentTemplate()
{
    RegisterTreeEntryFactory();
    MainFrameRoutingHooks& routing = GetMainFrameRoutingHooks();
    // The hooks look up the active tree when called and keep no pointer to it, so they follow
    // windows that open and close.
    routing.hasActiveProjectTree = [] { return GetActiveProjectTree() != nullptr; };
    routing.collapseAndRefill = [](CTreeEntry* entry) { RefreshEntryInActiveProjectTree(entry, nullptr); };
    routing.selectNextVisibleItem = [] {
        CProjectTree* tree = GetActiveProjectTree();
        QTreeWidgetItem* current = tree ? tree->currentItem() : nullptr;
        // itemBelow gives null at the last visible row, and the current item then stays.
        if (QTreeWidgetItem* next = current ? tree->itemBelow(current) : nullptr)
            tree->setCurrentItem(next);
    };
    routing.openExternally = OpenDocumentEntryExternally;
    routing.removeEntry = RemoveDocumentEntry;
    routing.firstFollowOnPage = FirstFollowOnPageOf;
    routing.activeDocumentPath = [] {
        CTreeDocument* document = FindActiveTreeDocument();
        return document ? document->GetPathName() : CString();
    };
    GetProjectTemplate().GetRecentFiles().ReadList();
}
