// The main road through a project file: a project with two directory entries holding documents with
// follow-on pages and resubmissions is saved, opened again and saved again to the same bytes, and the
// project tree shows the documents with their captions and icons.

#include "app/CVELK_Dokument.h"
#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "projects/CProjekt.h"
#include "projects/CVerzeichnis.h"
#include "tests/documents/DocumentTestSupport.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// An unreadable file gives the same empty result as an empty one, so callers must check for
// content before comparing two results.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The new document has no owner yet; callers have to append it to a directory or to another
// document. Its file name carries no folder.
CDokumentendatei* NewDocument(const CString& title, const CString& fileName)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(title);
    document->SetDateiname(fileName);
    return document;
}

// The project takes ownership, and the returned pointer is for further setup while the project
// lives. The list name is the one used again after reopening to fetch the directories.
CVerzeichnis* AddDirectory(CProjekt& project, const CString& name, const QString& folder)
{
    auto* directory = new CVerzeichnis;
    directory->SetBezeichnungText(name);
    directory->Set_Verzeichnis(CString(folder));
    project.AdoptChild(std::unique_ptr<CTreeEntry>(directory), project.GetChildList("Verzeichnis"));
    return directory;
}

// Looks at direct children and compares the whole caption of the first column, so a trailing blank
// as in "Rechnung (2) " matters. Without a match the result is null.
QTreeWidgetItem* ChildWithText(QTreeWidgetItem* parent, const QString& text)
{
    for (int index = 0; index < parent->childCount(); ++index) {
        if (parent->child(index)->text(0) == text)
            return parent->child(index);
    }
    return nullptr;
}

} // namespace

// Three views of one project are compared: the saved bytes, the objects read back, and the tree
// built from them. A loss while reading shows in the second save, a loss in display shows in the
// captions and icons.
TEST(MainRoadTest, ProjectWithDocumentsPagesAndResubmissionsOpensShowsAndSavesToTheSameBytes)
{
    // The icon numbers compared at the end belong to this list, so it is set up before any tree is
    // filled.
    EnsureApplicationImageList();
    QTemporaryDir root(TestEnvironment::TemporaryRoot() + "/road-XXXXXX");
    ASSERT_TRUE(root.isValid());
    const QString inbox = root.path() + "/Eingang";
    const QString archive = root.path() + "/Archiv";
    ASSERT_TRUE(QDir().mkpath(inbox));
    ASSERT_TRUE(QDir().mkpath(archive));
    WriteTiff(inbox + "/R0001.tif", 2);
    WriteTiff(inbox + "/R0002.tif", 1);
    WriteEmptyFile(inbox + "/Brief.pdf");
    WriteTiff(archive + "/Vertrag.tif", 1);
    WriteEmptyFile(archive + "/Vertrag_2.pdf");

    {
        // The block ends the life of the first project before the file is opened again, so
        // everything checked later comes from the file and not from objects still in memory.
        CVELK_Dokument project;
        ASSERT_TRUE(project.OnNewDocument());
        CProjekt* projekt = project.GetProjekt();
        projekt->SetBezeichnungText("Haushalt");
        CVerzeichnis* first = AddDirectory(*projekt, "Eingang", inbox);
        CVerzeichnis* second = AddDirectory(*projekt, "Archiv", archive);

        CDokumentendatei* invoice = NewDocument("Rechnung", "R0001.tif");
        first->AppendChild(invoice);
        // The follow-on page is a document of its own, held by the invoice instead of the
        // directory. It therefore appears below the invoice and not beside it.
        invoice->AppendFollowOnPage(NewDocument("Rechnung, Seite 2", "R0002.tif"));
        // The program's own resubmission: the application brings its class.
        auto* reminder = new CWiedervorlage;
        reminder->SetBezeichnungText("Zahlung prüfen");
        invoice->AdoptChild(std::unique_ptr<CTreeEntry>(reminder), invoice->GetWiedervorlagen());
        CDokumentendatei* letter = NewDocument("Brief", "Brief.pdf");
        // The flag says that a date is given and the next call sets it; together they lead to the
        // caption "Brief 01.03.2024".
        letter->SetDatumsangabe(1);
        letter->SetDatum(COleDateTime(2024, 3, 1, 0, 0, 0));
        first->AppendChild(letter);
        CDokumentendatei* contract = NewDocument("Vertrag", "Vertrag.tif");
        // No single check reads this value back; the comparison of the two saved files covers it.
        // The contract's icon is expected to be the same as that of the invoice, which lacks the
        // mark.
        contract->Setuberpruft(1);
        second->AppendChild(contract);
        contract->AppendFollowOnPage(NewDocument("Anlage", "Vertrag_2.pdf"));

        ASSERT_TRUE(project.OnSaveDocument(CString(root.path() + "/Haushalt.vkp")));
    }
    const QByteArray saved = FileBytes(root.path() + "/Haushalt.vkp");
    // Guards the comparison below: two files that could not be read would both be empty and count
    // as equal.
    ASSERT_FALSE(saved.isEmpty());

    CVELK_Dokument reopened;
    ASSERT_TRUE(reopened.OnOpenDocument(CString(root.path() + "/Haushalt.vkp")));
    // The second save goes to a new name so that the first file stays for comparison. Equal bytes
    // also mean that a saved project may hold nothing that differs from save to save, such as its
    // own file name.
    ASSERT_TRUE(reopened.OnSaveDocument(CString(root.path() + "/Wieder.vkp")));
    EXPECT_EQ(FileBytes(root.path() + "/Wieder.vkp"), saved);

    CObArray* directories = reopened.GetProjekt()->GetChildList("Verzeichnis");
    ASSERT_EQ(directories->GetSize(), 2);
    // The first position must be "Eingang", so the order of the directories has to survive saving
    // and reading.
    auto* first = dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
    ASSERT_NE(first, nullptr);
    auto* invoice = dynamic_cast<CDokumentendatei*>(first->GetChildList("Dokumentendatei")->GetAt(0));
    ASSERT_NE(invoice, nullptr);
    // Just "R0001.tif" was set on the document; the full path comes about through the folder of
    // the directory above it.
    EXPECT_EQ(invoice->GetFullPath(), CString(inbox + "/R0001.tif"));
    ASSERT_EQ(invoice->GetWiedervorlagen()->GetSize(), 1);
    auto* reminder = dynamic_cast<CWiedervorlage*>(invoice->GetWiedervorlagen()->GetAt(0));
    ASSERT_NE(reminder, nullptr);
    EXPECT_EQ(reminder->GetBezeichnungText(), "Zahlung prüfen");
    ASSERT_EQ(invoice->GetFollowOnPages()->GetSize(), 1);

    CTreeCtrlEx tree;
    reopened.InsertIntoTree(&tree);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* project = tree.topLevelItem(0);
    EXPECT_EQ(project->text(0), "Haushalt");
    ASSERT_EQ(project->childCount(), 2);
    // Fills both directories directly from their entries. The old children are deleted first,
    // otherwise they would stand beside the newly inserted ones.
    for (int index = 0; index < 2; ++index) {
        QTreeWidgetItem* item = project->child(index);
        tree.DeleteAllChildren(item);
        tree.GetTreeEntry(item)->InsertChildrenIntoTree(&tree, item, 0);
    }
    QTreeWidgetItem* inboxItem = ChildWithText(project, "Eingang");
    QTreeWidgetItem* archiveItem = ChildWithText(project, "Archiv");
    ASSERT_NE(inboxItem, nullptr);
    ASSERT_NE(archiveItem, nullptr);

    // The number counts the document together with its follow-on pages: one invoice and one page
    // give 2. The contract, also with one page, shows the same.
    QTreeWidgetItem* invoiceItem = ChildWithText(inboxItem, "Rechnung (2) ");
    ASSERT_NE(invoiceItem, nullptr);
    EXPECT_EQ(invoiceItem->data(0, kTreeItemImageRole).toInt(), g_nImage12516);
    // One child stands here although the invoice has a resubmission and a page below it. Both
    // appear after its children have been inserted explicitly.
    EXPECT_EQ(invoiceItem->childCount(), 1);
    QTreeWidgetItem* letterItem = ChildWithText(inboxItem, "Brief 01.03.2024");
    ASSERT_NE(letterItem, nullptr);
    EXPECT_EQ(letterItem->data(0, kTreeItemImageRole).toInt(), g_nImage12519);

    // Removes that single child, so the count of 2 comes from the inserted entries alone.
    // Resubmissions stand before follow-on pages.
    tree.DeleteAllChildren(invoiceItem);
    invoice->InsertChildrenIntoTree(&tree, invoiceItem, 0);
    ASSERT_EQ(invoiceItem->childCount(), 2);
    EXPECT_EQ(invoiceItem->child(0)->text(0), "Zahlung prüfen");
    EXPECT_EQ(invoiceItem->child(1)->text(0), "Rechnung, Seite 2");
    // A follow-on page has its own icon, different from that of the document it belongs to.
    EXPECT_EQ(invoiceItem->child(1)->data(0, kTreeItemImageRole).toInt(), g_nImage12517);

    QTreeWidgetItem* contractItem = ChildWithText(archiveItem, "Vertrag (2) ");
    ASSERT_NE(contractItem, nullptr);
    EXPECT_EQ(contractItem->data(0, kTreeItemImageRole).toInt(), g_nImage12516);
}
