#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectFileCommands.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/RunningApplication.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A saved project "Startprojekt" with the empty directory "Archiv", named on the program's command
// line and opened by its delayed start-up: the root's form beside the tree is the one the project
// window was made with, and no entry was selected yet.
class ProjectOpenedAtStart : public testing::Test
{
protected:
    void SetUp() override
    {
        const QString archive = windows.folder.filePath("Archiv");
        ASSERT_TRUE(QDir().mkpath(archive));
        {
            CVELK_Dokument made;
            made.GetProjekt()->SetBezeichnungText("Startprojekt");
            auto* directory = new CVerzeichnis;
            directory->Set_Verzeichnis(CString(archive));
            directory->SetBezeichnungText("Archiv");
            directory->AttachDocument(&made);
            made.GetProjekt()->AppendDirectory(directory, 0);
            ASSERT_TRUE(made.OnSaveDocument(path));
        }
        // The program's own frame holds the project windows.
        GetProjectTemplate().SetMdiArea(nullptr);
        velk = std::make_unique<RunningApplication>("\"" + path.q() + "\"");
        ASSERT_TRUE(velk->Started());
        ASSERT_TRUE(velk->WaitForDelayedStartup());
        document = GetActiveProjectDocument();
        tree = GetActiveProjectTree();
        ASSERT_NE(document, nullptr);
        ASSERT_NE(tree, nullptr);
        project = document->GetProjekt();
        CObArray* directories = project->GetChildList("Verzeichnis");
        ASSERT_TRUE(directories && directories->GetSize() == 1);
        directory = dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
        ASSERT_NE(directory, nullptr);
        QApplication::processEvents();
        ASSERT_EQ(project->GetBezeichnungText(), CString("Startprojekt"));
        ASSERT_FALSE(document->IsModified());
    }

    std::string RootItemText() const
    {
        QTreeWidgetItem* item = tree->FindTreeItem(project);
        return item ? item->text(0).toStdString() : "<kein Eintrag>";
    }

    ProjectWindows windows;
    const CString path = windows.PathOf("start.vkp");
    std::unique_ptr<RunningApplication> velk;
    CVELK_Dokument* document = nullptr;
    CProjectTree* tree = nullptr;
    CProjekt* project = nullptr;
    CVerzeichnis* directory = nullptr;
};

} // namespace

// The first click on another entry leaves the root's form: the project keeps its name and stays
// unchanged.
TEST_F(ProjectOpenedAtStart, ClickingAnotherEntryKeepsTheProjectsNameAndLeavesItUnchanged)
{
    QTreeWidgetItem* item = tree->FindTreeItem(directory);
    ASSERT_NE(item, nullptr);
    tree->scrollToItem(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(item).center());
    QApplication::processEvents();

    EXPECT_EQ(project->GetBezeichnungText(), CString("Startprojekt"));
    EXPECT_EQ(RootItemText(), "Startprojekt");
    EXPECT_FALSE(document->IsModified());
}

// Saving takes the open form's values into its entry first: the root's form holds the project's name.
TEST_F(ProjectOpenedAtStart, SavingAtOnceWritesTheProjectsName)
{
    OnFileSave();
    EXPECT_EQ(project->GetBezeichnungText(), CString("Startprojekt"));
    CVELK_Dokument reread;
    ASSERT_TRUE(reread.OnOpenDocument(path));
    EXPECT_EQ(reread.GetProjekt()->GetBezeichnungText(), CString("Startprojekt"));
}
