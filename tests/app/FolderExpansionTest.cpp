// Expanding a folder in the project tree looks at its directory again: files added on disk while the
// project is open appear, and the documents are shown in the order of their names.

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tree/CJobList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

void Touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("%PDF-1.4\n");
}

QStringList ChildTexts(QTreeWidgetItem* item)
{
    QStringList texts;
    for (int index = 0; index < item->childCount(); ++index)
        texts << item->child(index)->text(0);
    return texts;
}

QTreeWidgetItem* Expanded(CProjectTree* tree, CTreeEntry* entry)
{
    QTreeWidgetItem* item = tree->FindTreeItem(entry);
    if (item) {
        item->setExpanded(true);
        QApplication::processEvents();
    }
    return item;
}

} // namespace

TEST(FolderExpansionTest, ExpandingAFolderShowsFilesAddedOnDiskInNameOrder)
{
    ProjectWindows windows;
    const QString root = windows.folder.filePath("Archiv");
    const ArchiveProject project = windows.OpenArchiveProject(1);
    CVELK_Dokument* document = project.document;
    CVerzeichnis* directory = project.directory;
    COrdner* folder = project.folder;
    ASSERT_NE(folder, nullptr);
    // Two documents known before, in the order they were taken in.
    for (const char* title : {"b", "A"}) {
        Touch(root + "/Akten/" + title + ".PDF");
        auto* entry = new CDokumentendatei;
        entry->SetDateiname(CString(title) + ".PDF");
        entry->SetBezeichnungText(title);
        folder->AppendDocument(entry);
    }

    CProjectTree* tree = GetActiveProjectTree();
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(Expanded(tree, document->GetProjekt()), nullptr);
    ASSERT_NE(Expanded(tree, directory), nullptr);
    QTreeWidgetItem* folderItem = tree->FindTreeItem(folder);
    ASSERT_NE(folderItem, nullptr);
    ASSERT_TRUE(tree->HasPlaceholderChild(folderItem));

    // Added on disk while the project is open.
    Touch(root + "/Akten/a.tif");
    Touch(root + "/Akten/Ä.pdf");
    ASSERT_EQ(Expanded(tree, folder), folderItem);
    EXPECT_EQ(ChildTexts(folderItem), QStringList({"A", "a", "b", "Ä"}));
    EXPECT_EQ(folder->GetDocuments()->GetSize(), 4);

    // Folded and opened again, nothing is taken in twice.
    folderItem->setExpanded(false);
    QApplication::processEvents();
    ASSERT_EQ(Expanded(tree, folder), folderItem);
    EXPECT_EQ(ChildTexts(folderItem), QStringList({"A", "a", "b", "Ä"}));
    windows.CloseAll();
    GetJobList().RemoveAll();
}
