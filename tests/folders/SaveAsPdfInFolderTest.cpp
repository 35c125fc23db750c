// "Als PDF-Dokument speichern" on a scanned page of a folder: the new PDF entry names its file by the full
// path, and the folder's scan knows the file by that entry, so the project tree, the folder's info file
// and a reopened project hold the PDF once. An info file written with such a double before shows the
// file once after the folder's next scan, with the entry that carries the user's fields.

#include "app/CMainFrame.h"
#include "app/CProjectTree.h"
#include "app/CVELK_Dokument.h"
#include "app/CVELK_DokumentTemplate.h"
#include "documents/CDokumentendatei.h"
#include "folders/COrdner.h"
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

// The folder "Akten" of the project's one directory entry, once the project tree shows the directory.
COrdner* ShownFolderOf(CVELK_Dokument* document)
{
    CObArray* directories = document ? document->GetProjekt()->GetChildList("Verzeichnis") : nullptr;
    if (!directories || directories->GetSize() != 1)
        return nullptr;
    auto* directory = dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
    CProjectTree* tree = GetActiveProjectTree();
    if (!directory || !tree)
        return nullptr;
    for (CTreeEntry* entry :
         {static_cast<CTreeEntry*>(document->GetProjekt()), static_cast<CTreeEntry*>(directory)}) {
        if (QTreeWidgetItem* item = tree->FindTreeItem(entry)) {
            item->setExpanded(true);
            QApplication::processEvents();
        }
    }
    for (CObject* element : *directory->GetChildList("Ordner")) {
        auto* folder = dynamic_cast<COrdner*>(element);
        if (folder && folder->GetPfad() == CString("Akten"))
            return folder;
    }
    return nullptr;
}

// The documents of the folder that name the file, by their full paths.
QList<CDokumentendatei*> DocumentsOf(COrdner* folder, const QString& file)
{
    QList<CDokumentendatei*> found;
    for (CObject* element : *folder->GetDocuments()) {
        auto* document = dynamic_cast<CDokumentendatei*>(element);
        if (document && QDir::cleanPath(document->GetFullPath().q()) == QDir::cleanPath(file))
            found << document;
    }
    return found;
}

// The texts of the folder's rows in the project tree, unfolded as the user unfolds it, after the tree
// refilled the folder's item (which looks at the folder's files).
QStringList RowsOf(CVELK_Dokument* document, COrdner* folder)
{
    CProjectTree* tree = GetActiveProjectTree();
    if (!tree)
        return {};
    for (CTreeEntry* entry : {static_cast<CTreeEntry*>(document->GetProjekt()), folder->GetParent(),
                              static_cast<CTreeEntry*>(folder)}) {
        if (entry == folder)
            RefreshEntryInActiveProjectTree(folder, nullptr);
        if (QTreeWidgetItem* item = tree->FindTreeItem(entry)) {
            item->setExpanded(true);
            QApplication::processEvents();
        }
    }
    QStringList rows;
    QTreeWidgetItem* item = tree->FindTreeItem(folder);
    for (int index = 0; item && index < item->childCount(); ++index)
        rows << item->child(index)->text(0);
    return rows;
}

// How often the archive of the file holds the text (a text is stored as UTF-16).
int StoredCount(const QString& file, const QString& text)
{
    QFile stored(file);
    if (!stored.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray bytes = stored.readAll();
    const QByteArray units(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    return int(bytes.count(units));
}

class SaveAsPdfInFolderTest : public testing::Test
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

TEST_F(SaveAsPdfInFolderTest, TheNewPdfIsOneDocumentInTheTreeTheInfoFileAndAfterAReopen)
{
    const ArchiveProject project = m_Windows.OpenArchiveProject(1);
    ASSERT_NE(project.folder, nullptr);
    const QString akten = m_Windows.folder.filePath("Archiv/Akten");
    QImage page(80, 110, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(akten + "/Rechnung.png"));
    QStringList rows = RowsOf(project.document, project.folder);
    ASSERT_TRUE(rows.contains("Rechnung")) << rows.join(", ").toStdString();
    QList<CDokumentendatei*> scanned = DocumentsOf(project.folder, akten + "/Rechnung.png");
    ASSERT_EQ(scanned.size(), 1);
    CDokumentendatei* image = scanned.first();
    image->SetBezeichnungText("Rechnung Stadtwerke");
    image->SetKeywort("Strom");
    image->SetKommentar("bezahlt");

    // Marked in the tree and "Als PDF-Dokument speichern" from its menu, which the tree hands to it; the
    // folder's item is refilled, which scans the folder.
    CProjectTree* tree = GetActiveProjectTree();
    ASSERT_TRUE(tree->SelectOnly(image));
    QApplication::processEvents();
    ScriptedMessageBoxes boxes;
    tree->OnCmdMsg(12540);
    QApplication::processEvents();
    const QString pdf = akten + "/Rechnung.pdf";
    ASSERT_TRUE(QFileInfo::exists(pdf)) << QDir(akten).entryList().join(", ").toStdString();
    EXPECT_EQ(boxes.Count(), 0) << boxes.Texts().join('\n').toStdString();

    // The folder looks at its files again whenever the tree shows it.
    rows = RowsOf(project.document, project.folder);
    EXPECT_EQ(DocumentsOf(project.folder, pdf).size(), 1);
    EXPECT_EQ(rows, (QStringList{"Rechnung Stadtwerke", "Rechnung Stadtwerke"}))
        << rows.join(", ").toStdString();

    const CString file = m_Windows.PathOf("Archiv.vkp");
    ASSERT_TRUE(project.document->OnSaveDocument(file));
    EXPECT_EQ(StoredCount(akten + "/Ordner.inf", "Rechnung.pdf"), 1);
    m_Windows.CloseAll();
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(file);
    ASSERT_NE(reopened, nullptr);
    COrdner* folder = ShownFolderOf(reopened);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(DocumentsOf(folder, pdf).size(), 1);
    rows = RowsOf(reopened, folder);
    EXPECT_EQ(rows, (QStringList{"Rechnung Stadtwerke", "Rechnung Stadtwerke"}))
        << rows.join(", ").toStdString();
    EXPECT_EQ(DocumentsOf(folder, pdf).size(), 1);
}

TEST_F(SaveAsPdfInFolderTest, AnInfoFileWithTheDoubleShowsThePdfOnceWithTheUsersFields)
{
    // Written before the fix: the folder "Akten" of the directory "/VELK-FIXTURE/Archiv" holds the page
    // Rechnung.png and Rechnung.pdf twice, once by its full path with the user's fields (as "Als
    // PDF-Dokument speichern" made it), once by its plain name as the folder's scan added it.
    QFile fixture(TestEnvironment::DataFolder() + "/ordner-pdf-document-twice.inf");
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    const QString root = m_Windows.folder.path();
    const QString akten = root + "/Archiv/Akten";
    ASSERT_TRUE(QDir().mkpath(akten));
    WriteFileBytes(CString(akten + "/Ordner.inf"),
                   ReplaceArchivedPrefix(fixture.readAll(), "/VELK-FIXTURE", root));
    ASSERT_EQ(StoredCount(akten + "/Ordner.inf", "Rechnung.pdf"), 2) << "the fixture holds the double";
    const QString pdf = akten + "/Rechnung.pdf";
    WriteFileBytes(CString(pdf), "%PDF-1.4\n%%EOF\n");
    QImage page(80, 110, QImage::Format_RGB32);
    page.fill(Qt::white);
    ASSERT_TRUE(page.save(akten + "/Rechnung.png"));

    const ArchiveProject project = m_Windows.OpenArchiveProject(1);
    ASSERT_NE(project.folder, nullptr);

    const QStringList rows = RowsOf(project.document, project.folder);
    EXPECT_EQ(rows, (QStringList{"Rechnung Stadtwerke", "Rechnung Stadtwerke"}))
        << rows.join(", ").toStdString();
    const QList<CDokumentendatei*> kept = DocumentsOf(project.folder, pdf);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first()->GetKeywort(), CString("Strom"));
    EXPECT_EQ(kept.first()->GetKommentar(), CString("bezahlt"));

    const CString file = m_Windows.PathOf("Archiv.vkp");
    ASSERT_TRUE(project.document->OnSaveDocument(file));
    EXPECT_EQ(StoredCount(akten + "/Ordner.inf", "Rechnung.pdf"), 1);
    m_Windows.CloseAll();
    CVELK_Dokument* reopened = GetProjectTemplate().OpenDocumentFile(file);
    ASSERT_NE(reopened, nullptr);
    COrdner* folder = ShownFolderOf(reopened);
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(DocumentsOf(folder, pdf).size(), 1);
}
