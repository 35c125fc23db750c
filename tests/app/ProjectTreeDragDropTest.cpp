// Drag and drop in the project tree and its context menu, offscreen: two projects in their windows,
// drags started by the view itself and delivered by a runner that calls the target view's drag-over and
// drop handlers as the platform's drag would.

#include "app/CProjectTree.h"
#include "app/CreateProjectSplitter.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/MockOrdner.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeDragState.h"
#include "tree/TreeHintNumbers.h"
#include "ui/MenuResource.h"

#include <QApplication>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Serves only as a distinct address: OtherEntry returns it from GetRuntimeClass, so its class
// differs from that of its DropEntry siblings.
CRuntimeClass g_otherClass{"COtherEntry", 0, 0xFFFF, nullptr, nullptr};

struct PasteCall
{
    CString target;
    DWORD effect;
    QStringList formats;
};
// Filled by every DropEntry of both projects in call order. It outlives a single test, so SetUp
// empties it.
std::vector<PasteCall> g_pastes;

// An entry that can be dragged, offers its name as data and takes what the test lets it take.
class DropEntry : public MockOrdner
{
public:
    explicit DropEntry(const CString& name) : MockOrdner(name) {}
    int CanDragDrop() override { return 1; }
    int FillDataSource(QMimeData* data) override
    {
        data->setData("application/x-velk-Test_xml", m_Name.q().toUtf8());
        return 1;
    }
    int CanPaste(const QMimeData* data) override
    {
        // Recorded before the answer, so a test can read the offered formats after a refusal too.
        m_Offered = data->formats();
        return m_Accepts;
    }
    int Paste(const QMimeData* data, DWORD effect, CTreeDocument*) override
    {
        // Noted whatever m_PasteResult says: a paste that fails still counts, and a test sees that
        // it was attempted.
        g_pastes.push_back({m_Name, effect, data->formats()});
        return m_PasteResult;
    }
    // The entry keeps ownership of the menu; an entry without one returns null.
    QMenu* GetContextMenu() override { return m_Menu.get(); }
    int OnTreeCommand(UINT id) override
    {
        m_Commands << id;
        return 1;
    }

    int m_Accepts = 1;
    int m_PasteResult = 1;
    QStringList m_Offered;
    std::unique_ptr<QMenu> m_Menu;
    QList<UINT> m_Commands;
};

class OtherEntry : public DropEntry
{
public:
    using DropEntry::DropEntry;
    CRuntimeClass* GetRuntimeClass() const override { return &g_otherClass; }
};

// Owns its root entry and deletes it. The fixture removes the frames in TearDown, while document
// and root still exist.
class DragTestDocument : public CTreeDocument
{
public:
    ~DragTestDocument() override { delete m_Root; }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override
    {
        if (m_Root)
            m_Root->Accept(visitor);
    }
    void InsertIntoTree(CTreeCtrlEx* treeControl) override
    {
        if (m_Root)
            m_Root->InsertIntoTree(treeControl, nullptr, 0);
    }
    int IsDragDropAllowed() override { return m_DragDropAllowed; }

    MockOrdner* m_Root = nullptr;
    int m_DragDropAllowed = 1;
};

// Stands beside the real views of a document and notes the hints it is sent, so a test can tell
// which change was announced.
class HintView : public CView
{
public:
    void OnUpdate(CView*, LPARAM hint, CObject*) override { m_Hints << hint; }
    QList<LPARAM> m_Hints;
};

// The hint view is a member and is destroyed before the document, which is why TearDown takes it
// out of the document's view list first.
struct Project
{
    DragTestDocument document;
    HintView hints;
    CMDIChildProjectTreeWithFormular* frame = nullptr;
    CProjectTree* tree = nullptr;
};

// The cast is unchecked: the list may hold only MockOrdner objects, which is true of the children
// that Add appends.
QStringList Names(const CObArray& list)
{
    QStringList names;
    for (CObject* object : list)
        names << static_cast<MockOrdner*>(object)->m_Name.q();
    return names;
}

// Drag stores the target and the key state in members, the tree starts the drag, and Deliver,
// called back as the drag runner, reads them and leaves its results in other members for the test.
// The windows are declared first, so the MDI area outlives both projects.
class ProjectTreeDragDropTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_pastes.clear();
        Open(first, "Erstes");
        folder = first.document.m_Root;
        a = Add(folder, new DropEntry("A"));
        b = Add(folder, new DropEntry("B"));
        c = Add(folder, new DropEntry("C"));
        other = Add(folder, new OtherEntry("Anders"));
        Open(second, "Zweites");
        x = Add(second.document.m_Root, new DropEntry("X"));
        for (Project* project : {&first, &second}) {
            // Comes after the entries have been added to both roots, so that the tree has them all
            // to show.
            project->tree->OnInitialUpdate();
            // Children of a collapsed item have no visible rectangle, and PointOf needs one to aim
            // at.
            project->tree->topLevelItem(0)->setExpanded(true);
        }
        QApplication::processEvents();
        // The runner is set for the class, not for one tree, and captures this fixture; it
        // replaces the platform's drag, which would wait for a real mouse.
        CProjectTree::SetDragRunner([this](QDrag* drag) { return Deliver(drag); });
    }
    void TearDown() override
    {
        // The runner holds a pointer to this fixture and must not stay installed once the fixture
        // is gone.
        CProjectTree::SetDragRunner(nullptr);
        first.document.RemoveView(&first.hints);
        second.document.RemoveView(&second.hints);
        delete first.frame;
        delete second.frame;
    }

    void Open(Project& project, const char* name)
    {
        project.document.m_Root = new DropEntry(name);
        project.document.m_Root->AttachDocument(&project.document);
        // The document is a member of Project, so the framework must not delete it when its last
        // view goes.
        project.document.m_bAutoDelete = FALSE;
        project.frame = new CMDIChildProjectTreeWithFormular;
        CCreateContext context;
        context.m_pCurrentDoc = &project.document;
        ASSERT_TRUE(CreateProjectSplitter(project.frame, &project.tree, &context));
        windows.area.addSubWindow(project.frame);
        project.frame->show();
        project.document.AddView(&project.hints);
    }
    // Takes the document from the parent, so the parent must be attached already; Open does that
    // for the root. Returning the concrete type lets the caller keep a DropEntry or OtherEntry
    // pointer.
    template <class Entry> Entry* Add(MockOrdner* parent, Entry* entry)
    {
        parent->AddChild(entry);
        entry->AttachDocument(parent->GetDocument());
        return entry;
    }
    // The point is in viewport coordinates, as the drag handlers and the simulated clicks take it.
    // A missing item fails the test but still yields a point, so nothing dereferences null.
    QPoint PointOf(CProjectTree* tree, CTreeEntry* entry)
    {
        QTreeWidgetItem* item = tree->FindTreeItem(entry);
        EXPECT_NE(item, nullptr);
        return item ? tree->visualItemRect(item).center() : QPoint();
    }
    // Drags the entry from its tree onto the target in the target's tree.
    DROPEFFECT Drag(Project& from, CTreeEntry* entry, Project& to, CTreeEntry* target, DWORD keyState = 0)
    {
        m_target = to.tree;
        m_point = PointOf(to.tree, target);
        m_keyState = keyState;
        // Reset before each drag: if the view refuses to start one, Deliver never runs, and the
        // caller must get DROPEFFECT_NONE rather than the previous result.
        m_effect = DROPEFFECT_NONE;
        m_dropped = FALSE;
        m_delivered = false;
        from.tree->setCurrentItem(from.tree->FindTreeItem(entry));
        // Runs Deliver before it returns, so m_effect and m_dropped are final on the next line.
        from.tree->BeginEntryDrag(from.tree->FindTreeItem(entry));
        return m_effect;
    }
    // Plays the target's side: drag-over, then leave or drop. The returned action tells the source
    // view how the drag ended, and Ignore stands for both a refusal and a failed drop.
    Qt::DropAction Deliver(QDrag* drag)
    {
        m_delivered = true;
        m_effect = m_target->OnDragOver(drag->mimeData(), m_keyState, m_point);
        // Read before the leave or drop handler gets a chance to change the highlight.
        m_highlighted = m_target->GetDropTargetItem() != nullptr;
        if (m_effect == DROPEFFECT_NONE) {
            m_target->OnDragLeave();
            return Qt::IgnoreAction;
        }
        // The drop gets the effect that drag-over has just answered, not one worked out again from
        // the keys.
        m_dropped = m_target->OnDrop(drag->mimeData(), m_effect, m_point);
        if (!m_dropped)
            return Qt::IgnoreAction;
        return m_effect == DROPEFFECT_MOVE ? Qt::MoveAction : Qt::CopyAction;
    }

    ProjectWindows windows;
    Project first;
    Project second;
    MockOrdner* folder = nullptr;
    DropEntry* a = nullptr;
    DropEntry* b = nullptr;
    DropEntry* c = nullptr;
    OtherEntry* other = nullptr;
    DropEntry* x = nullptr;
    CProjectTree* m_target = nullptr;
    QPoint m_point;
    DWORD m_keyState = 0;
    DROPEFFECT m_effect = DROPEFFECT_NONE;
    BOOL m_dropped = FALSE;
    bool m_delivered = false;
    bool m_highlighted = false;
};

} // namespace

TEST_F(ProjectTreeDragDropTest, DraggingRearrangesSiblingsUpwardsInFrontAndDownwardsBehind)
{
    // C moves up from index 2 to A at index 0 and lands in front of it: A, B, C becomes C, A, B.
    EXPECT_EQ(Drag(first, c, first, a), DROPEFFECT_MOVE);
    EXPECT_TRUE(m_dropped);
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"C", "A", "B", "Anders"}));
    EXPECT_TRUE(first.hints.m_Hints.contains(HINT_MOVE_BY_DROP));
    EXPECT_TRUE(first.document.IsModified());
    EXPECT_TRUE(g_pastes.empty()) << "a rearrangement pastes nothing";

    // Now C stands at index 0 and goes down to B at index 2, so it lands behind B: C, A, B becomes
    // A, B, C.
    EXPECT_EQ(Drag(first, c, first, b), DROPEFFECT_MOVE);
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"A", "B", "C", "Anders"}));
    QTreeWidgetItem* folderItem = first.tree->topLevelItem(0);
    EXPECT_TRUE(folderItem->child(2)->text(0).endsWith("C")) << "the tree shows the new order";
    // Both globals describe a running drag only; a leftover entry would make a later drop from
    // outside look like an internal one.
    EXPECT_EQ(g_pDraggedEntry, nullptr);
    EXPECT_EQ(g_pDragSourceWnd, nullptr);
}

TEST_F(ProjectTreeDragDropTest, AnotherClassOrTheEntryItselfRefusesAndCtrlCopies)
{
    EXPECT_EQ(Drag(first, a, first, other), DROPEFFECT_NONE);
    EXPECT_FALSE(m_highlighted);
    EXPECT_EQ(Drag(first, a, first, a), DROPEFFECT_NONE) << "without Ctrl not onto itself";
    b->m_Accepts = 0;
    EXPECT_EQ(Drag(first, a, first, b), DROPEFFECT_NONE) << "the target's CanPaste decides";
    b->m_Accepts = 1;
    EXPECT_TRUE(g_pastes.empty());

    // With Ctrl the same pair that would be rearranged goes through Paste. The order stays as it
    // was because the mock's Paste only records the call.
    EXPECT_EQ(Drag(first, a, first, b, MK_CONTROL), DROPEFFECT_COPY);
    ASSERT_EQ(g_pastes.size(), 1u);
    EXPECT_EQ(g_pastes[0].target, CString("B"));
    EXPECT_EQ(g_pastes[0].effect, DWORD(DROPEFFECT_COPY));
    EXPECT_TRUE(g_pastes[0].formats.contains("application/x-velk-Test_xml"));
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"A", "B", "C", "Anders"}));
}

TEST_F(ProjectTreeDragDropTest, MovingToAnotherProjectPastesFirstAndKeepsTheSourceWhenThatFails)
{
    // Drag-over still answers MOVE, since X accepts the data; only the drop itself fails, and B
    // must not be removed from its folder.
    x->m_PasteResult = 0;
    EXPECT_EQ(Drag(first, b, second, x), DROPEFFECT_MOVE);
    EXPECT_FALSE(m_dropped);
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"A", "B", "C", "Anders"})) << "a failed paste keeps B";
    ASSERT_EQ(g_pastes.size(), 1u);

    x->m_PasteResult = 1;
    EXPECT_EQ(Drag(first, b, second, x), DROPEFFECT_MOVE);
    EXPECT_TRUE(m_dropped);
    // The list still holds the failed attempt, so the successful paste is the second one, at index
    // 1.
    ASSERT_EQ(g_pastes.size(), 2u);
    EXPECT_EQ(g_pastes[1].target, CString("X"));
    EXPECT_EQ(g_pastes[1].effect, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"A", "C", "Anders"}));
    EXPECT_EQ(first.tree->FindTreeItem(a)->parent()->childCount(), 3) << "its item went with it";
    EXPECT_EQ(GetLastDropView(), second.tree);
}

TEST_F(ProjectTreeDragDropTest, ShellFilesAreOfferedToTheEntryUnderThePointer)
{
    // The handlers are called directly, without Drag, so no entry of the program is the source,
    // just as with files from a file manager.
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/Brief.pdf")});
    const QPoint point = PointOf(second.tree, x);
    EXPECT_EQ(second.tree->OnDragOver(&files, 0, point), DROPEFFECT_MOVE);
    EXPECT_TRUE(x->m_Offered.contains("text/uri-list"));
    EXPECT_NE(second.tree->GetDropTargetItem(), nullptr);
    EXPECT_EQ(second.tree->OnDragOver(&files, MK_CONTROL, point), DROPEFFECT_COPY);
    x->m_Accepts = 0;
    EXPECT_EQ(second.tree->OnDragOver(&files, 0, point), DROPEFFECT_NONE);
    EXPECT_EQ(second.tree->GetDropTargetItem(), nullptr) << "the highlight goes with a refusal";
    x->m_Accepts = 1;

    // The scroll zones lie at the edges of the viewport: y = 5 gives 1, 5 pixels above the bottom
    // gives -1, and the point on X gives 0 again.
    second.tree->OnDragOver(&files, 0, QPoint(5, 5));
    EXPECT_EQ(second.tree->GetAutoScroll(), 1) << "the top 15 pixels scroll up";
    second.tree->OnDragOver(&files, 0, QPoint(5, second.tree->viewport()->height() - 5));
    EXPECT_EQ(second.tree->GetAutoScroll(), -1);
    second.tree->OnDragOver(&files, 0, point);
    EXPECT_EQ(second.tree->GetAutoScroll(), 0);

    // A drag that ended outside the program left no source: the drop pastes and touches no entry.
    ASSERT_EQ(g_pDraggedEntry, nullptr);
    EXPECT_TRUE(second.tree->OnDrop(&files, DROPEFFECT_MOVE, point));
    ASSERT_EQ(g_pastes.size(), 1u);
    EXPECT_EQ(g_pastes[0].effect, DWORD(DROPEFFECT_MOVE));
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"A", "B", "C", "Anders"}));
    EXPECT_FALSE(
        second.tree->OnDrop(&files, DROPEFFECT_COPY, QPoint(5, second.tree->viewport()->height() - 2)))
        << "a drop on empty space";
}

TEST_F(ProjectTreeDragDropTest, NoDragStartsWhileTheProjectForbidsIt)
{
    first.document.m_DragDropAllowed = 0;
    Drag(first, c, first, a);
    // Shows that the runner was never called, which a refusal by the target could not be told from
    // by the effect alone.
    EXPECT_FALSE(m_delivered);
    EXPECT_EQ(Names(folder->m_Dokumente), QStringList({"A", "B", "C", "Anders"}));
    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/Brief.pdf")});
    EXPECT_EQ(first.tree->OnDragOver(&files, 0, PointOf(first.tree, a)), DROPEFFECT_MOVE)
        << "drops from outside are still offered";
}

TEST_F(ProjectTreeDragDropTest, RightClickShowsTheFirstPopupAndRoutesTheChosenCommand)
{
    b->m_Menu = std::make_unique<QMenu>();
    QMenu* popup = b->m_Menu->addMenu("Popup");
    popup->addAction("Kopieren")->setData(QVariant::fromValue(12533u));
    LoadMenuFromData("MENU 1\nPOPUP Dokument\nITEM 12539 Als E-Mail versenden\nEND\nEND\n", b->m_Menu.get(),
                     1);
    // Takes out the popup with "Kopieren", so the loaded one becomes the first; its single item is
    // what must appear.
    b->m_Menu->removeAction(b->m_Menu->actions().first());
    a->m_Menu = std::make_unique<QMenu>();

    QStringList shown;
    QTimer choose;
    // The choice has to be made while the popup is open, before the checks right after the click.
    // Ticks without a popup do nothing.
    QObject::connect(&choose, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions())
            shown << action->text();
        menu->setActiveAction(menu->actions().first());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    choose.start(5);

    QTest::mouseClick(first.tree->viewport(), Qt::RightButton, Qt::NoModifier, PointOf(first.tree, b));
    EXPECT_EQ(first.tree->GetSelectedEntry(), b) << "the right click selects the item";
    EXPECT_EQ(shown, QStringList{"Als E-Mail versenden"});
    EXPECT_EQ(b->m_Commands, QList<UINT>{12539});

    shown.clear();
    QTest::mouseClick(first.tree->viewport(), Qt::RightButton, Qt::NoModifier, PointOf(first.tree, a));
    QTest::mouseClick(first.tree->viewport(), Qt::RightButton, Qt::NoModifier, PointOf(first.tree, c));
    // Gives the 5 ms timer several ticks to catch a popup that opened by mistake.
    QTest::qWait(30);
    EXPECT_TRUE(shown.isEmpty()) << "an empty menu and no menu show nothing";
    EXPECT_TRUE(a->m_Commands.isEmpty());
}
