/*
 * Drives the project tree in a shown MDI frame over a small mock document and checks its items,
 * selection, forms and drops. A click selects an entry, the tree builds the form registered for
 * that entry's form class, and leaving the entry stores the form's field and sends hints to the
 * document's views. A recording view and a command receiver collect what goes out. The fixture
 * registers the forms and builds the entries before it creates the frame, and deletes the frame
 * while the document still exists. A second fixture adds an entry whose protocol answers the tests
 * choose.
 */
#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/CreateProjectSplitter.h"
#include "app/ProjectTreeNavigatorOfTree.h"
#include "platform/RegisteredMessage.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/MockOrdner.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CMySplitterWnd.h"
#include "tree/CTreeDocument.h"
#include "tree/CTreeFormView.h"
#include "tree/CTreeModify.h"
#include "tree/FormViewFactory.h"
#include "tree/ISelected.h"
#include "tree/TreeDragState.h"
#include "tree/TreeHintNumbers.h"
#include "tree/TreeVisitors.h"

#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Links entries to their form: an entry's m_FormClass points here, and SetUp registers the factory
// under the same pointer. It creates no object itself, so it has no creation function.
CRuntimeClass g_editFormClass{"CEditForm", 0, 0xFFFF, nullptr, nullptr};

// The form of the mock entries: one field for the name, taken into the entry when the tree asks.
class EditForm : public CTreeFormView
{
public:
    explicit EditForm(QWidget* parent) : CTreeFormView(0, parent), m_Edit(new QLineEdit(this)) {}
    void OnInitialUpdate() override
    {
        // An absent entry or one of another type leaves the field empty.
        if (auto* entry = dynamic_cast<MockOrdner*>(GetEntry()))
            m_Edit->setText(entry->m_Name.q());
    }
    void StoreToEntry() override
    {
        auto* entry = dynamic_cast<MockOrdner*>(GetEntry());
        // The comparison keeps an unedited form from reporting a change. Just a real difference
        // calls SetEntryChanged, which leads to the modify hint and the modified document that the
        // selection test looks for.
        if (entry && entry->m_Name.q() != m_Edit->text()) {
            entry->m_Name = m_Edit->text();
            SetEntryChanged(1);
        }
    }
    QLineEdit* m_Edit;
};

// A document that owns its root and counts how often the view asks for the root to be inserted.
// Tests that assign m_Root directly bypass SetRootEntry and must delete the old root themselves.
class TreeTestDocument : public CTreeDocument
{
public:
    ~TreeTestDocument() override { delete m_Root; }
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
    void InsertRootIntoTree(CTreeCtrlEx* treeControl) override
    {
        // Counted before the switch is looked at, so a test can tell "asked but inserted nothing"
        // from "not asked".
        ++m_RootInsertions;
        if (m_InsertRoot)
            CTreeDocument::InsertRootIntoTree(treeControl);
    }
    // Takes ownership of the entry and deletes the previous root. The new root gets its document
    // before the views are told, so it is complete when they rebuild. A null entry leaves the
    // document without a root, which the other methods allow for.
    void SetRootEntry(CTreeEntry* entry) override
    {
        delete m_Root;
        m_Root = dynamic_cast<MockOrdner*>(entry);
        if (m_Root)
            m_Root->AttachDocument(this);
        UpdateAllViews(nullptr, HINT_ROOT_REPLACED, nullptr);
    }
    MockOrdner* m_Root = nullptr;
    int m_RootInsertions = 0;
    bool m_InsertRoot = true;
};

CRuntimeClass g_leaveFormClass{"CLeaveForm", 0, 0xFFFF, nullptr, nullptr};

class CountingSelected : public ISelected
{
public:
    // Every notice is kept in order, repeats included, so the list length shows how often the
    // entry was told.
    void OnSelected(CTreeEntry* entry) override { m_Selected.append(entry); }
    QList<CTreeEntry*> m_Selected;
};

// An entry that answers the tree's protocol questions as the test sets them; the defaults are the
// program's own answers.
class HookOrdner : public MockOrdner
{
public:
    explicit HookOrdner(const char* name) : MockOrdner(name)
    {
        m_FormClass = &g_leaveFormClass;
        // Publishing the notice under the interface key is what lets GetSelectedInterface find it;
        // plain mock entries lack it and yield null.
        m_Interfaces.Set(ISelected::InterfaceKey(), &m_SelectedNotice);
    }
    // The notice is a member of this class and dies before the interface table inherited from the
    // base. It is taken out first so that the table does not keep a pointer to a destroyed object.
    ~HookOrdner() override { m_Interfaces.RemoveObject(&m_SelectedNotice); }
    int IsFreeToLeave() override { return m_FreeToLeave; }
    int AcceptsPaste() override { return m_AcceptsPaste; }
    int CanPaste(const QMimeData* /*data*/) override { return 1; }
    int AcceptListSpider(CSpider* visitor) override
    {
        // Zero refuses the visit at this entry, and the walk then does not go down to its
        // children.
        return m_AcceptsVisits ? MockOrdner::AcceptListSpider(visitor) : 0;
    }

    int m_FreeToLeave = 1;
    int m_AcceptsPaste = 1;
    int m_AcceptsVisits = 1;
    // What the entry's form answers, and what it was asked.
    bool m_FormMayLeave = true;
    // The counters live in the entry and not in the form, because a form is replaced when the
    // selection moves on while the entry stays for the checks.
    int m_CanLeaveAsked = 0;
    int m_LeaveRuns = 0;
    int m_ReadOnlyForms = 0;
    CView* m_FormTreeView = nullptr;
    CountingSelected m_SelectedNotice;
};

// Passes the tree's questions on to the selected HookOrdner: the entry supplies the answers and
// counts the calls. Without such an entry the form permits leaving and records nothing.
class LeaveForm : public CTreeFormView
{
public:
    explicit LeaveForm(QWidget* parent) : CTreeFormView(0, parent) {}
    HookOrdner* Entry() { return dynamic_cast<HookOrdner*>(GetEntry()); }
    void OnInitialUpdate() override
    {
        if (HookOrdner* entry = Entry())
            entry->m_FormTreeView = GetTreeView();
    }
    bool CanLeave() override
    {
        HookOrdner* entry = Entry();
        if (!entry)
            return true;
        ++entry->m_CanLeaveAsked;
        return entry->m_FormMayLeave;
    }
    void OnLeaveEntry() override
    {
        if (HookOrdner* entry = Entry())
            ++entry->m_LeaveRuns;
    }
    void SetEditable(bool editable) override
    {
        // Counts the calls that switch editing off; a call with true leaves the number alone.
        if (HookOrdner* entry = Entry(); entry && !editable)
            ++entry->m_ReadOnlyForms;
    }
};

// One hint as a view received it. The entry is null when the hint object is not a CTreeModify, and
// the sender is null when the hint was addressed from no view.
struct Hint
{
    LPARAM number;
    CView* sender;
    CTreeEntry* entry;
};

class RecordingView : public CView
{
public:
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override
    {
        auto* modify = dynamic_cast<CTreeModify*>(hintObject);
        m_Hints.push_back({hint, sender, modify ? modify->GetEntry() : nullptr});
    }
    std::vector<Hint> m_Hints;
};

// Stands in for the window that receives the tree's commands. It notes the numbers in order of
// arrival, whether they were sent directly or posted, and leaves other events to QObject.
class CommandRecorder : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (auto* message = dynamic_cast<CMessageEvent*>(event)) {
            m_Commands.append(message->Command());
            return true;
        }
        return QObject::event(event);
    }
    QList<UINT> m_Commands;
};

// Makes an entry with the edit form. A null parent gives a root, which the caller puts into the
// document.
MockOrdner* Folder(const char* name, MockOrdner* parent)
{
    auto* folder = new MockOrdner(name);
    folder->m_FormClass = &g_editFormClass;
    if (parent)
        parent->AddChild(folder);
    return folder;
}

class CProjectTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        RegisterFormViewFactory(&g_editFormClass, [](QWidget* parent) { return new EditForm(parent); });
        RegisterFormViewFactory(&g_leaveFormClass, [](QWidget* parent) { return new LeaveForm(parent); });
        // The flag is shared by the whole program and decides whether a replaced root rebuilds the
        // tree, so each test starts with it off.
        SetProjectCreatedOrOpened(false);
        document.m_Root = Folder("Projekt", nullptr);
        akten = Folder("Akten", document.m_Root);
        brief = Folder("Brief", akten);
        rechnung = Folder("Rechnung", akten);
        belege = Folder("Belege", document.m_Root);
        document.m_Root->AttachDocument(&document);
        // The document is a member of the fixture. With automatic deletion on, it would delete
        // itself when its last view goes, which happens as the frame is deleted.
        document.m_bAutoDelete = FALSE;

        frame = new CMDIChildProjectTreeWithFormular;
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        // The splitter gets its document from the context and hands the created tree view back
        // through the second argument.
        ASSERT_TRUE(CreateProjectSplitter(frame, &tree, &context));
        windows.area.addSubWindow(frame);
        frame->showMaximized();
        windows.area.setActiveSubWindow(frame);
        tree->OnInitialUpdate();
        // The recorders join after the initial update, so the first filling of the tree is not in
        // their lists.
        document.AddView(&recorder);
        CProjectTree::SetCommandReceiver(&commands);
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // The receiver is static and would otherwise keep pointing to a member of this finished
        // fixture. The recorder leaves the document for the same reason, and the frame goes last,
        // while the document its views refer to is still alive.
        CProjectTree::SetCommandReceiver(nullptr);
        document.RemoveView(&recorder);
        delete frame;
    }

    // Null while the entry has no item, which is the normal state below a collapsed parent.
    QTreeWidgetItem* ItemOf(CTreeEntry* entry) { return tree->FindTreeItem(entry); }
    QString TextOf(CTreeEntry* entry)
    {
        // A readable substitute makes a missing item fail the comparison instead of crashing the
        // test.
        QTreeWidgetItem* item = ItemOf(entry);
        return item ? item->text(0) : QString("<kein Eintrag>");
    }
    // The entry must already have an item, so parents have to be expanded first: the root before
    // "Akten", "Akten" before "Brief".
    void Expand(CTreeEntry* entry) { ItemOf(entry)->setExpanded(true); }
    void Click(CTreeEntry* entry, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTreeWidgetItem* item = ItemOf(entry);
        ASSERT_NE(item, nullptr);
        // A click reaches an item just where it is visible, so it is scrolled into the viewport
        // before its rectangle is taken.
        tree->scrollToItem(item);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualItemRect(item).center());
    }
    CTreeFormView* Form() { return tree->GetFormView(); }

    ProjectWindows windows;
    TreeTestDocument document;
    RecordingView recorder;
    CommandRecorder commands;
    CMDIChildProjectTreeWithFormular* frame = nullptr;
    CProjectTree* tree = nullptr;
    MockOrdner* akten = nullptr;
    MockOrdner* brief = nullptr;
    MockOrdner* rechnung = nullptr;
    MockOrdner* belege = nullptr;
};

// The tree of the fixture with one more folder, "Pruefung" (holding "Pruefakte"), whose answers to the
// tree's protocol questions each test sets.
class ProjectTreeHooksTest : public CProjectTreeTest
{
protected:
    void SetUp() override
    {
        CProjectTreeTest::SetUp();
        hooks = new HookOrdner("Pruefung");
        document.m_Root->AddChild(hooks);
        hookChild = Folder("Pruefakte", hooks);
        // The two new entries were added after the fixture's first call, so the document is
        // attached again from the root.
        document.m_Root->AttachDocument(&document);
        // Fills the tree anew with the added folder. Expanding the root then makes the items, and
        // the click selects "Akten", so a later click on "Pruefung" is a real change of selection.
        tree->OnInitialUpdate();
        Expand(document.m_Root);
        Click(akten);
    }

    HookOrdner* hooks = nullptr;
    MockOrdner* hookChild = nullptr;
};

} // namespace

TEST_F(CProjectTreeTest, PlaceholdersStandForUnloadedLevels)
{
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_NE(root, nullptr);
    // The project has two folders, but the collapsed root shows a single child with item data 0:
    // the placeholder that gives it an expand sign.
    ASSERT_EQ(root->childCount(), 1);
    EXPECT_EQ(tree->GetItemData(root->child(0)), 0u);

    Expand(document.m_Root);
    ASSERT_EQ(root->childCount(), 2);
    EXPECT_EQ(TextOf(akten), QString("Akten"));
    QTreeWidgetItem* aktenItem = ItemOf(akten);
    ASSERT_EQ(aktenItem->childCount(), 1);
    EXPECT_TRUE(tree->HasPlaceholderChild(aktenItem));
    // An entry without children gets no placeholder, so it does not claim to be expandable.
    EXPECT_EQ(ItemOf(belege)->childCount(), 0);

    Expand(akten);
    EXPECT_FALSE(tree->HasPlaceholderChild(aktenItem));
    EXPECT_EQ(aktenItem->childCount(), 2);
    EXPECT_EQ(TextOf(rechnung), QString("Rechnung"));

    // Collapsing throws the child items away and puts one placeholder back. Item pointers below
    // the folder are invalid from here on, which is why the lookup of "Brief" gives null.
    aktenItem->setExpanded(false);
    ASSERT_EQ(aktenItem->childCount(), 1);
    EXPECT_TRUE(tree->HasPlaceholderChild(aktenItem));
    EXPECT_EQ(ItemOf(brief), nullptr);
}

// The field edited in the form of the entry that is left reaches that entry, hint 1 goes out from the
// form, and the next entry gets its own form.
TEST_F(CProjectTreeTest, SelectionChangeStoresTheLeftEntryAndBuildsTheNewForm)
{
    Expand(document.m_Root);
    Click(akten);
    auto* form = dynamic_cast<EditForm*>(Form());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->GetEntry(), akten);
    EXPECT_TRUE(commands.m_Commands.contains(RegisterWindowMessage("TORANMARKEDTREEENTRYCHANGED")));
    form->m_Edit->setText("Akten 2026");
    // Drops the hints caused by selecting "Akten", so those examined below stem from leaving it.
    recorder.m_Hints.clear();

    Click(belege);
    EXPECT_EQ(akten->m_Name, CString("Akten 2026"));
    // Other hints may go out as well, so the loop looks for at least one that has the right
    // number, entry and sender.
    bool modifyFromForm = false;
    for (const Hint& hint : recorder.m_Hints)
        modifyFromForm =
            modifyFromForm || (hint.number == HINT_MODIFY && hint.entry == akten && hint.sender == form);
    EXPECT_TRUE(modifyFromForm);
    EXPECT_TRUE(document.IsModified());
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->GetEntry(), belege);
    EXPECT_EQ(TextOf(akten), QString("Akten 2026"));
}

TEST_F(CProjectTreeTest, CtrlClicksCollectReferenceMarks)
{
    Expand(document.m_Root);
    Expand(akten);
    Click(akten);
    // The plain click before has already marked "Akten"; the two Ctrl clicks add to it, which
    // makes three marks.
    Click(brief, Qt::ControlModifier);
    Click(belege, Qt::ControlModifier);
    EXPECT_EQ(TextOf(akten), QString("-> Akten"));
    EXPECT_EQ(TextOf(brief), QString("-> Brief"));
    // The selected item reads "->" straight before its name.
    EXPECT_EQ(TextOf(belege), QString("->Belege"));
    EXPECT_EQ(tree->GetReferenceMarked().size(), 3);

    Click(rechnung);
    // A plain click starts the collection over with the clicked entry alone, and the arrows vanish
    // from the items marked before.
    EXPECT_EQ(tree->GetReferenceMarked(), QList<CTreeEntry*>{rechnung});
    EXPECT_EQ(TextOf(akten), QString("Akten"));
    EXPECT_EQ(TextOf(belege), QString("Belege"));
}

TEST_F(CProjectTreeTest, KeysBecomeRegisteredCommands)
{
    tree->setFocus();
    // Removes the commands that arrived while the fixture was set up.
    commands.m_Commands.clear();
    QTest::keyClick(tree, Qt::Key_Delete);
    EXPECT_EQ(commands.m_Commands, QList<UINT>{RegisterWindowMessage("TORANDeletePressed")});

    // "." is an ordinary character for the tree's type-ahead, not the delete command.
    commands.m_Commands.clear();
    QTest::keyClick(tree, '.');
    QTest::keyClick(tree, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_TRUE(commands.m_Commands.isEmpty()) << "Return is posted, not sent";
    // The posted Return command arrives only when events are processed, while the delete and space
    // commands are there as soon as the key was handled.
    QApplication::processEvents();
    EXPECT_EQ(commands.m_Commands, QList<UINT>{RegisterWindowMessage("TORANReturnPressed")});

    commands.m_Commands.clear();
    QTest::keyClick(tree, Qt::Key_Space);
    QTest::keyClick(tree, Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(commands.m_Commands, (QList<UINT>{RegisterWindowMessage("TORANSpacePressed"),
                                                RegisterWindowMessage("TORANCtrlSpacePressed")}));
}

TEST_F(CProjectTreeTest, ChildAddedBelowACollapsedParentIsInsertedOnce)
{
    Expand(document.m_Root);
    auto* neu = new MockOrdner("Neu");
    // Puts the entry first in the parent's list and hands over its ownership. This happens before
    // the hint, so the list already contains the entry when the tree hears of it.
    akten->AdoptChild(std::unique_ptr<CTreeEntry>(neu), &akten->m_Dokumente,
                      {.at = 0, .link = ChildLink::Keep});
    neu->AttachDocument(&document);
    document.SendAddChildHint(akten, neu, 0, nullptr);

    QTreeWidgetItem* aktenItem = ItemOf(akten);
    // "Neu", "Brief" and "Rechnung". Loading the collapsed level already brings in the new entry,
    // so a further insertion for the hint itself would make four.
    ASSERT_EQ(aktenItem->childCount(), 3);
    EXPECT_EQ(aktenItem->child(0)->text(0), QString("Neu"));
    EXPECT_FALSE(tree->HasPlaceholderChild(aktenItem));
}

TEST_F(CProjectTreeTest, EntryAddedBehindWithSelectFlagIsSelected)
{
    Expand(document.m_Root);
    Expand(akten);
    auto* neu = new MockOrdner("Mahnung");
    neu->m_FormClass = &g_editFormClass;
    akten->AddChild(neu);
    // The 1 asks for the new entry to be selected. It goes behind "Rechnung", so the positions are
    // Brief 0, Rechnung 1 and Mahnung 2.
    document.SendAddBehindHint(akten, rechnung, neu, 1, nullptr);
    QTreeWidgetItem* item = ItemOf(neu);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parent(), ItemOf(akten));
    EXPECT_EQ(ItemOf(akten)->indexOfChild(item), 2);
    EXPECT_EQ(tree->currentItem(), item);
    EXPECT_EQ(tree->GetRefreshPending(), 0);
}

TEST_F(CProjectTreeTest, DeletingTheSelectedEntrySelectsItsParent)
{
    Expand(document.m_Root);
    Expand(akten);
    Click(brief);
    ASSERT_EQ(tree->GetSelectedEntry(), brief);
    // The entry is destroyed here, so brief must not be used afterwards. The tree has to drop it
    // from selection and marks; one item, "Rechnung", remains below "Akten".
    ASSERT_TRUE(brief->RemoveAndDelete());
    EXPECT_EQ(tree->GetSelectedEntry(), akten);
    EXPECT_EQ(ItemOf(akten)->childCount(), 1);
    EXPECT_FALSE(tree->GetReferenceMarked().contains(nullptr));
}

TEST_F(CProjectTreeTest, MarkHintForAnotherViewIsIgnored)
{
    Expand(document.m_Root);
    Click(akten);
    // This view is not added to the document. It merely serves as an addressee that is not the
    // tree; a null addressee, as used below, means the hint is for all views.
    RecordingView other;
    document.SendMarkHint(belege, 0, &other, nullptr);
    EXPECT_EQ(tree->GetSelectedEntry(), akten);
    document.SendMarkHint(belege, 0, nullptr, nullptr);
    EXPECT_EQ(tree->GetSelectedEntry(), belege);
}

TEST_F(CProjectTreeTest, RootReplacedRebuildsOnlyAfterAProjectWasMadeOrOpened)
{
    MockOrdner* old = document.m_Root;
    auto* replacement = new MockOrdner("Neues Projekt");
    replacement->AttachDocument(&document);
    // Assigned directly because SetRootEntry would delete the old root and send the hint itself.
    // The old root must survive, since the tree still points to it while the flag is off.
    document.m_Root = replacement;
    SetProjectCreatedOrOpened(false);
    document.UpdateAllViews(nullptr, HINT_ROOT_REPLACED, nullptr);
    EXPECT_EQ(tree->GetEntryOfItem(tree->topLevelItem(0)), old);

    SetProjectCreatedOrOpened(true);
    document.UpdateAllViews(nullptr, HINT_ROOT_REPLACED, nullptr);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->GetEntryOfItem(tree->topLevelItem(0)), replacement);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), QString("Neues Projekt"));
    EXPECT_EQ(tree->GetRefreshPending(), 1);
    SetProjectCreatedOrOpened(false);
    // Possible only now: the rebuild has replaced the items that referred to the old entries.
    delete old;
}

TEST_F(CProjectTreeTest, SuspendAndResumeBracketBulkChanges)
{
    Expand(document.m_Root);
    // Hint 15 suspends the tree's updates and hint 16 resumes them. The modify hint sent in
    // between leaves the text as it was, and the test sends it again after the resume.
    document.UpdateAllViews(nullptr, 15, nullptr);
    akten->m_Name = "Umbenannt";
    akten->SendModifyHint(nullptr);
    EXPECT_EQ(TextOf(akten), QString("Akten"));
    document.UpdateAllViews(nullptr, 16, nullptr);
    akten->SendModifyHint(nullptr);
    EXPECT_EQ(TextOf(akten), QString("Umbenannt"));
}

TEST_F(CProjectTreeTest, ViewThatCannotLeaveItsEntryVetoesTheRefresh)
{
    // A second view of the same document that refuses to leave its entry. One refusal is enough to
    // turn the answer of RefreshAllViews from 1 to 0.
    class VetoTree : public CProjectTree
    {
    public:
        bool CanLeaveEntry() override { return false; }
    };
    EXPECT_EQ(RefreshAllViews(&document), 1);
    VetoTree veto;
    veto.SetDocument(&document);
    EXPECT_EQ(RefreshAllViews(&document), 0);
    // The view is local and dies before the document, so it must not stay in the document's list.
    document.RemoveView(&veto);
}

// The index of items by entry answers what the walk in display order finds.
TEST_F(CProjectTreeTest, ItemIndexAgreesWithTheWalk)
{
    Expand(document.m_Root);
    Expand(akten);
    // Collapsing and expanding destroys and remakes the items, and the deletion below removes one
    // for good. The index must follow both and hold no item that is gone.
    ItemOf(akten)->setExpanded(false);
    Expand(akten);
    brief->RemoveAndDelete();
    for (CTreeEntry* entry : {static_cast<CTreeEntry*>(document.m_Root), static_cast<CTreeEntry*>(akten),
                              static_cast<CTreeEntry*>(rechnung), static_cast<CTreeEntry*>(belege)}) {
        // Item data holds the address as a CTreeEntry pointer. The casts above matter because a
        // pointer to a derived class may have another address when a class has several bases.
        const UINT_PTR data = reinterpret_cast<UINT_PTR>(entry);
        // The qualified call runs the base class's walk instead of the override that uses the
        // index. The next check keeps the two from agreeing on null.
        EXPECT_EQ(tree->FindItemData(data, 1, nullptr), tree->CTreeCtrlEx::FindItemData(data, 1, nullptr));
        EXPECT_NE(tree->FindItemData(data, 1, nullptr), nullptr);
    }
    // A second item with the same data stands at the end of the top level. The index must still
    // answer with the first one in display order, the item below the root.
    auto* twice =
        tree->InsertItem("zweimal", nullptr, reinterpret_cast<UINT_PTR>(static_cast<CTreeEntry*>(belege)));
    EXPECT_EQ(tree->FindItemData(reinterpret_cast<UINT_PTR>(static_cast<CTreeEntry*>(belege)), 1, nullptr),
              ItemOf(belege));
    // Deleting an item also takes it out of its tree widget.
    delete twice;
}

TEST_F(CProjectTreeTest, TitleFollowsTheModifiedFlag)
{
    document.SetPathName("/daten/Archiv.vkp");
    document.SetModifiedFlag(TRUE);
    // The title is the file name without its folder, and the star stands there just as long as the
    // document is modified.
    EXPECT_EQ(document.GetTitle(), CString("Archiv.vkp*"));
    document.SetModifiedFlag(FALSE);
    EXPECT_EQ(document.GetTitle(), CString("Archiv.vkp"));
}

TEST_F(CProjectTreeTest, DoubleClickTogglesTheMarkAndOpensTheMarkedLevel)
{
    Expand(document.m_Root);
    Click(akten);
    QTreeWidgetItem* item = ItemOf(akten);
    // Uses the rectangle of the item the click before has selected. The double click must set the
    // mark to 1 and load the level, so two real children stand where the placeholder was.
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(item).center());
    EXPECT_EQ(akten->GetMarked(), 1);
    EXPECT_TRUE(item->isExpanded());
    EXPECT_EQ(item->childCount(), 2);
    EXPECT_FALSE(tree->HasPlaceholderChild(item));
}

// The periodic walk brings the items' texts in line with their entries.
TEST_F(CProjectTreeTest, ItemRefreshWalkRenewsTheTexts)
{
    Expand(document.m_Root);
    // The name is changed without any hint, so the new text can come from the timer's walk alone.
    belege->m_Name = "Quittungen";
    tree->OnTimerTick();
    EXPECT_EQ(TextOf(belege), QString("Quittungen"));
}

namespace {

TEST_F(CProjectTreeTest, TheDocumentViewStepsThroughTheVisibleItemsOfTheTree)
{
    ProjectTreeNavigatorOfTree navigator(tree);
    // The navigator passes items as opaque pointers and leads back to entries through EntryOf,
    // which gives null for a null item.
    navigator.Expand(navigator.FindTreeItem(document.m_Root));
    void* aktenItem = navigator.FindTreeItem(akten);
    ASSERT_NE(aktenItem, nullptr);
    EXPECT_EQ(navigator.EntryOf(aktenItem), akten);
    EXPECT_EQ(navigator.EntryOf(nullptr), nullptr);

    // A collapsed folder shows that it has children before they are made.
    EXPECT_TRUE(navigator.HasChildren(aktenItem));
    EXPECT_FALSE(navigator.IsExpanded(aktenItem));
    // The placeholder counts for HasChildren but is not stepped on: with "Akten" collapsed, the
    // next visible item is its sibling "Belege".
    EXPECT_EQ(navigator.EntryOf(navigator.NextVisible(aktenItem)), belege);

    navigator.Expand(aktenItem);
    EXPECT_TRUE(navigator.IsExpanded(aktenItem));
    // Once expanded, the visible order is Akten, Brief, Rechnung, and stepping back from "Brief"
    // returns to the very item it started from.
    void* briefItem = navigator.NextVisible(aktenItem);
    EXPECT_EQ(navigator.EntryOf(briefItem), brief);
    EXPECT_EQ(navigator.EntryOf(navigator.NextVisible(briefItem)), rechnung);
    EXPECT_EQ(navigator.PreviousVisible(briefItem), aktenItem);
    EXPECT_FALSE(navigator.HasChildren(briefItem));
}

} // namespace

// Leaving an entry that is not free to leave is up to its form; an entry that is free to leave is left
// without asking. The form of an entry that is not free to leave is read-only.
TEST_F(ProjectTreeHooksTest, TheLeaveProtocolIsAskedOnTheSelectionRoad)
{
    // One row of the protocol: what the entry and its form answer, then whether the form is asked
    // and whether the entry is left.
    struct Case
    {
        int freeToLeave;
        bool formMayLeave;
        bool asked;
        bool left;
    };
    // An entry that is free to leave is left although its form would refuse, because the form is
    // not asked. Otherwise the form decides: false keeps the selection, true lets it go.
    for (const Case& c :
         {Case{1, false, false, true}, Case{0, false, true, false}, Case{0, true, true, true}}) {
        SCOPED_TRACE(testing::Message() << "frei " << c.freeToLeave << ", Formular " << c.formMayLeave);
        Click(akten);
        // Set before the entry is selected, because the form is made read-only when it is built
        // for the entry.
        hooks->m_FreeToLeave = c.freeToLeave;
        hooks->m_FormMayLeave = c.formMayLeave;
        hooks->m_CanLeaveAsked = hooks->m_LeaveRuns = hooks->m_ReadOnlyForms = 0;
        hooks->m_FormTreeView = nullptr;

        Click(hooks);
        ASSERT_NE(Form(), nullptr);
        ASSERT_EQ(Form()->GetEntry(), hooks);
        EXPECT_EQ(hooks->m_FormTreeView, static_cast<CView*>(tree));
        EXPECT_EQ(hooks->m_ReadOnlyForms, c.freeToLeave ? 0 : 1);
        EXPECT_EQ(tree->CanLeaveEntry(), c.left);
        EXPECT_EQ(RefreshAllViews(&document), c.left ? 1 : 0);

        // CanLeaveEntry and RefreshAllViews may already have asked the form, so the count starts
        // over for the click alone. The check below wants more than zero and leaves the exact
        // number open.
        hooks->m_CanLeaveAsked = 0;
        Click(belege);
        EXPECT_EQ(hooks->m_CanLeaveAsked > 0, c.asked);
        EXPECT_EQ(hooks->m_LeaveRuns, c.left ? 1 : 0);
        EXPECT_EQ(tree->GetSelectedEntry(), c.left ? static_cast<CTreeEntry*>(belege) : hooks);
        // After a refusal the selection and the form must both stay with the entry; if one moved
        // on, edits would reach the wrong entry.
        EXPECT_EQ(Form()->GetEntry(), c.left ? static_cast<CTreeEntry*>(belege) : hooks);
        // Lets the next round leave the entry. Without it the click on "Akten" would be refused
        // after the row in which the form says no.
        hooks->m_FormMayLeave = true;
    }
}

TEST_F(ProjectTreeHooksTest, AnEntryWithTheSelectionInterfaceHearsOfItsSelection)
{
    EXPECT_TRUE(hooks->m_SelectedNotice.m_Selected.isEmpty());
    Click(hooks);
    EXPECT_EQ(hooks->m_SelectedNotice.m_Selected, QList<CTreeEntry*>{hooks});
    EXPECT_EQ(GetSelectedInterface(akten), nullptr);
    Click(belege);
    // Still one notice: the entry hears of being selected, not of being left.
    EXPECT_EQ(hooks->m_SelectedNotice.m_Selected.size(), 1);
}

// A drop, from this tree's dragging or from another's, pastes only into an entry that accepts a paste.
TEST_F(ProjectTreeHooksTest, AnEntryThatAcceptsNoPasteGetsNoDrop)
{
    QList<CTreeEntry*> pastedInto;
    // The handler is shared by the whole program, and this one refers to a local list. The
    // previous handler is therefore kept and put back at the end.
    const DropPasteHandler before =
        SetDropPasteHandler([&](CTreeEntry* target, const QMimeData*, DROPEFFECT, CTreeDocument*) {
            pastedInto.append(target);
            return 1;
        });
    QMimeData data;
    data.setText("Eintrag");
    const QPoint point = tree->visualItemRect(ItemOf(hooks)).center();
    for (const int accepts : {1, 0}) {
        SCOPED_TRACE(accepts);
        pastedInto.clear();
        hooks->m_AcceptsPaste = accepts;
        EXPECT_EQ(tree->OnDragOver(&data, 0, point), accepts ? DROPEFFECT_MOVE : DROPEFFECT_NONE);
        EXPECT_EQ(tree->OnDrop(&data, DROPEFFECT_COPY, point), accepts ? TRUE : FALSE);
        // Takes the road of a drop that does not come through this tree's own OnDrop; it has to
        // ask the same question of the entry.
        EXPECT_EQ(PasteDroppedData(hooks, &data, DROPEFFECT_COPY, &document), accepts);
        // Compared element by element: an empty list's data is null, which memcmp may not be given.
        const std::vector<CTreeEntry*> expected =
            accepts ? std::vector<CTreeEntry*>{hooks, hooks} : std::vector<CTreeEntry*>();
        EXPECT_EQ(std::vector<CTreeEntry*>(pastedInto.begin(), pastedInto.end()), expected);
    }
    SetDropPasteHandler(before);
}

// A visit that the entry's first visiting step refuses ends there: its subtree is not visited.
TEST_F(ProjectTreeHooksTest, AVisitRefusedByTheEntryEndsAtIt)
{
    for (const int accepts : {1, 0}) {
        SCOPED_TRACE(accepts);
        // "Pruefakte" lies below the refusing entry and is found in the first round only.
        // "Rechnung" lies below "Akten" and is found in both, so the refusal affects just the one
        // subtree.
        hooks->m_AcceptsVisits = accepts;
        CEnthaelt contains(hookChild);
        document.m_Root->Accept(&contains);
        EXPECT_EQ(contains.GetFound(), accepts);
        CEnthaelt containsOther(rechnung);
        document.m_Root->Accept(&containsOther);
        EXPECT_EQ(containsOther.GetFound(), 1);
    }
}

// The view has the document insert its root, at the initial update and when the root was replaced; a
// document that inserts nothing leaves the tree empty.
TEST_F(ProjectTreeHooksTest, TheDocumentInsertsTheRoot)
{
    // The fixture has already caused insertions, so the test counts from the present number.
    const int before = document.m_RootInsertions;
    SetProjectCreatedOrOpened(true);
    document.UpdateAllViews(nullptr, HINT_ROOT_REPLACED, nullptr);
    EXPECT_EQ(document.m_RootInsertions, before + 1);
    EXPECT_EQ(tree->topLevelItemCount(), 1);
    document.m_InsertRoot = false;
    tree->OnInitialUpdate();
    // The document was asked again, but inserted nothing. The empty tree shows that the view
    // clears its old items first and adds no root of its own.
    EXPECT_EQ(document.m_RootInsertions, before + 2);
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    // Puts the shared flag back, since it would let replaced roots rebuild trees elsewhere.
    SetProjectCreatedOrOpened(false);
}
