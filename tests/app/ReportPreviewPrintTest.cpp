// The print command of a report preview in a project window of the main frame: "&Drucken" on the
// selected preview goes through the main frame to the window's form, the preview's report form.

#include "app/CMainFrame.h"
#include "app/CProjectTree.h"
#include "app/CreateProjectSplitter.h"
#include "app/FormLayoutsHostInstall.h"
#include "formlayouts/CBericht_Vorschau.h"
#include "formlayouts/CBericht_Vorschau_Dialog.h"
#include "formlayouts/FormLayoutsHost.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/MockOrdner.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CMDIChildProjectTreeWithFormular.h"
#include "tree/CTreeDocument.h"
#include "tree/CurrentTreeEntry.h"

#include <QApplication>
#include <QMdiArea>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Owns the root entry and deletes it. The root is assigned after construction and must be set
// before the tree is filled or a visitor is accepted, since both go through it without a null
// check.
class PreviewDocument : public CTreeDocument
{
public:
    ~PreviewDocument() override { delete m_Root; }
    CTreeEntry* GetRootEntry() override { return m_Root; }
    void Accept(CSpider* visitor) override { m_Root->Accept(visitor); }
    void InsertIntoTree(CTreeCtrlEx* treeControl) override
    {
        m_Root->InsertIntoTree(treeControl, nullptr, 0);
    }
    MockOrdner* m_Root = nullptr;
};

} // namespace

TEST(ReportPreviewPrintTest, PrintCommandOfTheSelectedPreviewReachesItsReportForm)
{
    QTemporaryDir folder(TestEnvironment::TemporaryRoot() + "/print-XXXXXX");
    ASSERT_TRUE(folder.isValid());
    // No printer of the machine is seen, so the report form's print says so: the command arrived.
    qputenv("CUPS_SERVER", (folder.path() + "/keine-cups.sock").toUtf8());
    // The rest of the test relies on this: with a default printer, the print command would not end
    // in the expected message.
    ASSERT_TRUE(QPrinterInfo::defaultPrinter().isNull());

    GetJobList().RemoveAll();
    std::unique_ptr<CMainFrame> mainFrame = MakeShownMainFrame();
    ASSERT_NE(mainFrame, nullptr);
    InstallFormLayoutsHost();

    PreviewDocument document;
    document.m_Root = new MockOrdner("Akten", CString(folder.path()));
    auto* preview = new CBericht_Vorschau;
    document.m_Root->AddChild(preview);
    document.m_Root->AttachDocument(&document);
    // The document lives on the stack, so closing its last view must not delete it.
    document.m_bAutoDelete = FALSE;

    auto* frame = new CMDIChildProjectTreeWithFormular;
    CProjectTree* tree = nullptr;
    CCreateContext context;
    // The context is how the splitter's views learn which document they show.
    context.m_pCurrentDoc = &document;
    ASSERT_TRUE(CreateProjectSplitter(frame, &tree, &context));
    mainFrame->MdiArea()->addSubWindow(frame);
    frame->showMaximized();
    mainFrame->MdiArea()->setActiveSubWindow(frame);
    // Called by hand because no document template opens this window; the next line needs the
    // root's row to exist.
    tree->OnInitialUpdate();
    // A row under a folded parent has no visible rectangle, so the click on the preview below
    // would have no place to land.
    tree->topLevelItem(0)->setExpanded(true);
    QApplication::processEvents();

    // The tree's first selection only marks; the form follows every later one.
    for (CTreeEntry* entry : {static_cast<CTreeEntry*>(document.m_Root), static_cast<CTreeEntry*>(preview)}) {
        QTreeWidgetItem* item = tree->FindTreeItem(entry);
        ASSERT_NE(item, nullptr);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
        QApplication::processEvents();
    }
    // The cast checks the kind of form as well as its presence: another form in the window also
    // gives null here.
    auto* form = dynamic_cast<CBericht_Vorschau_Dialog*>(tree->GetFormView());
    ASSERT_NE(form, nullptr) << "a report preview shows its own form";
    EXPECT_EQ(form->GetReport(), preview->GetReport());

    {
        // Scoped to this block so that the list holds just the boxes raised by the print command.
        ScriptedMessageBoxes boxes;
        EXPECT_TRUE(tree->OnCmdMsg(13001));
        // Comparing the whole list also rules out a second box. The true result above says only
        // that the command was handled.
        EXPECT_EQ(boxes.Texts(), QStringList{"kein Drucker gefunden"});
    }

    // The window refers to the stack document, which would be destroyed before the main frame at
    // the end of the test. It is therefore deleted by hand while document and main frame both
    // still exist.
    delete frame;
    SetCurrentTreeEntry(nullptr);
    mainFrame.reset();
    GetJobList().RemoveAll();
    SetFormLayoutsHost(nullptr);
}
