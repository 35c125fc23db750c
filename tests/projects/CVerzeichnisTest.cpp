// The directory entry: its record in the project file, its defaults, its children and how documents
// below it find their files. The fixtures verzeichnis-schemaN.bin were built byte by byte from the
// stored layouts: a directory with a data note, an empty binder list, in schema 1 an empty folder list,
// and one document (schema 13) with a follow-on page.

#include "projects/CVerzeichnis.h"
#include "documents/CDokumentendatei.h"
#include "files/CDirectory.h"
#include "options/COptions.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CTreeDocument.h"
#include "tree/CUpdateVisitior.h"
#include "ui/CApplicationImageList.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Reads one stored object, class tag included, and hands it to the caller as owner. A null object
// stays null through the cast, so callers check the result before use. A CArchiveException passes
// through to the caller, which the test for unknown schemas relies on.
std::unique_ptr<CVerzeichnis> ReadDirectory(const QByteArray& bytes, const CString& fileName = CString())
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    archive.SetFileName(fileName);
    std::unique_ptr<CObject> object(archive.ReadObject(RUNTIME_CLASS(CVerzeichnis)));
    archive.Close();
    return std::unique_ptr<CVerzeichnis>(static_cast<CVerzeichnis*>(object.release()));
}

QByteArray WriteDirectory(CVerzeichnis& directory, const CString& fileName = CString())
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    archive.SetFileName(fileName);
    // The cast to a CObject pointer picks the operator that stores a whole object with its class
    // tag, the form that ReadDirectory expects. Without the tag the bytes could not match the
    // fixtures.
    archive << static_cast<const CObject*>(&directory);
    // An archive may still hold buffered data, so it is closed before the bytes are taken from the
    // file.
    archive.Close();
    return file.GetData();
}

// The document is handed to the directory, and the returned pointer is just for looking at it; no
// test deletes it. EXPECT is used because the fatal ASSERT macros need a function that returns
// void.
CDokumentendatei* AddDocument(CVerzeichnis& directory, const CString& title, const CString& fileName)
{
    auto* document = new CDokumentendatei;
    document->SetBezeichnungText(title);
    document->SetDateiname(fileName);
    EXPECT_TRUE(directory.AppendChild(document));
    return document;
}

// Each call appends another document titled "Brief", so the directory is changed by asking. The
// path has to come through the parent, as the document itself knows just a file name.
CString PathOf(CVerzeichnis& directory, const CString& fileName)
{
    CDokumentendatei* document = AddDocument(directory, "Brief", fileName);
    return document->GetFullPath();
}

} // namespace

TEST(CVerzeichnisTest, EverySchemaReadsItsFieldsAndIsWrittenBackToTheSameBytesWithNoUpdate)
{
    // With true an entry keeps the schema it was read with as its store version, which the byte
    // comparison at the end of the loop needs. With false, as in the next test, schema 1 becomes
    // 6.
    KeepSchemaScope keep(true);
    for (int schema = 1; schema <= 6; ++schema) {
        SCOPED_TRACE(schema);
        const QByteArray fixture = FixtureBytes(QString("verzeichnis-schema%1.bin").arg(schema));
        ASSERT_FALSE(fixture.isEmpty());
        std::unique_ptr<CVerzeichnis> directory = ReadDirectory(fixture);
        ASSERT_NE(directory, nullptr);
        EXPECT_EQ(directory->GetStoreVersion(), schema);
        EXPECT_EQ(directory->GetBezeichnungText(), "Archiv");
        EXPECT_EQ(directory->Get_Verzeichnis(), "/srv/archiv");
        EXPECT_EQ(directory->GetMemo(), "Memo Ä");
        EXPECT_EQ(directory->GetDateibezeichnung(), "RE");
        EXPECT_EQ(directory->GetAnzahl_Stellen(), 5);
        EXPECT_EQ(directory->Getnachste_ID(), 12);
        EXPECT_EQ(directory->GetSchnelltaste_Strg_(), 3);
        // The three flags joined the layout one schema at a time. Schema 2 reads 0, 0, 0, schema 4
        // reads 1, 1, 0, and from schema 5 on all three are 1, as the fixtures store 1 wherever
        // the field exists.
        EXPECT_EQ(directory->Getsofort_auf_Dokumente_untersuchen(), schema >= 3 ? 1 : 0);
        EXPECT_EQ(directory->GetOrdner_alphabetisch_sortieren(), schema >= 4 ? 1 : 0);
        EXPECT_EQ(directory->GetDateiname_manuell_vergeben(), schema >= 5 ? 1 : 0);
        ASSERT_NE(directory->GetDataNote(), nullptr);
        EXPECT_EQ(directory->GetDataNote()->GetNumber(), 7);
        EXPECT_EQ(directory->GetCheckChildrenGeschickt(), 0);

        CObArray* documents = directory->GetChildList("Dokumentendatei");
        ASSERT_EQ(documents->GetSize(), 1);
        auto* document = dynamic_cast<CDokumentendatei*>(documents->GetAt(0));
        ASSERT_NE(document, nullptr);
        // A loaded child must know both its parent and the list that holds it; the two are
        // separate links, so both are checked.
        EXPECT_EQ(document->GetParent(), directory.get());
        EXPECT_EQ(document->GetParentObArray(), documents);
        EXPECT_EQ(document->GetFollowOnPages()->GetSize(), 1);
        EXPECT_FALSE(directory->HasBinders());

        // Comparing all bytes also covers what the getters above cannot show, such as field order,
        // field width and the empty lists.
        EXPECT_EQ(WriteDirectory(*directory), fixture);
    }
}

TEST(CVerzeichnisTest, SchemaOneIsWrittenAsSchemaSixWithoutTheFolderList)
{
    KeepSchemaScope keep(false);
    std::unique_ptr<CVerzeichnis> directory = ReadDirectory(FixtureBytes("verzeichnis-schema1.bin"));
    ASSERT_NE(directory, nullptr);
    EXPECT_EQ(directory->GetStoreVersion(), 6);
    // The flags that schema 1 lacks keep their defaults and are written as such.
    std::unique_ptr<CVerzeichnis> again = ReadDirectory(WriteDirectory(*directory));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetBezeichnungText(), "Archiv");
    EXPECT_EQ(again->Getsofort_auf_Dokumente_untersuchen(), 0);
    EXPECT_EQ(again->GetChildList("Dokumentendatei")->GetSize(), 1);
    EXPECT_EQ(WriteDirectory(*again), WriteDirectory(*directory));
    // Just the sizes are compared, since the contents differ: the schema 6 fixture stores its
    // flags as 1, while an entry from schema 1 writes them as 0. Equal sizes show that the folder
    // list is gone and the flags were added.
    EXPECT_EQ(WriteDirectory(*directory).size(), FixtureBytes("verzeichnis-schema6.bin").size());
}

TEST(CVerzeichnisTest, UnknownSchemaEndsTheLoadAndAStoreVersionWithoutLayoutWritesSchemaSix)
{
    // The values lie directly beside the valid range of 1 to 6.
    for (int schema : {0, 7}) {
        SCOPED_TRACE(schema);
        QByteArray bytes = FixtureBytes("verzeichnis-schema6.bin");
        // The schema follows the class tag: 0xFFFF, schema word, name length word, 12 name bytes.
        bytes.replace(18, 4, QByteArray(reinterpret_cast<const char*>(&schema), 4));
        EXPECT_THROW(ReadDirectory(bytes), CArchiveException);
    }

    KeepSchemaScope keep(false);
    std::unique_ptr<CVerzeichnis> directory = ReadDirectory(FixtureBytes("verzeichnis-schema6.bin"));
    ASSERT_NE(directory, nullptr);
    for (int version : {0, 7, -1}) {
        SCOPED_TRACE(version);
        // The version is set on an entry that was loaded properly, so its fields are intact and
        // the fallback layout must give exactly the fixture's bytes.
        directory->SetStoreVersion(version);
        EXPECT_EQ(WriteDirectory(*directory), FixtureBytes("verzeichnis-schema6.bin"));
    }
}

TEST(CVerzeichnisTest, CopyArchiveCarriesNoListsAndResetKeepsTheFields)
{
    std::unique_ptr<CVerzeichnis> source = ReadDirectory(FixtureBytes("verzeichnis-schema6.bin"));
    ASSERT_NE(source, nullptr);
    CVerzeichnis copy;
    // The target gets a document of its own before the copy. Had the copy appended the source's
    // list, the size would be 2; had it replaced the list, index 0 would hold another pointer.
    CDokumentendatei* own = AddDocument(copy, "eigenes", "e.pdf");
    ASSERT_EQ(copy.CopyDataFrom(source.get(), 0), 1);
    EXPECT_EQ(copy.GetBezeichnungText(), "Archiv");
    ASSERT_EQ(copy.GetChildList("Dokumentendatei")->GetSize(), 1);
    EXPECT_EQ(copy.GetChildList("Dokumentendatei")->GetAt(0), own);
    // A list stored as an object would bring its class name into the stream, so searching for the
    // name shows whether one was written.
    EXPECT_FALSE(SerializedBytes(copy, ".").contains("CObArray"));

    // Loading leaves this flag at 0, so it is raised first; otherwise the check after the reset
    // would prove nothing.
    source->SetCheckChildrenGeschickt(1);
    // Despite its name the reset leaves the title and the number of digits alone: 5 stays 5,
    // although a new entry starts with 4. What goes is the data note, the documents and the flag.
    source->ResetToDefaults();
    EXPECT_EQ(source->GetBezeichnungText(), "Archiv");
    EXPECT_EQ(source->GetAnzahl_Stellen(), 5);
    EXPECT_EQ(source->GetDataNote(), nullptr);
    EXPECT_FALSE(source->HasDocuments());
    EXPECT_EQ(source->GetCheckChildrenGeschickt(), 0);
}

TEST(CVerzeichnisTest, NewEntryHasItsDefaultsAndNamesItsLists)
{
    CVerzeichnis directory;
    EXPECT_EQ(directory.GetAnzahl_Stellen(), 4);
    EXPECT_EQ(directory.GetStoreVersion(), 6);
    EXPECT_EQ(directory.GetTypeName(), "Verzeichnis");
    for (const char* name : {"Mappe", "Ordner", "Dokumentendatei"})
        EXPECT_EQ(directory.GetChildListName(directory.GetChildList(name)), name);
    // Directories do not nest: there is no list for them, and the null result matches the refused
    // AppendChild further down.
    EXPECT_EQ(directory.GetChildList("Verzeichnis"), nullptr);
    CObArray other;
    EXPECT_EQ(directory.GetChildListName(&other), "");

    // Until a title is set, the shown name falls back to the directory; a title then takes
    // precedence.
    directory.Set_Verzeichnis("/srv/daten");
    EXPECT_EQ(directory.GetBezeichnung(), "/srv/daten");
    directory.SetBezeichnungText("Daten");
    EXPECT_EQ(directory.GetBezeichnung(), "Daten");

    CTreeDocument treeDocument;
    // The document is added before the directory is attached, so attaching has to reach down to
    // children that are already there.
    CDokumentendatei* document = AddDocument(directory, "Brief", "b.pdf");
    directory.AttachDocument(&treeDocument);
    EXPECT_EQ(document->GetDocument(), &treeDocument);
    // A refused child must keep a null parent. It is a local object here, so a directory that took
    // it over would hold a pointer to something that ends with the test.
    CVerzeichnis notAChild;
    EXPECT_FALSE(directory.AppendChild(&notAChild));
    EXPECT_EQ(notAChild.GetParent(), nullptr);
}

TEST(CVerzeichnisTest, DocumentsFindTheirFilesBelowTheDirectory)
{
    const QString documentsFolder = TestEnvironment::TemporaryRoot() + "/VelkData";
    const CDirectory previous = theOptions.Dokumentenverzeichnis;
    theOptions.Dokumentenverzeichnis = CDirectory(CString(documentsFolder));
    // A name without a root goes below the documents folder, while a leading slash, a drive letter
    // or a server name counts as complete. The separator follows the directory: "D:\Archiv" is
    // joined with a backslash, "/srv/archiv" with a slash.
    const struct
    {
        const char* directory;
        QString expected;
    } cases[] = {
        {"Daten", documentsFolder + "/Daten/b.pdf"},
        {"/srv/archiv", "/srv/archiv/b.pdf"},
        {"D:\\Archiv", "D:\\Archiv\\b.pdf"},
        {"\\\\server\\ablage", "\\\\server\\ablage\\b.pdf"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.directory);
        CVerzeichnis directory;
        directory.Set_Verzeichnis(row.directory);
        EXPECT_EQ(PathOf(directory, "b.pdf"), CString(row.expected));
    }
    CVerzeichnis directory;
    directory.Set_Verzeichnis("/srv/archiv");
    CDokumentendatei* document = AddDocument(directory, "Akte", "a.pdf");
    auto* page = new CDokumentendatei;
    page->SetDateiname("a2.pdf");
    // The page is never appended to the directory itself. It finds its folder through the document
    // it follows.
    document->AppendFollowOnPage(page);
    EXPECT_EQ(page->GetFullPath(), "/srv/archiv/a2.pdf");

    // Without the setting a relative directory lies below the user's documents folder, never below the
    // working folder: a name beginning with "-" is never taken for an option by the programs it meets.
    theOptions.Dokumentenverzeichnis = CDirectory();
    const QString userDocuments = GetDocumentsFolder().q();
    // The leading slash is what matters here: a path built on this folder cannot begin with "-",
    // whatever the entry is called.
    ASSERT_TRUE(userDocuments.startsWith('/'));
    CVerzeichnis dashed;
    dashed.Set_Verzeichnis("-Archiv");
    EXPECT_EQ(dashed.GetResolvedDirectory().q(), userDocuments + "/-Archiv");
    EXPECT_EQ(PathOf(dashed, "V000000.pdf").q(), userDocuments + "/-Archiv/V000000.pdf");
    theOptions.Dokumentenverzeichnis = previous;
}

TEST(CVerzeichnisTest, TreeShowsTheDirectoryExpandableAndItsDocumentsSortedWhenAsked)
{
    // The static initialiser runs once, and the list is never deleted, because a pointer to it has
    // been handed over for the whole program to use.
    static CApplicationImageList* images = [] {
        auto* list = new CApplicationImageList;
        list->LoadImages();
        SetApplicationImageList(list);
        return list;
    }();
    (void)images;
    CTreeCtrlEx tree;
    CVerzeichnis directory;
    directory.Set_Verzeichnis("/srv/archiv");
    directory.InsertIntoTree(&tree, nullptr, 0);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* item = tree.topLevelItem(0);
    EXPECT_EQ(item->text(0), "/srv/archiv");
    EXPECT_EQ(item->data(0, kTreeItemImageRole).toInt(), g_nImage13010);
    // Not looked at yet: the tree offers to expand it although it has no children.
    EXPECT_EQ(item->childCount(), 1);

    directory.SetCheckChildrenGeschickt(1);
    EXPECT_EQ(directory.GetImageIndex(), g_nImage13009);
    // If both image numbers were equal, the two image checks above would hold without showing any
    // change of state.
    EXPECT_NE(g_nImage13009, g_nImage13010);

    // Added in reverse alphabetical order, so that insertion order and sorted order can be told
    // apart.
    AddDocument(directory, "Zeta", "z.pdf");
    AddDocument(directory, "Alpha", "a.pdf");
    tree.clear();
    directory.InsertChildrenIntoTree(&tree, nullptr, 0);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Zeta");

    // The setting is applied while the children are inserted, so the tree is cleared and filled
    // again to see it. Clearing also deletes the items, and earlier item pointers must not be used
    // after it.
    directory.SetOrdner_alphabetisch_sortieren(1);
    tree.clear();
    directory.InsertChildrenIntoTree(&tree, nullptr, 0);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(0)->text(0), "Alpha");
    EXPECT_EQ(tree.topLevelItem(1)->text(0), "Zeta");
}
