/*
 * Checks how a data note survives being stored and read back, in the binary archive form and as
 * XML, which carries less. Notes loaded from fixture files are written again and compared as hex,
 * which pins the stored layout byte by byte. The schema a note is written in depends on the
 * keep-schema flag, so the tests that rely on it set it through a scope object before loading.
 */
#include "tree/CDataNote.h"
#include "files/DateText.h"
#include "platform/XmlDocument.h"
#include "tests/tree/FixtureBytes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Both fixture files hold these same values, so one check serves schema 1 and schema 2.
void ExpectFixtureFields(CDataNote& note)
{
    EXPECT_EQ(note.GetNumber(), 7);
    EXPECT_EQ(note.GetStation(), 3);
    EXPECT_EQ(note.GetStorageLocation().q(), QString::fromUtf8("Archiv Süd"));
    EXPECT_EQ(note.GetObjectType(), "DataNote");
    EXPECT_EQ(FormatDateTime(note.GetLastChange()), FormatDateTime(COleDateTime(2026, 3, 14, 10, 20, 30)));
    // Despite its name this holds a date and time, not a person; the same goes for GetCreatedBy.
    EXPECT_EQ(FormatDateTime(note.GetChangedBy()), FormatDateTime(COleDateTime(2025, 12, 1, 8, 0, 0)));
    EXPECT_EQ(FormatDateTime(note.GetCreated()), FormatDateTime(COleDateTime(2024, 2, 29, 23, 59, 59)));
    EXPECT_EQ(FormatDateTime(note.GetCreatedBy()), FormatDateTime(COleDateTime(2024, 1, 2, 3, 4, 5)));
}

TEST(CDataNote, ReadsBothSchemasAndWritesSchema2)
{
    const QByteArray schema1 = FixtureBytes("datanote-schema1.bin");
    const QByteArray schema2 = FixtureBytes("datanote-schema2.bin");
    ASSERT_FALSE(schema1.isEmpty());
    ASSERT_FALSE(schema2.isEmpty());
    // With the flag off, a note that came in as schema 1 goes out as schema 2, so both rounds
    // compare with the schema 2 bytes.
    KeepSchemaScope keep(false);
    for (const QByteArray& fixture : {schema1, schema2}) {
        CDataNote note;
        // The result is the number of bytes left unread; 0 means the note took in the whole
        // fixture.
        EXPECT_EQ(LoadSerialized(note, fixture), 0);
        ExpectFixtureFields(note);
        EXPECT_EQ(SerializedBytes(note).toHex(), schema2.toHex());
    }
}

TEST(CDataNote, NoUpdateWritesTheNoteBackInTheSchemaItCameIn)
{
    // The flag stays on for both loading and writing, so the note keeps schema 1 and gives back
    // the very bytes it was read from.
    KeepSchemaScope keep(true);
    const QByteArray schema1 = FixtureBytes("datanote-schema1.bin");
    CDataNote note;
    LoadSerialized(note, schema1);
    EXPECT_EQ(note.GetStoreSchema(), 1);
    EXPECT_EQ(SerializedBytes(note).toHex(), schema1.toHex());
}

TEST(CDataNote, UnknownSchemaConsumesOnlyTheSchemaNumber)
{
    CDataNote note;
    note.SetNumber(4);
    const QByteArray unknown = FixtureBytes("datanote-schema3-unknown.bin");
    // The schema number takes 4 bytes. Everything behind it stays unread, and the note keeps the
    // number and store schema it had.
    EXPECT_EQ(LoadSerialized(note, unknown), unknown.size() - 4);
    EXPECT_EQ(note.GetNumber(), 4);
    EXPECT_EQ(note.GetStoreSchema(), 2);
}

TEST(CDataNote, WrittenAsObjectWithClassTagAndReadBackThroughTheOperator)
{
    CDataNote note;
    note.SetNumber(12);
    note.SetObjectType("DataNote");
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        // Writing through the base pointer stores the note as an object with its class tag, not
        // just its fields.
        archive << static_cast<CObject*>(&note) << static_cast<CObject*>(&note);
        // Closing flushes the archive's buffer; before that the memory file may lack the last
        // bytes.
        archive.Close();
    }
    const QByteArray bytes = file.GetData();
    // Six bytes stand before the nine letters of the class name, which makes the 15 compared here.
    EXPECT_EQ(bytes.left(15).toHex(' '), QByteArray("ff ff 01 00 09 00 43 44 61 74 61 4e 6f 74 65"));
    // The second write is a back reference to object 2 (class 1, object 2).
    EXPECT_EQ(bytes.right(2).toHex(' '), QByteArray("02 00"));

    // Writing left the position at the end, so loading has to start again from the front.
    file.SeekToBegin();
    CArchive loading(&file, CArchive::load);
    CDataNote* read = nullptr;
    loading >> read;
    // The operator creates the note and the caller must free it. The owner takes it before the
    // assertion, which may leave the test early.
    std::unique_ptr<CDataNote> owner(read);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetNumber(), 12);
    EXPECT_EQ(read->GetObjectType(), "DataNote");
}

TEST(CDataNote, XmlKeepsTheDaysButNotTheTimeOfDayNorTheNumber)
{
    CDataNote note;
    note.SetNumber(9);
    note.SetCreated(COleDateTime(2024, 2, 29, 23, 59, 59));
    note.SetCreatedBy(COleDateTime(2024, 1, 2, 3, 4, 5));
    note.SetChangedBy(COleDateTime(2025, 12, 1, 8, 0, 0));
    note.SetLastChange(COleDateTime(2026, 3, 14, 10, 20, 30));
    note.SetObjectType("DataNote");
    // The angle brackets and the umlaut must come through printing and parsing unchanged, which
    // needs escaping in the XML text.
    note.SetStorageLocation(QString::fromUtf8("Keller <Süd>"));
    note.SetStation(2);

    TiXmlDocument document;
    TiXmlElement* root = AppendXmlElement(&document, "Root");
    EXPECT_TRUE(note.WriteXml(root, "Notiz"));
    TiXmlElement* element = XmlFirstChildElement(root, "Notiz");
    ASSERT_TRUE(element);
    EXPECT_EQ(GetXmlAttribute(element, "TypeOf"), "DataNote");
    EXPECT_EQ(GetXmlAttribute(element, "Erstellt_am"), FormatDate(COleDateTime(2024, 2, 29, 0, 0, 0)));
    EXPECT_EQ(GetXmlAttribute(element, "Station"), "2");

    std::unique_ptr<TiXmlDocument> parsed = ParseXml(PrintXml(&document));
    ASSERT_TRUE(parsed);
    CDataNote read;
    // The number is not part of the XML: 33 must still be there after the load, and the 9 of the
    // written note must not appear.
    read.SetNumber(33);
    EXPECT_TRUE(read.LoadFromXml(XmlFirstChildElement(XmlRootElement(parsed.get()), "Notiz")));
    EXPECT_EQ(read.GetNumber(), 33);
    EXPECT_EQ(read.GetCreated().GetDay(), 29);
    // The note was created at 23:59:59, but only the day was stored, so the hour comes back as 0.
    EXPECT_EQ(read.GetCreated().GetHour(), 0);
    EXPECT_EQ(read.GetCreatedBy().GetMonth(), 1);
    EXPECT_EQ(read.GetChangedBy().GetYear(), 2025);
    EXPECT_EQ(read.GetLastChange().GetDay(), 14);
    EXPECT_EQ(read.GetStorageLocation().q(), QString::fromUtf8("Keller <Süd>"));
    EXPECT_EQ(read.GetObjectType(), "DataNote");
    EXPECT_EQ(read.GetStation(), 2);
    EXPECT_FALSE(read.LoadFromXml(nullptr));
}

TEST(CDataNote, EmptyTextsAndStationZeroAreNotWritten)
{
    CDataNote note;
    TiXmlDocument document;
    note.WriteXml(&document, "DataNote");
    TiXmlElement* element = XmlRootElement(&document);
    ASSERT_TRUE(element);
    EXPECT_FALSE(HasXmlAttribute(element, "TypeOf"));
    EXPECT_FALSE(HasXmlAttribute(element, "Station"));
    EXPECT_EQ(XmlFirstChildElement(element, "ObjectTyp"), nullptr);
    EXPECT_EQ(XmlFirstChildElement(element, "Speicherort"), nullptr);
    // The date of the last change is written even for a fresh note, unlike the texts and the
    // station.
    EXPECT_TRUE(HasXmlAttribute(element, "letzte_Anderung"));
}

TEST(CDataNote, ResetKeepsTheNumberAndCloneIsEqual)
{
    CDataNote note;
    LoadSerialized(note, FixtureBytes("datanote-schema2.bin"));
    // The caller owns the clone.
    std::unique_ptr<CDataNote> copy(note.Clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(SerializedBytes(*copy).toHex(), SerializedBytes(note).toHex());

    note.Reset();
    EXPECT_EQ(note.GetNumber(), 7);
    EXPECT_EQ(note.GetStation(), 0);
    EXPECT_TRUE(note.GetStorageLocation().IsEmpty());
    EXPECT_TRUE(note.GetObjectType().IsEmpty());
    // The fixture was created in 2024, so a later year shows that Reset sets a new creation date
    // instead of keeping the old one.
    EXPECT_GT(note.GetCreated().GetYear(), 2024);
}

} // namespace
