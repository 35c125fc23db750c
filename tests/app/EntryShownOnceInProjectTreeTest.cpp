// Every entry of a project has one row in its project tree, also when the rows of a directory are
// filled while its scan finds new files.

#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "app/ProjectFileCommands.h"
#include "documents/CDokumentendatei.h"
#include "folders/FolderHost.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/FramedFolderHost.h"
#include "tests/app/ProjectWindows.h"
#include "tree/CJobList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The rows of every entry of the tree, by the entry's display name; placeholder rows are left out.
QMap<QString, int> RowsPerEntry(CProjectTree* tree)
{
    QMap<QString, int> rows;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if (CTreeEntry* entry = tree->GetEntryOfItem(*it))
            rows[entry->GetBezeichnung().q()] += 1;
    }
    return rows;
}

void ExpandAll(CProjectTree* tree)
{
    for (int pass = 0; pass < 5; ++pass) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            (*it)->setExpanded(true);
        QApplication::processEvents();
    }
}

CVerzeichnis* OnlyDirectory(CVELK_Dokument* document)
{
    CObArray* list = document->GetProjekt()->GetChildList("Verzeichnis");
    return list->GetSize() == 1 ? dynamic_cast<CVerzeichnis*>(list->GetAt(0)) : nullptr;
}

class EntryShownOnce : public ::testing::Test
{
protected:
    QString Archive() const { return windows.folder.path() + "/Archiv"; }

    // A new project whose directory entry is bound to the archive, saved and closed; its path. As a
    // directory added to a project, its files are looked at when its items are filled.
    CString SavedProjectOnTheArchive()
    {
        OnFileNew();
        CVELK_Dokument* document = GetActiveProjectDocument();
        CVerzeichnis* directory = document ? OnlyDirectory(document) : nullptr;
        if (!directory)
            return CString();
        directory->Set_Verzeichnis(CString(Archive()));
        directory->Rescan();
        directory->Setsofort_auf_Dokumente_untersuchen(0);
        ExpandAll(GetActiveProjectTree());
        const CString path = windows.PathOf("archiv.vkp");
        if (!document->OnSaveDocument(path) || !GetProjectTemplate().CloseDocument(document, false))
            return CString();
        return path;
    }

    ProjectWindows windows;
    FramedFolderHost m_FolderHost;
};

} // namespace

TEST_F(EntryShownOnce, FilesFoundWhenTheDirectoryIsChosen)
{
    Touch(Archive() + "/Brief.pdf");
    Touch(Archive() + "/Akten/Vertrag.pdf");
    OnFileNew();
    CVELK_Dokument* document = GetActiveProjectDocument();
    ASSERT_NE(document, nullptr);
    CProjectTree* tree = GetActiveProjectTree();
    ASSERT_NE(tree, nullptr);
    CVerzeichnis* directory = OnlyDirectory(document);
    ASSERT_NE(directory, nullptr);
    ExpandAll(tree);
    tree->setCurrentItem(tree->FindTreeItem(directory));
    QApplication::processEvents();

    // What the directory form does when a directory was chosen.
    directory->Set_Verzeichnis(CString(Archive()));
    InsertChildrenUnderSelectedItem(directory);
    ExpandAll(tree);
    const QMap<QString, int> rows = RowsPerEntry(tree);
    EXPECT_EQ(rows.value("Brief"), 1) << rows.keys().join(',').toStdString();
    EXPECT_EQ(rows.value("Akten"), 1);
    EXPECT_EQ(rows.value("Vertrag"), 1);
}

TEST_F(EntryShownOnce, FilesFoundNewOnReopen)
{
    Touch(Archive() + "/Brief.pdf");
    Touch(Archive() + "/Akten/Vertrag.pdf");
    const CString path = SavedProjectOnTheArchive();
    ASSERT_FALSE(path.IsEmpty());

    Touch(Archive() + "/Neu.pdf");
    Touch(Archive() + "/Akten/Nachtrag.pdf");
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    CProjectTree* tree = GetActiveProjectTree();
    ASSERT_NE(tree, nullptr);
    ExpandAll(tree);
    // Selecting the directory and its folder shows their forms.
    for (CTreeEntry* entry : {static_cast<CTreeEntry*>(OnlyDirectory(reopened)),
                              static_cast<CTreeEntry*>(OnlyDirectory(reopened)->GetChildList("Ordner")->GetAt(0))}) {
        tree->setCurrentItem(tree->FindTreeItem(entry));
        QApplication::processEvents();
    }
    GetJobList().RunStep();
    ExpandAll(tree);
    const QMap<QString, int> rows = RowsPerEntry(tree);
    for (const char* name : {"Brief", "Neu", "Akten", "Vertrag", "Nachtrag"})
        EXPECT_EQ(rows.value(name), 1) << name << " in " << rows.keys().join(',').toStdString();
}

TEST_F(EntryShownOnce, ExpandingLeavesTheProjectUnchanged)
{
    Touch(Archive() + "/Brief.pdf");
    Touch(Archive() + "/Akten/Vertrag.pdf");
    Touch(Archive() + "/Akten/Alt/Beleg.pdf");
    const CString path = SavedProjectOnTheArchive();
    ASSERT_FALSE(path.IsEmpty());

    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_FALSE(reopened->IsModified());
    ExpandAll(GetActiveProjectTree());
    EXPECT_EQ(RowsPerEntry(GetActiveProjectTree()).value("Beleg"), 1);
    EXPECT_FALSE(reopened->IsModified());
}
