// The document view shows a document only while one is selected in the project tree: selecting the
// project's root, a directory, a folder or a binder empties it, and so does closing the project; it
// then shows the program's own empty page, as at start-up, and the information pane its empty state.
// Under X: DocumentViewEmptiedTest.steps.

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/ProjectFileCommands.h"
#include "documents/CDokumentendatei.h"
#include "files/PathFunctions.h"
#include "files/ProgramFolder.h"
#include "folders/CMappe.h"
#include "folders/COrdner.h"
#include "preview/CFoto_1.h"
#include "preview/CPreview.h"
#include "tests/app/ProjectInShownFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tree/CJobList.h"
#include "tree/TreeHost.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

class DocumentViewEmptiedTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shown.Open({"Brief", "Rechnung"}));
        view = shown.frame->Foto();
        ASSERT_NE(view, nullptr);
        // A binder beside the documents, shown in the tree as the user finds it.
        binder = new CMappe;
        binder->SetBezeichnungText("Steuer");
        shown.folder->AppendBinder(binder);
        binder->AttachDocument(shown.document);
        RefreshEntryInProjectTree(shown.folder);
        QApplication::processEvents();
    }

    std::string ShownFile() const { return view->GetCurrentFile().q().toStdString(); }
    std::string FileOf(const QString& name) const
    {
        return (shown.FolderPath() + "/" + name + ".png").toStdString();
    }
    static std::string EmptyPage()
    {
        return BuildFilename(GetProgramFolder(), "empty.pdf").q().toStdString();
    }

    // Clicks the document and waits until the view shows it.
    void ShowDocument(const QString& name)
    {
        CDokumentendatei* document = shown.Document(name);
        ASSERT_NE(document, nullptr);
        shown.Click(document);
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->GetDocumentEntry() == document; }, 5000))
            << "the view did not show " << name.toStdString();
        ASSERT_EQ(ShownFile(), FileOf(name));
        ASSERT_TRUE(Information().contains(name + ".png")) << Information().toStdString();
    }

    QString Information() const
    {
        CPreview* pane = shown.frame->Preview();
        return pane ? pane->GetText().q() : QString("<kein Informationsfenster>");
    }

    // Lets queued jobs and posted events run, as the running program does between two clicks.
    static void LetJobsRun()
    {
        for (int round = 0; round < 10; ++round) {
            QTest::qWait(100);
            if (GetJobList().GetCount() == 0)
                break;
        }
    }

    void ExpectEmpty(const char* after) const
    {
        EXPECT_EQ(ShownFile(), EmptyPage()) << after;
        EXPECT_EQ(view->GetDocumentEntry(), nullptr) << after;
        EXPECT_EQ(view->GetLabelText().q().toStdString(), "-") << after;
        EXPECT_EQ(Information().toStdString(), "") << after;
    }

    ScriptedMessageBoxes boxes;
    ProjectInShownFrame shown;
    CFoto_1* view = nullptr;
    CMappe* binder = nullptr;
};

} // namespace

TEST_F(DocumentViewEmptiedTest, EntriesWithoutAFileOfTheirOwnEmptyTheView)
{
    struct Case
    {
        const char* name;
        CTreeEntry* entry;
    };
    const Case cases[] = {
        {"the project's root", shown.document->GetRootEntry()},
        {"the directory", shown.folder->GetParent()},
        {"the folder", shown.folder},
        {"a binder", binder},
    };
    for (const Case& each : cases) {
        ShowDocument("Brief");
        shown.Click(each.entry);
        LetJobsRun();
        ExpectEmpty(each.name);
    }
    // A document after them is shown again.
    ShowDocument("Rechnung");
}

TEST_F(DocumentViewEmptiedTest, ADocumentLeftBeforeItWasShownStaysUnshown)
{
    ShowDocument("Brief");
    // Two clicks in quick succession: the second before the first document's showing is due.
    shown.Click(shown.Document("Rechnung"));
    shown.Click(shown.folder);
    LetJobsRun();
    ExpectEmpty("the folder clicked right after a document");
}

TEST_F(DocumentViewEmptiedTest, ClosingTheProjectEmptiesTheView)
{
    ShowDocument("Brief");
    shown.frame->RunCommand(6008);
    ASSERT_EQ(GetActiveProjectDocument(), nullptr);
    shown.document = nullptr;
    shown.folder = nullptr;
    LetJobsRun();
    ExpectEmpty("the project was closed");
}
