/*
 * Drives the file commands through their free functions and checks the result in the active
 * document, the MDI windows, the recent file list and the message boxes shown. The fixture's tests
 * use the windows of ProjectWindows, while the DelayedStartup tests run a whole RunningApplication
 * with a frame of its own. Scripted message boxes and path choosers take the place of the user.
 * The project template, command line text and stored profile values outlive a single command, so
 * the tests set them up before the step that reads them.
 */
#include "app/CMainFrame.h"
#include "app/CMainOp.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/MdiStateValues.h"
#include "app/ProjectFileCommands.h"
#include "files/CommandLine.h"
#include "options/AppProfile.h"
#include "platform/CInvalidArgException.h"
#include "platform/MessageBox.h"
#include "projects/CProjekt.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/RunningApplication.h"
#include "tests/support/ScriptedMessageBoxes.h"

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileCommandsTest : public testing::Test
{
protected:
    // The command line text is global and would otherwise decide the start project of a later
    // test.
    void TearDown() override { SetCommandLineText(CString()); }

    // Leaves just a file behind: the document is built directly, not opened through the template,
    // so it gets no entry in the recent list. The test of the empty recent list relies on that.
    CString SavedProject(const QString& fileName, const CString& name)
    {
        CVELK_Dokument document;
        document.GetProjekt()->SetBezeichnungText(name);
        const CString path = windows.PathOf(fileName);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    }

    ProjectWindows windows;
};

// Gives a marker text when no project is active, so a failed comparison shows it instead of
// reading through a null pointer.
CString ActiveProjectName()
{
    CVELK_Dokument* document = GetActiveProjectDocument();
    return document ? document->GetProjekt()->GetBezeichnung() : CString("<keins>");
}

} // namespace

// "Schließen" asks about a modified project as closing its window does; Cancel keeps it open.
TEST_F(FileCommandsTest, CloseAsksTheSaveQuestionForAModifiedProject)
{
    OnFileNew();
    CVELK_Dokument* document = GetActiveProjectDocument();
    ASSERT_NE(document, nullptr);
    // A new project counts as unchanged and would close without the question.
    document->SetModifiedFlag(TRUE);
    {
        ScriptedMessageBoxes boxes{IDCANCEL};
        OnFileClose();
        ASSERT_EQ(boxes.Count(), 1);
        EXPECT_TRUE(boxes.Texts().first().contains("speichern?"));
    }
    // Compares the pointer: after Cancel it has to be the same document, not merely some open
    // project.
    ASSERT_EQ(GetActiveProjectDocument(), document);
    {
        ScriptedMessageBoxes boxes{IDNO};
        OnFileClose();
        EXPECT_EQ(boxes.Count(), 1);
    }
    EXPECT_EQ(GetActiveProjectDocument(), nullptr);
    EXPECT_TRUE(windows.area.subWindowList().isEmpty());
}

TEST_F(FileCommandsTest, CloseOfAnUnchangedProjectAsksNothing)
{
    OnFileNew();
    ScriptedMessageBoxes boxes;
    OnFileClose();
    EXPECT_EQ(boxes.Count(), 0);
    EXPECT_EQ(GetActiveProjectDocument(), nullptr);
}

// Closing the window itself asks the same question.
TEST_F(FileCommandsTest, ClosingTheProjectWindowAsksToo)
{
    OnFileNew();
    GetActiveProjectDocument()->SetModifiedFlag(TRUE);
    ScriptedMessageBoxes boxes{IDCANCEL};
    QMdiSubWindow* window = windows.area.subWindowList().first();
    window->close();
    EXPECT_EQ(boxes.Count(), 1);
    EXPECT_EQ(windows.area.subWindowList().size(), 1);
}

TEST_F(FileCommandsTest, SaveOfANewProjectAsksForItsPathAndOpenFindsIt)
{
    OnFileNew();
    // The chosen path has no extension; saving has to add it, so "neu" becomes "neu.vkp" on disk,
    // in the path and in both titles.
    const CString path = windows.PathOf("neu");
    SetSavePathChooser([path](const CString&) { return path; });
    OnFileSave();
    const CString saved = path + ".vkp";
    EXPECT_TRUE(QFile::exists(saved.q()));
    EXPECT_EQ(GetActiveProjectDocument()->GetPathName(), saved);
    EXPECT_EQ(GetActiveProjectDocument()->GetTitle(), CString("neu.vkp"));
    EXPECT_EQ(windows.area.subWindowList().first()->windowTitle(), QString("neu.vkp"));
    // With no project left open, the active document checked below can only come from OnFileOpen.
    windows.CloseAll();

    SetOpenPathChooser([saved] { return saved; });
    OnFileOpen();
    ASSERT_NE(GetActiveProjectDocument(), nullptr);
    EXPECT_EQ(GetActiveProjectDocument()->GetPathName(), saved);
    EXPECT_EQ(GetProjectTemplate().GetRecentFiles().GetAt(0), saved);
}

TEST_F(FileCommandsTest, SaveAsWithoutAnswerChangesNothing)
{
    OnFileNew();
    OnFileSaveAs();
    EXPECT_TRUE(GetActiveProjectDocument()->GetPathName().IsEmpty());
}

// A recent project whose file has gone is reported with its path and leaves the list.
TEST_F(FileCommandsTest, RecentProjectWhoseFileIsGoneIsReportedAndRemoved)
{
    const CString kept = SavedProject("bleibt.vkp", "Bleibt");
    const CString gone = SavedProject("weg.vkp", "Weg");
    CRecentFileList& recent = GetProjectTemplate().GetRecentFiles();
    recent.Add(kept);
    // Added last, so it takes index 0, the entry that FirstRecentFileCommand opens; the kept
    // project moves to index 1.
    recent.Add(gone);
    ASSERT_TRUE(QFile::remove(gone.q()));

    ScriptedMessageBoxes boxes;
    OnOpenRecentFile(FirstRecentFileCommand);
    EXPECT_EQ(boxes.Texts(), QStringList{"Die Datei '" + gone.q() + "' konnte nicht gefunden werden."});
    EXPECT_EQ(recent.GetCount(), 1);
    EXPECT_EQ(recent.GetAt(0), kept);
    EXPECT_EQ(GetActiveProjectDocument(), nullptr);

    // The same command now reaches the kept project, which moved up to index 0 when the missing
    // one was removed.
    OnOpenRecentFile(FirstRecentFileCommand);
    EXPECT_EQ(ActiveProjectName(), CString("Bleibt"));
    EXPECT_THROW(OnOpenRecentFile(FirstRecentFileCommand + 8), CInvalidArgException);

    // The list is stored: a fresh read finds the same entries.
    CRecentFileList stored;
    // A separate list object, filled only from the stored values. Its count of 1 also shows that
    // opening the kept project again added no second entry.
    stored.ReadList();
    EXPECT_EQ(stored.GetCount(), 1);
    EXPECT_EQ(stored.GetAt(0), kept);
}

TEST_F(FileCommandsTest, StartProjectIsTheOneOnTheCommandLine)
{
    const CString named = SavedProject("befehlszeile.vkp", "Befehlszeile");
    const CString recent = SavedProject("zuletzt.vkp", "Zuletzt");
    // The recent project competes with the one on the command line, which has to win; the document
    // count of 1 shows that the recent one isn't opened as well.
    GetProjectTemplate().GetRecentFiles().Add(recent);
    SetCommandLineText("\"" + named + "\"");
    theMainOp.OpenStartProject();
    EXPECT_EQ(ActiveProjectName(), CString("Befehlszeile"));
    EXPECT_EQ(GetProjectTemplate().GetDocuments().size(), 1);
}

TEST_F(FileCommandsTest, StartProjectIsTheMostRecentWithoutACommandLine)
{
    const CString recent = SavedProject("zuletzt.vkp", "Zuletzt");
    SetCommandLineText(CString());
    theMainOp.OpenStartProject();
    EXPECT_EQ(GetActiveProjectDocument(), nullptr) << "an empty recent list opens nothing";
    GetProjectTemplate().GetRecentFiles().Add(recent);
    theMainOp.OpenStartProject();
    EXPECT_EQ(ActiveProjectName(), CString("Zuletzt"));
}

// The program started with a project's path opens it in its delayed start-up.
TEST(DelayedStartup, OpensTheProjectNamedOnTheCommandLine)
{
    QTemporaryDir folder;
    const CString path(folder.filePath("start.vkp"));
    {
        CVELK_Dokument document;
        document.GetProjekt()->SetBezeichnungText("Startprojekt");
        ASSERT_TRUE(document.OnSaveDocument(path));
    }
    // The template is shared by the whole process, so it is detached from any earlier MDI area
    // before the application brings its own frame.
    GetProjectTemplate().SetMdiArea(nullptr);
    RunningApplication velk("\"" + path.q() + "\"");
    ASSERT_TRUE(velk.Started());
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    ASSERT_EQ(velk.Frame()->MdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(ActiveProjectName(), CString("Startprojekt"));
    EXPECT_EQ(GetProjectTemplate().GetRecentFiles().GetAt(0), path);
}

// The project windows open at the last exit come back in the delayed start-up; the most recent project
// is the start project and ends up active, a recorded project that is gone since is left out quietly.
TEST(DelayedStartup, ReopensTheProjectWindowsOfTheLastRunWithTheStartProjectActive)
{
    QTemporaryDir folder;
    // Saves a project without opening a window for it, so the windows recorded later are just
    // those the first run opens.
    const auto saved = [&folder](const QString& fileName, const CString& name) {
        CVELK_Dokument document;
        document.GetProjekt()->SetBezeichnungText(name);
        const CString path(folder.filePath(fileName));
        EXPECT_TRUE(document.OnSaveDocument(path));
        return path;
    };
    const CString first = saved("erstes.vkp", "Erstes");
    const CString second = saved("zweites.vkp", "Zweites");
    GetProjectTemplate().SetMdiArea(nullptr);
    CString stored;
    {
        // The first run has its own scope, because its application must be gone before the second
        // one is created.
        RunningApplication velk;
        ASSERT_TRUE(velk.WaitForDelayedStartup());
        ASSERT_TRUE(GetProjectTemplate().OpenDocumentFile(first));
        ASSERT_TRUE(GetProjectTemplate().OpenDocumentFile(second));
        ASSERT_TRUE(velk.CloseFrame());
        // Read after the frame has closed, since closing records the open windows: one path per
        // line, in the order they were opened.
        stored = GetProfileString(MdiStateSection, MdiStateDocumentsValue);
    }
    EXPECT_EQ(stored.q(), first.q() + "\n" + second.q());
    // Adds a third path for which no file was ever created; it must yield neither a window nor a
    // message box.
    WriteProfileString(MdiStateSection, MdiStateDocumentsValue,
                       stored + "\n" + CString(folder.filePath("weg.vkp")));
    CRecentFileList recent;
    // The last one added comes first, so the list is first, second. The first run opened them the
    // other way round, so the active project below follows the recent list and not the window
    // order.
    recent.Add(second);
    recent.Add(first);
    recent.WriteList();

    // Declared before the application, so it is destroyed after it and also counts boxes shown
    // while the application runs.
    ScriptedMessageBoxes boxes;
    RunningApplication velk;
    ASSERT_TRUE(velk.WaitForDelayedStartup());
    EXPECT_EQ(velk.Frame()->MdiArea()->subWindowList().size(), 2);
    EXPECT_EQ(ActiveProjectName(), CString("Erstes"));
    EXPECT_EQ(GetProjectTemplate().GetRecentFiles().GetAt(0), first);
    // Reopening both windows must leave the order of the recent list as it was.
    EXPECT_EQ(GetProjectTemplate().GetRecentFiles().GetAt(1), second);
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join(" | ").toStdString();
}
