// Looking at documents changes nothing: the project keeps no "*" and closing it right after a save
// asks nothing; only a real edit in a form makes it modified and brings the question back.

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectFileCommands.h"
#include "documents/CDokumentendatei.h"
#include "documents/CDokumentendatei_Dialog.h"
#include "folders/COrdner.h"
#include "tests/app/ProjectInShownFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CTreeEntry.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/WindowFunctions.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The boxes are declared before the shown project, so they are constructed first and destroyed
// last; a message box raised while the project is opened or torn down still falls within their
// lifetime.
class UnchangedProjectCloseTest : public testing::Test
{
protected:
    // A fatal failure here makes the test framework skip the test body, so the tests can use the
    // folder and the document without checking them again.
    void SetUp() override { ASSERT_TRUE(shown.Open({"Brief", "Rechnung"})); }

    // The entries a user clicks through: the directory, the project, the folder, both documents and
    // the folder again.
    void ClickThrough()
    {
        shown.Click(shown.folder->GetParent());
        shown.Click(shown.document->GetRootEntry());
        shown.Click(shown.folder);
        shown.Click(shown.Document("Brief"));
        shown.Click(shown.Document("Rechnung"));
        shown.Click(shown.Document("Brief"));
        shown.Click(shown.folder);
    }

    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
};

} // namespace

TEST_F(UnchangedProjectCloseTest, ClickingThroughDocumentsLeavesTheProjectUnchanged)
{
    ASSERT_FALSE(shown.document->IsModified());
    // Taken before the clicks, so that a mark added to the project's own name would show as a
    // difference, apart from the one in the document title.
    const CString name = shown.document->GetRootEntry()->GetBezeichnung();
    ClickThrough();
    EXPECT_EQ(shown.document->GetRootEntry()->GetBezeichnung(), name);
    EXPECT_FALSE(shown.document->IsModified());
    EXPECT_FALSE(shown.document->GetTitle().q().endsWith('*'))
        << shown.document->GetTitle().q().toStdString();
}

TEST_F(UnchangedProjectCloseTest, CloseRightAfterSaveAsksNothing)
{
    ClickThrough();
    // The save starts with a document selected, not the folder where the click-through ends, so
    // its form is the open one.
    shown.Click(shown.Document("Rechnung"));
    shown.frame->RunCommand(6011);
    ASSERT_FALSE(shown.document->IsModified());
    shown.frame->RunCommand(6008);
    EXPECT_EQ(boxes.Count(), 0) << (boxes.Count() ? boxes.Texts().first().toStdString() : "");
    EXPECT_EQ(GetActiveProjectDocument(), nullptr);
}

// The counterpart of the two tests above: it shows that their silence does not come from a project
// that never notices changes.
TEST_F(UnchangedProjectCloseTest, ARealEditStillBringsTheQuestion)
{
    CDokumentendatei* brief = shown.Document("Brief");
    shown.Click(brief);
    auto* form = dynamic_cast<CDokumentendatei_Dialog*>(shown.Tree()->GetFormView());
    ASSERT_NE(form, nullptr);
    auto* keywords = dynamic_cast<CNotifyChangeEdit*>(GetDlgItem(form, CDokumentendatei_Dialog::IDC_KEYWORT));
    ASSERT_NE(keywords, nullptr);
    keywords->setFocus();
    // Typed as key events into the focused field instead of set with setText, so the change takes
    // the path of a user's edit.
    QTest::keyClicks(keywords, "Steuer");
    QApplication::processEvents();
    // The checks wait until another entry is selected, because by then the typed text must have
    // moved from the form into the entry.
    shown.Click(shown.Document("Rechnung"));
    EXPECT_TRUE(shown.document->IsModified());
    EXPECT_EQ(brief->GetKeywort(), CString("Steuer"));

    // The answer is queued before the command, since the box comes up and is answered inside
    // RunCommand. Cancel must leave the project open as the active document.
    boxes.Answer(IDCANCEL);
    shown.frame->RunCommand(6008);
    ASSERT_EQ(boxes.Count(), 1);
    EXPECT_TRUE(boxes.Texts().first().contains("speichern?"));
    EXPECT_EQ(GetActiveProjectDocument(), shown.document);
}
