/*
 * Writes folders, binders and binder items into byte arrays, reads them back and compares bytes,
 * fields and child lists. The tests go through Store and Load, whose file name picks a full record
 * ("Ordner.inf") or the copy mode ("."). Recorded fixtures are the fixed side of the comparisons:
 * one for each folder schema from 1 to 17 and one for a new folder, which several tests reuse.
 * KeepSchemaScope settles whether an old record keeps its schema, so it has to be in force before
 * the record is read. Further tests feed in unknown schemas, null, foreign or repeated children,
 * shortened records and names with path parts.
 */
#include "documents/CDokumentendatei.h"
#include "folders/CMappe.h"
#include "folders/CMappeneintrag.h"
#include "folders/COrdner.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "tests/support/ParentOnlyLink.h"
#include "tests/tree/FixtureBytes.h"

#include <gtest/gtest.h>

namespace {

// An empty fixture is reported with EXPECT, because the ASSERT macros return without a value and
// cannot stand in a function that returns one. The caller goes on with the empty bytes.
QByteArray Fixture(const QString& name)
{
    const QByteArray bytes = FixtureBytes(name);
    EXPECT_FALSE(bytes.isEmpty()) << name.toStdString();
    return bytes;
}

// The folder's own records are those of its info file, never of the copy archive.
QByteArray Store(CObject& object, const CString& fileName = "Ordner.inf")
{
    return SerializedBytes(object, fileName);
}

// A result of 0 is what the tests demand for a record that was read properly. Raised archive
// errors pass through to the caller.
qint64 Load(CObject& object, const QByteArray& bytes, const CString& fileName = "Ordner.inf")
{
    return LoadSerialized(object, bytes, fileName);
}

// The cast is unchecked. Where the class of the child is itself in question, the tests put a
// dynamic_cast around the result.
CTreeEntry* At(CObArray* list, int index)
{
    return static_cast<CTreeEntry*>(list->GetAt(index));
}

TEST(COrdnerArchiveTest, NewFolderWritesTheDefaultRecordOfSchema17)
{
    COrdner folder;
    EXPECT_EQ(Store(folder), Fixture("ordner-new.bin"));
}

// Which lists each schema holds: binders, subfolders, documents.
struct SchemaCase
{
    int schema;
    bool binders;
    bool subfolders;
    bool documents;
};

// Binders start with schema 8, and documents are in every schema. Subfolders are in 1 to 5,
// missing in 6 to 10 and back from 11 on.
const SchemaCase kSchemas[] = {
    {1, false, true, true}, {2, false, true, true},  {3, false, true, true},  {4, false, true, true},
    {5, false, true, true}, {6, false, false, true}, {7, false, false, true}, {8, true, false, true},
    {9, true, false, true}, {10, true, false, true}, {11, true, true, true},  {12, true, true, true},
    {13, true, true, true}, {14, true, true, true},  {15, true, true, true},  {16, true, true, true},
    {17, true, true, true},
};

TEST(COrdnerArchiveTest, EverySchemaReadsItsFieldsAndListsAndIsWrittenBackByteForByteUnderNoUpdate)
{
    // Covers reading and writing: with true the store version stays at the schema that was read,
    // so the same bytes can come out again. With false it becomes 17, as the next test shows.
    const KeepSchemaScope keep(true);
    for (const SchemaCase& c : kSchemas) {
        SCOPED_TRACE(c.schema);
        const QByteArray bytes = Fixture(QString("ordner-schema%1.bin").arg(c.schema));
        COrdner folder;
        ASSERT_EQ(Load(folder, bytes), 0);
        EXPECT_EQ(folder.GetStoreVersion(), c.schema);
        EXPECT_EQ(folder.GetCurrentVersion(), 0);
        EXPECT_EQ(folder.GetPfad(), "Pfad");
        EXPECT_EQ(folder.GetMemo(), "Memo");
        EXPECT_EQ(folder.GetDateibezeichnung(), "Scan");
        EXPECT_EQ(folder.GetAnzahl_Stellen(), 6);
        EXPECT_EQ(folder.GetNachste_ID(), 42);
        // Members a schema lacks keep the values of a new folder.
        EXPECT_EQ(folder.GetBezeichner(), c.schema >= 4 ? "Bez" : "");
        // Each limit is the first schema that has the field. Schema 9, for example, gives 7, 15,
        // 19 and 16 down to the search flag, then 0 for all that came with 10 or later. Two fields
        // are 1 in a new folder, so 1 and not 0 is expected where they are missing.
        EXPECT_EQ(folder.GetSchnelltaste_Strg_(), c.schema >= 2 ? 7 : 0);
        EXPECT_EQ(folder.GetOrdner_alphabetisch_sortieren(), c.schema >= 5 ? 15 : 1);
        EXPECT_EQ(folder.GetAktuell(), c.schema >= 7 ? 19 : 1);
        EXPECT_EQ(folder.GetNicht_bei_der_Suche_einbeziehen(), c.schema >= 9 ? 16 : 0);
        EXPECT_EQ(folder.GetErfassen_mit___(), c.schema >= 10 ? 11 : 0);
        EXPECT_EQ(folder.GetScan_Datum_ubernehmen(), c.schema >= 10 ? 12 : 0);
        EXPECT_EQ(folder.GetOben_einfugen(), c.schema >= 10 ? 13 : 0);
        EXPECT_EQ(folder.GetStruktur_speichern(), c.schema >= 11 ? 1 : 0);
        EXPECT_EQ(folder.GetVerwende_Indexdatei(), c.schema >= 12 ? 17 : 0);
        EXPECT_EQ(folder.GetDateiname_manuell_vergeben(), c.schema >= 14 ? 14 : 0);
        EXPECT_EQ(folder.GetAllowDocumentsMoveFromThisFolder_DragDrop(), c.schema >= 15 ? 18 : 0);
        EXPECT_EQ(folder.GetFarbe(), c.schema >= 17 ? 2 : 0);

        // The sizes are asserted, because the blocks below take element 0 without a further check.
        ASSERT_EQ(folder.GetBinders()->GetSize(), c.binders ? 1 : 0);
        ASSERT_EQ(folder.GetSubfolders()->GetSize(), c.subfolders ? 1 : 0);
        ASSERT_EQ(folder.GetDocuments()->GetSize(), c.documents ? 1 : 0);
        if (c.binders) {
            auto* binder = dynamic_cast<CMappe*>(At(folder.GetBinders(), 0));
            ASSERT_NE(binder, nullptr);
            EXPECT_EQ(binder->GetBezeichnung(), "Mappe A");
            EXPECT_EQ(binder->GetParent(), &folder);
            ASSERT_EQ(binder->GetItems()->GetSize(), 1);
            auto* item = static_cast<CMappeneintrag*>(At(binder->GetItems(), 0));
            EXPECT_EQ(item->GetDateiname(), "/daten/a.pdf");
            EXPECT_EQ(item->GetParent(), binder);
        }
        if (c.subfolders) {
            auto* sub = dynamic_cast<COrdner*>(At(folder.GetSubfolders(), 0));
            ASSERT_NE(sub, nullptr);
            EXPECT_EQ(sub->GetPfad(), "Sub");
            EXPECT_EQ(sub->GetParent(), &folder);
            EXPECT_EQ(sub->GetParentObArray(), folder.GetSubfolders());
        }
        if (c.documents) {
            auto* document = dynamic_cast<CDokumentendatei*>(At(folder.GetDocuments(), 0));
            ASSERT_NE(document, nullptr);
            EXPECT_EQ(document->GetDateiname(), "a.tif");
            EXPECT_EQ(document->GetParentObArray(), folder.GetDocuments());
        }
        // The old schemas whose documents were looked up by name rebuild the cache on reading.
        EXPECT_EQ(folder.GetDocumentCache().contains("A.TIF"), c.schema >= 2 && c.schema <= 5);

        // The strictest check of the loop: a field read into the wrong place or lost on the way
        // changes the bytes.
        EXPECT_EQ(Store(folder), bytes);
    }
}

// Schema 12 is the sample. Its own field Verwende_Indexdatei keeps 17 through the conversion,
// while Farbe, which came only with schema 17, is 0. Writing the second folder again must give the
// same bytes, so one conversion is final.
TEST(COrdnerArchiveTest, WithoutNoUpdateEveryOldSchemaIsWrittenAsSchema17AndReadsBackTheSame)
{
    const KeepSchemaScope keep(false);
    COrdner folder;
    ASSERT_EQ(Load(folder, Fixture("ordner-schema12.bin")), 0);
    EXPECT_EQ(folder.GetStoreVersion(), 17);
    const QByteArray written = Store(folder);
    COrdner again;
    ASSERT_EQ(Load(again, written), 0);
    EXPECT_EQ(again.GetVerwende_Indexdatei(), 17);
    EXPECT_EQ(again.GetFarbe(), 0);
    EXPECT_EQ(again.GetSubfolders()->GetSize(), 1);
    EXPECT_EQ(Store(again), written);
}

// The values lie below, above and far outside the range 1 to 17. The same folder is used for all
// three, and each time the bytes equal those of a new folder.
TEST(COrdnerArchiveTest, StoreVersionsWithoutALayoutWriteSchema17)
{
    COrdner folder;
    for (const char* version : {"0", "99", "-3"}) {
        ASSERT_TRUE(folder.SetPropertyValue("StoreVersion_Ordner", version));
        EXPECT_EQ(Store(folder), Fixture("ordner-new.bin")) << version;
    }
}

TEST(COrdnerArchiveTest, UnknownSchemasOfFolderBinderAndItemRaiseTheBadSchemaError)
{
    // A record begins with its schema as four bytes, lowest first, so setting byte 0 of four zero
    // bytes is enough. 18 is one above the highest folder schema, 2 one above the schema that
    // binder and item write.
    QByteArray unknown(4, '\0');
    unknown[0] = 18;
    COrdner folder;
    folder.SetPfad("bleibt");
    try {
        Load(folder, unknown);
        // Reached only when Load raises nothing; FAIL leaves the test at once, so the handler is
        // not run.
        FAIL() << "no error";
    } catch (const CArchiveException& failure) {
        EXPECT_EQ(failure.m_cause, CArchiveException::badSchema);
    }
    unknown[0] = 2;
    CMappe binder;
    EXPECT_THROW(Load(binder, unknown), CArchiveException);
    CMappeneintrag item;
    EXPECT_THROW(Load(item, unknown), CArchiveException);
}

TEST(COrdnerArchiveTest, BinderAndItemWithAStoreVersionWithoutLayoutWriteSchema1)
{
    CMappe binder;
    binder.SetBezeichnungText("Akten");
    auto* item = new CMappeneintrag;
    item->SetDateiname("/x/y.pdf");
    binder.AppendItem(item);
    const QByteArray regular = Store(binder);
    // The item is still reachable through its pointer after AppendItem, so both levels get a
    // version without a layout, 7 and 0. The bytes must not change against the regular record.
    binder.SetStoreVersion(7);
    item->SetStoreVersion(0);
    EXPECT_EQ(Store(binder), regular);
    EXPECT_EQ(regular.left(4), QByteArray::fromHex("01000000"));

    CMappe loaded;
    ASSERT_EQ(Load(loaded, regular), 0);
    ASSERT_EQ(loaded.GetItems()->GetSize(), 1);
    EXPECT_EQ(static_cast<CMappeneintrag*>(At(loaded.GetItems(), 0))->GetDateiname(), "/x/y.pdf");
}

TEST(COrdnerArchiveTest, WithoutStructureSavingTheSubfoldersAreWrittenAsAnEmptyList)
{
    COrdner folder;
    auto* sub = new COrdner;
    sub->SetPfad("Sub");
    folder.AppendSubfolder(sub);
    // Struktur_speichern is 0 in a new folder. The record then equals that of a folder without
    // children, yet the list in memory keeps its subfolder: only the writing leaves it out.
    const QByteArray written = Store(folder);
    EXPECT_EQ(written, Fixture("ordner-new.bin"));
    EXPECT_EQ(folder.GetSubfolders()->GetSize(), 1);

    folder.SetStruktur_speichern(1);
    COrdner loaded;
    ASSERT_EQ(Load(loaded, Store(folder)), 0);
    ASSERT_EQ(loaded.GetSubfolders()->GetSize(), 1);
    EXPECT_EQ(static_cast<COrdner*>(At(loaded.GetSubfolders(), 0))->GetPfad(), "Sub");
}

// Writing has a side effect here: Store takes the null entries out of the folder's own lists, so
// both sizes are 0 afterwards.
TEST(COrdnerArchiveTest, NullChildrenAreDroppedFromTheRecordAndTheList)
{
    COrdner folder;
    folder.GetDocuments()->Add(nullptr);
    folder.GetBinders()->Add(nullptr);
    EXPECT_EQ(Store(folder), Fixture("ordner-new.bin"));
    EXPECT_EQ(folder.GetDocuments()->GetSize(), 0);
    EXPECT_EQ(folder.GetBinders()->GetSize(), 0);
}

TEST(COrdnerArchiveTest, AChildOfAnotherClassIsNotTakenIntoTheList)
{
    // A record whose binder list holds a folder: the folder is not a binder and goes.
    COrdner source;
    auto* stray = new COrdner;
    stray->SetPfad("Fremd");
    // Added straight to the array, because AppendBinder is meant for binders. The array knows
    // nothing of parents, so the link is set on its own.
    source.GetBinders()->Add(stray);
    LinkParentOnly(*stray, &source);
    const QByteArray bytes = Store(source);
    COrdner loaded;
    ASSERT_EQ(Load(loaded, bytes), 0);
    EXPECT_EQ(loaded.GetBinders()->GetSize(), 0);
    // The foreign child is not moved over to the list that would fit its class either.
    EXPECT_EQ(loaded.GetSubfolders()->GetSize(), 0);
}

// "." as the file name on both sides turns on the copy mode. The target takes the fields, even
// Struktur_speichern, which falls from 1 to the source's 0. It keeps its own document and does not
// get the source's binder.
TEST(COrdnerArchiveTest, CopyModeCopiesTheFieldsButNoChildrenAndResetsNothing)
{
    COrdner source;
    source.SetBezeichner("Quelle");
    source.SetFarbe(3);
    source.AppendBinder(new CMappe);
    COrdner target;
    target.AppendDocument(new CDokumentendatei);
    target.SetStruktur_speichern(1);
    ASSERT_EQ(Load(target, Store(source, "."), "."), 0);
    EXPECT_EQ(target.GetBezeichner(), "Quelle");
    EXPECT_EQ(target.GetFarbe(), 3);
    EXPECT_EQ(target.GetBinders()->GetSize(), 0);
    EXPECT_EQ(target.GetDocuments()->GetSize(), 1);
    EXPECT_EQ(target.GetStruktur_speichern(), 0);
}

// The folder is filled with old values that reading has to clear or replace. One document at the
// end, not two, shows that the old child went before the new one came in.
TEST(COrdnerArchiveTest, ReadingResetsTheMembersTheResetCoversAndDeletesTheChildren)
{
    COrdner folder;
    folder.SetSchnelltaste_Strg_Str("Strg+1");
    folder.SetModifiedFlag(1);
    folder.SetCheckChildren_geschickt(1);
    folder.SetMemo("alt");
    folder.AppendDocument(new CDokumentendatei);
    folder.SetInfoReadTimeStamp(COleDateTime(2024, 1, 2, 3, 4, 5));
    ASSERT_EQ(Load(folder, Fixture("ordner-schema6.bin")), 0);
    EXPECT_EQ(folder.GetSchnelltaste_Strg_Str(), "");
    EXPECT_EQ(folder.GetModifiedFlag(), 0);
    EXPECT_EQ(folder.GetCheckChildren_geschickt(), 0);
    EXPECT_EQ(folder.GetInfoReadTimeStamp().GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(folder.GetMemo(), "Memo");
    ASSERT_EQ(folder.GetDocuments()->GetSize(), 1);
    EXPECT_EQ(static_cast<CDokumentendatei*>(At(folder.GetDocuments(), 0))->GetDateiname(), "a.tif");
}

TEST(COrdnerArchiveTest, ADamagedDocumentListOfSchema17LeavesTheFolderWithoutDocuments)
{
    QByteArray bytes = Fixture("ordner-schema17.bin");
    // Takes the last 6 bytes away, which damages the document list at the end of the record.
    // Binders and colour are still read in schema 17, and the loss is confined to the documents;
    // the same cut in schema 16 raises an error.
    bytes.chop(6);
    COrdner folder;
    Load(folder, bytes);
    EXPECT_EQ(folder.GetDocuments()->GetSize(), 0);
    EXPECT_EQ(folder.GetBinders()->GetSize(), 1);
    EXPECT_EQ(folder.GetFarbe(), 2);

    QByteArray older = Fixture("ordner-schema16.bin");
    older.chop(6);
    COrdner other;
    EXPECT_THROW(Load(other, older), CArchiveException);
}

TEST(COrdnerArchiveTest, NamesFromAFileThatAreNoSingleNameBecomeSafeNames)
{
    struct Case
    {
        const char* stored;
        const char* used;
    };
    // Slash and backslash become underscores, and so do the dots of names that begin with "..", or
    // are a lone dot. "..\x" has two dots and one backslash, hence three underscores before the x.
    // An inner dot as in "a.tif" survives in the other tests.
    const Case cases[] = {{"..", "__"}, {".", "_"}, {"a/b", "a_b"}, {"..\\x", "___x"}, {"gut", "gut"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        COrdner source;
        source.SetStruktur_speichern(1);
        auto* sub = new COrdner;
        sub->SetPfad(c.stored);
        source.AppendSubfolder(sub);
        auto* document = new CDokumentendatei;
        document->SetDateiname(c.stored);
        source.AppendDocument(document);
        COrdner loaded;
        ASSERT_EQ(Load(loaded, Store(source)), 0);
        EXPECT_EQ(static_cast<COrdner*>(At(loaded.GetSubfolders(), 0))->GetPfad(), c.used);
        EXPECT_EQ(static_cast<CDokumentendatei*>(At(loaded.GetDocuments(), 0))->GetDateiname(), c.used);
    }
}

TEST(COrdnerArchiveTest, OldSchemasReadTwoDocumentsOfOneFileNameAsOne)
{
    COrdner source;
    // Schema 5 is among those that look documents up by name, without regard to case. "A.TIF"
    // meets the entry of "a.tif" and is dropped; the first spelling stays, and "b.tif" moves up to
    // place 1.
    source.SetStoreVersion(5);
    for (const char* name : {"a.tif", "A.TIF", "b.tif"}) {
        auto* document = new CDokumentendatei;
        document->SetDateiname(name);
        source.AppendDocument(document);
    }
    COrdner loaded;
    ASSERT_EQ(Load(loaded, Store(source)), 0);
    ASSERT_EQ(loaded.GetDocuments()->GetSize(), 2);
    EXPECT_EQ(static_cast<CDokumentendatei*>(At(loaded.GetDocuments(), 0))->GetDateiname(), "a.tif");
    EXPECT_EQ(static_cast<CDokumentendatei*>(At(loaded.GetDocuments(), 1))->GetDateiname(), "b.tif");
}

TEST(COrdnerArchiveTest, TheSameDocumentTwiceInTheListKeepsOnePlaceAndStaysAlive)
{
    COrdner folder;
    auto* document = new CDokumentendatei;
    document->SetDateiname("a.tif");
    folder.AppendDocument(document);
    // Puts the same pointer into the list a second time, past AppendDocument. The rebuild may
    // remove the extra place but must not delete the object, since the first place still points to
    // it; reading its name afterwards touches the object once more.
    folder.GetDocuments()->Add(document);
    folder.RebuildDocumentCache();
    ASSERT_EQ(folder.GetDocuments()->GetSize(), 1);
    EXPECT_EQ(folder.GetDocuments()->GetAt(0), document);
    EXPECT_EQ(document->GetDateiname(), "a.tif");
}

} // namespace
