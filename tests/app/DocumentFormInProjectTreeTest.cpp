// The document form as the project tree shows it: selecting a document builds its form, and what is
// typed there reaches the document when the selection moves on.

#include "app/CProjectTree.h"
#include "app/CreateProjectSplitter.h"
#include "app/FolderHostInstall.h"
#include "documents/CDokumentendatei.h"
#include "documents/CDokumentendatei_Dialog.h"
#include "folders/FolderHost.h"
#include "tests/app/ProjectWindows.h"
#include "tests/support/MockOrdner.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CTreeDocument.h"
#include "tree/TreeHintNumbers.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A real project frame with its tree and form runs over a small in-memory document: a folder entry
// with two documents whose files lie in a scratch folder. The fixture builds the entries first,
// then the tree on them; mouse clicks move the selection, and the tests then ask the tree for its
// current form. The document owns the entries through its root and passes the tree's calls on to
// it, so the root must be set before the tree is filled.
class FolderDocument : public CTreeDocument
{
public:
    ~FolderDocument() override { delete m_Root; }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override { m_Root->Accept(visitor); }
    void InsertIntoTree(CTreeCtrlEx* treeControl) override
    {
        m_Root->InsertIntoTree(treeControl, nullptr, 0);
    }
    MockOrdner* m_Root = nullptr;
};

class DocumentFormInProjectTreeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        document.m_Root = new MockOrdner("Akten", CString(windows.folder.path()));
        brief = AddDocument("Brief", "Brief.pdf");
        rechnung = AddDocument("Rechnung", "Rechnung.pdf");
        // Attached once both children are in the root; a child added later is attached by itself,
        // as in the insert test.
        document.m_Root->AttachDocument(&document);
        // The document is a member of the fixture, so the closing of its last view must not delete
        // it.
        document.m_bAutoDelete = FALSE;

        frame = new CMDIChildProjectTreeWithFormular;
        CCreateContext context;
        context.m_pCurrentDoc = &document;
        ASSERT_TRUE(CreateProjectSplitter(frame, &tree, &context));
        windows.area.addSubWindow(frame);
        frame->showMaximized();
        windows.area.setActiveSubWindow(frame);
        tree->OnInitialUpdate();
        // A row below a closed item has no rectangle in the tree, so Click could not hit the
        // documents without this.
        tree->topLevelItem(0)->setExpanded(true);
        QApplication::processEvents();
    }

    // The frame and its views go before the document member, whose entries the form may still
    // point to. After a failed SetUp the pointer can be null, which delete accepts.
    void TearDown() override { delete frame; }

    // The root takes over the entry and the caller only borrows the pointer. An empty file of the
    // same name is created, so that the rename has something on disk to work on.
    CDokumentendatei* AddDocument(const char* title, const char* fileName)
    {
        auto* entry = new CDokumentendatei;
        entry->SetBezeichnungText(title);
        entry->SetDateiname(fileName);
        QFile file(windows.folder.path() + "/" + fileName);
        // EXPECT, because the fatal ASSERT returns without a value and does not compile in a
        // function that returns a pointer.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        document.m_Root->AddChild(entry);
        return entry;
    }

    // The entry's row must be visible, its parent expanded. A failed ASSERT leaves just this
    // helper, and the calling test goes on.
    void Click(CTreeEntry* entry)
    {
        QTreeWidgetItem* item = tree->FindTreeItem(entry);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QApplication::processEvents();
    }

    // Asked anew after a click, since the tree may have put another form in place; null when the
    // form shown is of another kind.
    CDokumentendatei_Dialog* Form() { return dynamic_cast<CDokumentendatei_Dialog*>(tree->GetFormView()); }

    ProjectWindows windows;
    FolderDocument document;
    CMDIChildProjectTreeWithFormular* frame = nullptr;
    CProjectTree* tree = nullptr;
    CDokumentendatei* brief = nullptr;
    CDokumentendatei* rechnung = nullptr;
};

} // namespace

TEST_F(DocumentFormInProjectTreeTest, TypedValuesReachTheDocumentWhenTheSelectionMovesOn)
{
    Click(brief);
    ASSERT_NE(Form(), nullptr) << "a document shows the document form";
    EXPECT_EQ(Form()->GetEntry(), brief);
    auto* keywords =
        dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(Form(), CDokumentendatei_Dialog::IDC_KEYWORT));
    ASSERT_NE(keywords, nullptr);
    keywords->setFocus();
    QTest::keyClicks(keywords, "Steuer");
    QApplication::processEvents();

    Click(rechnung);
    EXPECT_EQ(brief->GetKeywort(), CString("Steuer"));
    EXPECT_TRUE(document.IsModified());
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->GetEntry(), rechnung);
    // The keyword typed for the first document must not carry over: the second one has none, so
    // its field is empty.
    EXPECT_EQ(dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(Form(), CDokumentendatei_Dialog::IDC_KEYWORT))
                  ->GetWindowText(),
              CString(""));
}

// The folder's info file that the rename writes makes the tree store the form: the fields show the new
// names by then, so the rename stays when the selection moves on.
TEST_F(DocumentFormInProjectTreeTest, RenameFromTheFormStaysWhenTheSelectionMovesOn)
{
    Click(brief);
    ASSERT_NE(Form(), nullptr);
    auto* name = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(Form(), CDokumentendatei_Dialog::IDC_DATEINAME));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    // With the old name selected, typing replaces it instead of adding to it.
    name->LineEdit()->selectAll();
    QTest::keyClicks(name->LineEdit(), "Brief_an_Bank.pdf");
    QWidget* button = GetDlgItem(Form(), CDokumentendatei_Dialog::IDC_UMBENENNEN);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(QFile::exists(windows.folder.path() + "/Brief_an_Bank.pdf"));
    EXPECT_EQ(GetWindowTextOf(GetDlgItem(Form(), CDokumentendatei_Dialog::IDC_BEZEICHNUNG)),
              CString("Brief_an_Bank"));

    Click(rechnung);
    EXPECT_EQ(brief->GetDateiname(), CString("Brief_an_Bank.pdf"));
    EXPECT_EQ(brief->GetBezeichnungText(), CString("Brief_an_Bank"));
}

// What the folder commands use of the tree: the form lock, the suspended selection, the item refresh.

TEST_F(DocumentFormInProjectTreeTest, FormLockKeepsTheTypedValuesOutOfTheEntryUntilTheNextSelection)
{
    InstallFolderHost();
    FolderHost* host = GetFolderHost();
    ASSERT_TRUE(host && host->HasProjectTree());
    Click(brief);
    ASSERT_NE(Form(), nullptr);
    auto* keywords =
        dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(Form(), CDokumentendatei_Dialog::IDC_KEYWORT));
    ASSERT_NE(keywords, nullptr);
    keywords->setFocus();
    QTest::keyClicks(keywords, "Steuer");
    QApplication::processEvents();
    // The lock comes after the typing and before the click: the text stands in the field but not
    // yet in the entry, and the change of selection then drops it.
    host->LockForm();
    Click(rechnung);
    EXPECT_EQ(brief->GetKeywort(), CString(""));
    ASSERT_NE(Form(), nullptr);
    EXPECT_EQ(Form()->GetEntry(), rechnung);
}

TEST_F(DocumentFormInProjectTreeTest, SuspendedSelectionLeavesTheFormAndResumesAfterwards)
{
    InstallFolderHost();
    FolderHost* host = GetFolderHost();
    Click(brief);
    ASSERT_NE(Form(), nullptr);
    host->SetSelectionSuspended(1);
    Click(rechnung);
    EXPECT_EQ(Form()->GetEntry(), brief);
    host->SetSelectionSuspended(0);
    // The tree itself may already stand on the second document from the click made while
    // suspended, so the first is clicked to make the next click a real change.
    Click(brief);
    Click(rechnung);
    EXPECT_EQ(Form()->GetEntry(), rechnung);
}

TEST_F(DocumentFormInProjectTreeTest, InsertTreeEntryShowsTheNewChildrenAndExpandsTheItem)
{
    InstallFolderHost();
    FolderHost* host = GetFolderHost();
    QTreeWidgetItem* item = tree->FindTreeItem(document.m_Root);
    ASSERT_NE(item, nullptr);
    // Closed first, so that the expanded state at the end can come only from the host's calls.
    item->setExpanded(false);
    CDokumentendatei* added = AddDocument("Neu", "Neu.pdf");
    added->AttachDocument(&document);
    EXPECT_EQ(tree->FindTreeItem(added), nullptr);
    // The checks follow both calls, so they hold for the two together and do not tell which call
    // inserts the child and which opens the item.
    host->InsertTreeEntry(1, document.m_Root);
    host->InsertTreeEntry(2, document.m_Root);
    EXPECT_NE(tree->FindTreeItem(added), nullptr);
    EXPECT_TRUE(item->isExpanded());
}
