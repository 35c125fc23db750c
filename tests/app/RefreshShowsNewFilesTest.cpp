// "Aktualisieren" of the main frame with a folder or a directory entry shown in the project tree: a
// file copied into its directory from outside while the project is open appears among its children,
// without folding and unfolding the entry.

#include "app/CMainFrame.h"
#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/ShownMainFrame.h"
#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

QStringList ChildTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int index = 0; item && index < item->childCount(); ++index)
        texts << item->child(index)->text(0);
    return texts;
}

void Expand(CProjectTree* tree, CTreeEntry* entry)
{
    if (QTreeWidgetItem* item = tree->FindTreeItem(entry)) {
        item->setExpanded(true);
        QApplication::processEvents();
    }
}

} // namespace

TEST(RefreshShowsNewFilesTest, AFileCopiedInFromOutsideAppearsOnAktualisieren)
{
    GetJobList().RemoveAll();
    std::unique_ptr<CMainFrame> frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    ProjectWindows windows;
    const ArchiveProject project = windows.OpenArchiveProject(1);
    ASSERT_NE(project.folder, nullptr);
    CProjectTree* tree = GetActiveProjectTree();
    ASSERT_NE(tree, nullptr);
    Expand(tree, project.document->GetProjekt());
    Expand(tree, project.directory);
    Expand(tree, project.folder);

    // The folder "Akten" and the directory entry above it, each shown in the tree with its children.
    const struct
    {
        CTreeEntry* entry;
        QString directory;
        QString title;
    } cases[] = {
        {project.folder, windows.folder.filePath("Archiv/Akten"), "Urlaubsfoto"},
        {project.directory, windows.folder.filePath("Archiv"), "Quittung"},
    };
    for (const auto& shown : cases) {
        SCOPED_TRACE(shown.title.toStdString());
        ASSERT_TRUE(tree->SelectOnly(shown.entry));
        QApplication::processEvents();
        ASSERT_EQ(GetCurrentTreeEntry(), shown.entry);
        QTreeWidgetItem* item = tree->FindTreeItem(shown.entry);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(ChildTexts(item).contains(shown.title));

        // Copied in by another program.
        QImage photo(40, 30, QImage::Format_RGB32);
        photo.fill(Qt::darkGreen);
        ASSERT_TRUE(photo.save(shown.directory + "/" + shown.title + ".jpg", "JPG"));
        ASSERT_TRUE(frame->RunCommand(6038));
        QApplication::processEvents();

        item = tree->FindTreeItem(shown.entry);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(ChildTexts(item).contains(shown.title)) << ChildTexts(item).join(", ").toStdString();
        EXPECT_EQ(ChildTexts(item).count(shown.title), 1);
        // A second refresh takes nothing in twice.
        ASSERT_TRUE(frame->RunCommand(6038));
        QApplication::processEvents();
        item = tree->FindTreeItem(shown.entry);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(ChildTexts(item).count(shown.title), 1);
    }
    SetCurrentTreeEntry(nullptr);
    windows.CloseAll();
    frame.reset();
    GetJobList().RemoveAll();
}
