// "Als PDF-Dokument speichern" on a scanned page of a directory entry: the new PDF entry names its file by
// the full path, and the directory's scan knows the file by that entry, so the project tree, the saved
// project and a reopened one hold the PDF once. A project saved with such a double before shows the file
// once after its next scan, with the entry that carries the user's fields.

#include "app/CMainFrame.h"
#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/app/ProjectWindows.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CJobList.h"
#include "tree/CurrentTreeEntry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

namespace {

CVerzeichnis* DirectoryOf(CVELK_Dokument* document)
{
    CObArray* directories = document ? document->GetProjekt()->GetChildList("Verzeichnis") : nullptr;
    if (!directories || directories->GetSize() != 1)
        return nullptr;
    return dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
}

// The documents of the directory entry that name the file, by their full paths.
QList<CDokumentendatei*> DocumentsOf(CVerzeichnis* directory, const QString& file)
{
    QList<CDokumentendatei*> found;
    for (CObject* element : *directory->GetChildList("Dokumentendatei")) {
        auto* document = dynamic_cast<CDokumentendatei*>(element);
        if (document && QDir::cleanPath(document->GetFullPath().q()) == QDir::cleanPath(file))
            found << document;
    }
    return found;
}

// The texts of the directory's rows in the project tree, unfolded as the user unfolds it.
QStringList RowsOf(CVELK_Dokument* document, CVerzeichnis* directory)
{
    CProjectTree* tree = GetActiveProjectTree();
    if (!tree)
        return {};
    for (CTreeEntry* entry :
         {static_cast<CTreeEntry*>(document->GetProjekt()), static_cast<CTreeEntry*>(directory)}) {
        if (QTreeWidgetItem* item = tree->FindTreeItem(entry)) {
            item->setExpanded(true);
            QApplication::processEvents();
        }
    }
    QStringList rows;
    QTreeWidgetItem* item = tree->FindTreeItem(directory);
    for (int index = 0; item && index < item->childCount(); ++index)
        rows << item->child(index)->text(0);
    return rows;
}

class SaveAsPdfInDirectoryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        GetJobList().RemoveAll();
        m_Frame = MakeShownMainFrame();
        ASSERT_NE(m_Frame, nullptr);
    }
    void TearDown() override
    {
        SetCurrentTreeEntry(nullptr);
        m_Windows.CloseAll();
        m_Frame.reset();
        GetJobList().RemoveAll();
    }

    std::unique_ptr<CMainFrame> m_Frame;
    ProjectWindows m_Windows;
};

} // namespace

TEST_F(SaveAsPdfInDirectoryTest, TheNewPdfIsOneDocumentInTheTreeTheFileAndAfterAReopen)
{
    const ArchiveProject project = m_Windows.OpenArchiveProject(1);
    ASSERT_NE(project.directory, nullptr);
    const QString archive = m_Windows.folder.filePath("Archiv");
    QImage page(80, 110, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(archive + "/Rechnung.png"));
    QStringList rows = RowsOf(project.document, project.directory);
    ASSERT_TRUE(rows.contains("Rechnung")) << rows.join(", ").toStdString();
    QList<CDokumentendatei*> scanned = DocumentsOf(project.directory, archive + "/Rechnung.png");
    ASSERT_EQ(scanned.size(), 1);
    CDokumentendatei* image = scanned.first();
    image->SetBezeichnungText("Rechnung Stadtwerke");
    image->SetKeywort("Strom");

    // Marked in the tree and "Als PDF-Dokument speichern" from its menu, which the tree hands to it.
    CProjectTree* tree = GetActiveProjectTree();
    ASSERT_TRUE(tree->SelectOnly(image));
    QApplication::processEvents();
    ScriptedMessageBoxes boxes;
    tree->OnCmdMsg(12540);
    QApplication::processEvents();
    const QString pdf = archive + "/Rechnung.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << QDir(archive).entryList().join(", ").toStdString();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();

    // The directory looks at its files again, as it does whenever the tree shows it.
    RowsOf(project.document, project.directory);
    project.directory->Rescan();
    ASSERT_EQ(DocumentsOf(project.directory, pdf).size(), 1);
    rows = RowsOf(project.document, project.directory);
    EXPECT_EQ(rows.filter("Rechnung Stadtwerke").size(), 2) << rows.join(", ").toStdString();

    const CString file = m_Windows.PathOf("Archiv.vkp");
    ASSERT_TRUE(project.document->OnSaveDocument(file));
    m_Windows.CloseAll();
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(file);
    ASSERT_NE(reopened, nullptr);
    CVerzeichnis* directory = DirectoryOf(reopened);
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(DocumentsOf(directory, pdf).size(), 1);
    EXPECT_EQ(RowsOf(reopened, directory).filter("Rechnung Stadtwerke").size(), 2);
    EXPECT_EQ(DocumentsOf(directory, pdf).size(), 1);
}

TEST_F(SaveAsPdfInDirectoryTest, AProjectSavedWithTheDoubleShowsThePdfOnceWithTheUsersFields)
{
    // Saved before the fix: the directory "/VELK-FIXTURE/Archiv" holds Rechnung.pdf twice, once by its
    // full path with the user's fields (as "Als PDF-Dokument speichern" made it), once by its plain name
    // as the scan added it.
    QFile fixture(TestEnvironment::DataFolder() + "/projekt-pdf-document-twice.vkp");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString root = m_Windows.folder.path();
    const CString file = m_Windows.PathOf("Doppelt.vkp");
    WriteFileBytes(file, ReplaceArchivedPrefix(fixture.readAll(), "/VELK-FIXTURE", root));
    ASSERT_TRUE(QDir().mkpath(root + "/Archiv"));
    const QString pdf = root + "/Archiv/Rechnung.pdf";
    WriteFileBytes(CString(pdf), "%PDF-1.4\n%%EOF\n");

    CVELK_Dokument* document = GetProjectTemplate().OpenDocumentFile(file);
    ASSERT_NE(document, nullptr);
    CVerzeichnis* directory = DirectoryOf(document);
    ASSERT_NE(directory, nullptr);
    ASSERT_EQ(DocumentsOf(directory, pdf).size(), 2) << "the fixture holds the double";

    const QStringList rows = RowsOf(document, directory);
    EXPECT_EQ(rows, QStringList{"Rechnung Stadtwerke"});
    const QList<CDokumentendatei*> kept = DocumentsOf(directory, pdf);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->GetKeywort(), CString("Strom"));
    EXPECT_EQ(kept.first()->GetKommentar(), CString("bezahlt"));

    ASSERT_TRUE(document->OnSaveDocument(file));
    m_Windows.CloseAll();
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(file);
    ASSERT_NE(reopened, nullptr);
    CVerzeichnis* again = DirectoryOf(reopened);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(DocumentsOf(again, pdf).size(), 1);
}
