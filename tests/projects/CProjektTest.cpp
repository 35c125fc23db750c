/*
 * Checks how a project is stored in an archive and in XML, and how it behaves in the tree, with
 * visitors and in its form. Archive tests send a project through Stored and compare the result
 * with bytes that Written produces field by field, or hand the bytes to Load for a second project.
 * The setting for keeping an old schema is shared state, so tests change it through
 * KeepSchemaScope. Two fixture files pin the complete form of a project that contains a
 * resubmission.
 */
#include "projects/CProjekt.h"
#include "documents/CDokumentendatei.h"
#include "documents/CWiedervorlage.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "platform/XmlDocument.h"
#include "projects/CProjekt_Dialog.h"
#include "projects/CVerzeichnis.h"
#include "tests/support/TestEnvironment.h"
#include "tree/CDataNote.h"
#include "tree/CTreeCtrlEx.h"
#include "tree/CspCountElements.h"

#include <QFile>
#include <QTreeWidgetItem>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

QByteArray Stored(CProjekt& project, bool copyMode = false)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // The file name "." marks the archive as a copy; the project then leaves out its directory
    // list, as CopyArchiveCarriesNameAndNoteButNoList shows.
    if (copyMode)
        archive.SetFileName(".");
    project.Serialize(archive);
    // Close comes before the data is fetched, since an archive may still hold buffered bytes until
    // then.
    archive.Close();
    return file.GetData();
}

// Expected bytes are written through the same archive class, so a test states a layout as a
// sequence of fields and does not depend on how the archive encodes a string or an object.
QByteArray Written(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    write(archive);
    archive.Close();
    return file.GetData();
}

// An exception from Serialize passes through to the caller, which UnknownSchemaReadsNothingMore
// relies on.
void Load(CProjekt& project, const QByteArray& bytes)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    project.Serialize(archive);
    archive.Close();
}

// Sets the flag for one block and puts the former value back in the destructor. This also works
// when an ASSERT leaves the test early, so later tests do not inherit the setting.
class KeepSchemaScope
{
public:
    explicit KeepSchemaScope(bool keep) : m_previous(GetKeepSchemaFlag()) { SetKeepSchemaFlag(keep); }
    ~KeepSchemaScope() { SetKeepSchemaFlag(m_previous); }

private:
    bool m_previous;
};

} // namespace

TEST(CProjekt, NewProjectHasItsDefaultsAndOneChildList)
{
    CProjekt project;
    EXPECT_EQ(project.GetBezeichnung(), CString("Velk-Dokumentenmanagemen"));
    EXPECT_EQ(project.GetTypeName(), CString("Projekt"));
    // The two versions are separate values: a new project is stored with layout 4 while its
    // current version is 0.
    EXPECT_EQ(project.GetStoreVersion(), 4);
    EXPECT_EQ(project.GetCurrentVersion(), 0);
    EXPECT_EQ(project.HasDirectories(), 0);
    CObArray* list = project.GetChildList("Verzeichnis");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(project.GetChildListName(list), CString("Verzeichnis"));
    EXPECT_EQ(project.GetChildList("Ordner"), nullptr);
    CObArray other;
    // The reverse lookup goes by the list object itself: another empty list gets an empty name.
    EXPECT_EQ(project.GetChildListName(&other), CString());
}

// Each schema's exact layout, and a project read from it gives the same bytes again.
TEST(CProjekt, EachSchemaWritesItsLayoutAndReadsBack)
{
    const CString name = "Archiv Müller";
    for (int schema = 1; schema <= 4; ++schema) {
        SCOPED_TRACE(schema);
        CProjekt project;
        project.SetBezeichnungText(name);
        project.SetStoreVersion(schema);
        const QByteArray bytes = Stored(project);

        // All layouts start with the schema number and the note and end with the list. Schemas 1
        // and 2 have the name, then a 0; schema 3 has the 0 first, then the name; schema 4 has the
        // name alone. The three strings after that exist only up to schema 3. Reading with the
        // wrong order would take the number for part of the name.
        const QByteArray expected = Written([&](CArchive& archive) {
            // The typed null pointer selects the archive's operator for objects, so the missing
            // note is written as a null object.
            const CObject* noNote = nullptr;
            CObArray emptyList;
            archive << schema << noNote;
            if (schema == 3)
                archive << 0 << name;
            else if (schema < 3)
                archive << name << 0;
            else
                archive << name;
            if (schema < 4)
                archive << CString() << CString() << CString();
            archive << static_cast<const CObject*>(&emptyList);
        });
        EXPECT_EQ(bytes, expected);

        // Without this, the second write could come out in layout 4 and differ from the bytes that
        // were read, as the next test shows for schema 2.
        KeepSchemaScope keep(true);
        CProjekt reread;
        Load(reread, bytes);
        EXPECT_EQ(reread.GetBezeichnung(), name);
        EXPECT_EQ(reread.GetStoreVersion(), schema);
        EXPECT_EQ(Stored(reread), bytes);
    }
}

TEST(CProjekt, OlderSchemaIsWrittenBackAsFourUnlessKept)
{
    CProjekt old;
    old.SetStoreVersion(2);
    // Both blocks load these same bytes, so the flag is the only difference between them.
    const QByteArray schema2 = Stored(old);
    {
        KeepSchemaScope keep(false);
        CProjekt project;
        Load(project, schema2);
        // The first four bytes hold the schema number, lowest byte first. The explicit length 4 is
        // needed because the literal contains zero bytes.
        EXPECT_EQ(Stored(project).left(4), QByteArray("\x04\x00\x00\x00", 4));
    }
    {
        KeepSchemaScope keep(true);
        CProjekt project;
        Load(project, schema2);
        EXPECT_EQ(Stored(project).left(4), QByteArray("\x02\x00\x00\x00", 4));
    }
}

TEST(CProjekt, StoreVersionOutsideTheFourLayoutsWritesTheNewest)
{
    CProjekt project;
    // 9 lies outside 1 to 4. Both projects are otherwise untouched, so equal bytes mean that
    // layout 4 was written.
    project.SetStoreVersion(9);
    CProjekt newest;
    EXPECT_EQ(Stored(project), Stored(newest));
}

// Read as an empty project, a later save would destroy the file: the open fails instead.
TEST(CProjekt, UnknownSchemaReadsNothingMore)
{
    // The string after the unknown number 7 must not end up in the project.
    const QByteArray bytes = Written([](CArchive& archive) { archive << 7 << CString("danach"); });
    CProjekt project;
    // A name set beforehand shows that the failed load leaves existing fields alone, which an
    // untouched default name would show less clearly.
    project.SetBezeichnungText("vorher");
    EXPECT_THROW(Load(project, bytes), CArchiveException);
    EXPECT_EQ(project.GetBezeichnung(), CString("vorher"));
    EXPECT_EQ(project.GetDataNote(), nullptr);
    EXPECT_EQ(project.HasDirectories(), 0);
}

TEST(CProjekt, NoteIsStoredAndReadWithTheProject)
{
    CProjekt project;
    auto* note = new CDataNote;
    // A value of its own tells the stored note apart from a newly created one.
    note->SetNumber(42);
    project.SetDataNote(note);
    CProjekt reread;
    Load(reread, Stored(project));
    ASSERT_NE(reread.GetDataNote(), nullptr);
    EXPECT_EQ(reread.GetDataNote()->GetNumber(), 42);
}

// Entries of another class than a directory in the stored list are dropped.
TEST(CProjekt, ListLoaderKeepsOnlyDirectories)
{
    // Layout 4 written by hand, with a project where a directory belongs. The entry is a readable
    // object of the wrong class, so the load succeeds and the name "P" arrives, but the list stays
    // empty.
    const QByteArray bytes = Written([](CArchive& archive) {
        CObArray list;
        CProjekt inner;
        list.Add(&inner);
        archive << 4 << static_cast<const CObject*>(nullptr) << CString("P")
                << static_cast<const CObject*>(&list);
    });
    CProjekt project;
    Load(project, bytes);
    EXPECT_EQ(project.GetBezeichnung(), CString("P"));
    EXPECT_EQ(project.HasDirectories(), 0);
}

namespace {

// A file that cannot be opened gives an empty array, so callers notice it through their
// comparisons and not through an error here.
QByteArray DataFile(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The project's XML element, as the clipboard and the export write it.
QString XmlOf(CProjekt& project)
{
    TiXmlDocument xml;
    // WriteXml needs a parent element to write into. Root serves just for that: its first child is
    // printed, so Root does not appear in the result.
    TiXmlElement* root = AppendXmlElement(&xml, "Root");
    project.WriteXml(root, "Projekt");
    return PrintXml(XmlFirstChildElement(root)).q();
}

// Walks from the project through its directory and document to the resubmission and demands
// exactly one entry on each level. A missing, additional or wrongly typed entry gives nullptr, so
// one ASSERT in the test also catches duplicates.
CWiedervorlage* OnlyResubmission(CProjekt& project)
{
    CObArray* directories = project.GetChildList("Verzeichnis");
    if (directories->GetSize() != 1)
        return nullptr;
    auto* directory = dynamic_cast<CVerzeichnis*>(directories->GetAt(0));
    CObArray* documents = directory ? directory->GetChildList("Dokumentendatei") : nullptr;
    auto* document = documents && documents->GetSize() == 1
                         ? dynamic_cast<CDokumentendatei*>(documents->GetAt(0))
                         : nullptr;
    if (!document || document->GetWiedervorlagen()->GetSize() != 1)
        return nullptr;
    return dynamic_cast<CWiedervorlage*>(document->GetWiedervorlagen()->GetAt(0));
}

} // namespace

// The resubmission is stored under its class name "CWiedervorlage" and in its own XML element; a project
// holding one goes through the archive and through XML without a changed byte.
TEST(CProjekt, ProjectWithAResubmissionReadsAndWritesTheFixtureInTheArchiveAndInXml)
{
    const QByteArray fixture = DataFile("projekt-schema4-with-resubmission.bin");
    // Also stops the test when the fixture could not be read, since an empty array does not
    // contain the name.
    ASSERT_TRUE(fixture.contains("CWiedervorlage"));
    CProjekt project;
    Load(project, fixture);
    CWiedervorlage* resubmission = OnlyResubmission(project);
    ASSERT_NE(resubmission, nullptr);
    EXPECT_EQ(resubmission->GetBezeichnungText(), "Zahlung prüfen");
    EXPECT_EQ(resubmission->GetZeit(), "09:15");
    EXPECT_EQ(resubmission->GetBemerkung(), "Rückruf");
    EXPECT_EQ(resubmission->Geterledigt(), 0);
    // Compares all bytes, so fields without a check of their own above are covered too.
    EXPECT_EQ(Stored(project), fixture);

    const QString xml = XmlOf(project);
    EXPECT_EQ(xml, QString::fromUtf8(DataFile("projekt-with-resubmission.xml")));
    // The second project is built from the printed text, not from the elements in memory, so
    // umlauts and escaping also have to survive printing and parsing.
    std::unique_ptr<TiXmlDocument> parsed = ParseXml(CString(xml));
    ASSERT_NE(parsed, nullptr);
    CProjekt fromXml;
    ASSERT_EQ(fromXml.LoadFromXml(XmlRootElement(parsed.get()), nullptr), 1);
    CWiedervorlage* read = OnlyResubmission(fromXml);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetBezeichnungText(), "Zahlung prüfen");
    // The date is compared with the project read from the archive, which ties the two storage
    // forms together.
    EXPECT_EQ(read->GetDatum(), resubmission->GetDatum());
    EXPECT_EQ(XmlOf(fromXml), xml);
}

TEST(CProjekt, CopyArchiveCarriesNameAndNoteButNoList)
{
    CProjekt project;
    project.SetBezeichnungText("Kopie");
    const QByteArray copy = Stored(project, true);
    // The copy ends after the name: schema 4, an empty note and the name, with no list, not even
    // an empty one.
    const QByteArray expected = Written(
        [](CArchive& archive) { archive << 4 << static_cast<const CObject*>(nullptr) << CString("Kopie"); });
    EXPECT_EQ(copy, expected);

    // The caller owns the clone, so the unique_ptr deletes it.
    std::unique_ptr<CTreeEntry> clone(project.CloneForCopy());
    auto* cloned = dynamic_cast<CProjekt*>(clone.get());
    ASSERT_NE(cloned, nullptr);
    EXPECT_EQ(cloned->GetBezeichnung(), CString("Kopie"));
    EXPECT_EQ(cloned->HasDirectories(), 0);
}

TEST(CProjekt, ResetToDefaultsDropsTheNoteAndKeepsTheName)
{
    CProjekt project;
    project.SetBezeichnungText("Bleibt");
    // 3 differs from the default 4, so the last check would notice if the reset put the store
    // version back.
    project.SetStoreVersion(3);
    project.SetDataNote(new CDataNote);
    project.ResetToDefaults();
    EXPECT_EQ(project.GetDataNote(), nullptr);
    EXPECT_EQ(project.GetBezeichnung(), CString("Bleibt"));
    EXPECT_EQ(project.GetStoreVersion(), 3);
}

TEST(CProjekt, VisitorsReachTheProjectAndTheTreeShowsItsItem)
{
    CProjekt project;
    CspCountElements count;
    project.Accept(&count);
    // A project without directories counts just itself, whichever order the visitor takes.
    EXPECT_EQ(count.GetCount(), 1);
    CspCountElements childrenFirst;
    project.AcceptChildrenFirst(&childrenFirst);
    EXPECT_EQ(childrenFirst.GetCount(), 1);

    CTreeCtrlEx tree;
    project.InsertIntoTree(&tree, nullptr, 1);
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    QTreeWidgetItem* item = tree.topLevelItem(0);
    EXPECT_EQ(item->text(0), QString("Velk-Dokumentenmanagemen"));
    // The item carries the address as a CTreeEntry pointer. The cast to that base has to come
    // first, because a base part may lie at another address than the whole object, and a plain
    // cast of the project pointer could then give a different number.
    EXPECT_EQ(tree.GetItemData(item), reinterpret_cast<UINT_PTR>(static_cast<CTreeEntry*>(&project)));
    EXPECT_EQ(item->childCount(), 0);
}

TEST(CProjekt_Dialog, IsBoundToItsProjectThenItsEntry)
{
    CProjekt project;
    CProjekt_Dialog form;
    form.SetProjekt(&project);
    // Both setters get the same project, so this test does not show which of the two GetEntry
    // answers from.
    form.SetCurrentEntry(&project);
    EXPECT_EQ(form.GetProjekt(), &project);
    EXPECT_EQ(form.GetCurrentEntry(), &project);
    EXPECT_EQ(form.GetEntry(), &project);
}

// Unlike the lists of a binder, the directory list has no shown child before one that is not in it.
TEST(CProjekt, DirectoriesAreVisitedInOrderAndGiveTheirShownPredecessor)
{
    CProjekt project;
    // The directories are created on the heap and handed to the project; the test does not delete
    // them.
    auto* first = new CVerzeichnis;
    auto* second = new CVerzeichnis;
    project.AppendDirectory(first, 0);
    project.AppendDirectory(second, 0);
    CspCountElements count;
    project.Accept(&count);
    // One project and two directories make three visits.
    EXPECT_EQ(count.GetCount(), 3);
    EXPECT_EQ(project.GetPreviousShownChild(first), nullptr);
    EXPECT_EQ(project.GetPreviousShownChild(second), first);
    CVerzeichnis outside;
    // An entry that is not in the list gives nullptr, the same answer as for the first directory,
    // so callers cannot tell the two cases apart by the result.
    EXPECT_EQ(project.GetPreviousShownChild(&outside), nullptr);
    // Appending also sets the parent link.
    EXPECT_EQ(first->GetParent(), &project);
}
