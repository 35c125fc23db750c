// The records of the form-layout elements in the project file. The fixtures were built byte by byte from
// the stored layouts: each element with a data note numbered 7, in every schema of its class; the page
// settings also hold the back reference to that note.

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CRahmenelement.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "tests/formlayouts/FormLayoutTestTree.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Reads one object together with its class tag. The cast to CTreeEntry is unchecked, so the bytes
// must hold a tree entry; a null object comes back as null.
std::unique_ptr<CTreeEntry> ReadElement(const QByteArray& bytes, const CRuntimeClass* runtimeClass)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    // Owned at once, so that the object is freed if closing the archive throws.
    std::unique_ptr<CObject> object(archive.ReadObject(runtimeClass));
    archive.Close();
    return std::unique_ptr<CTreeEntry>(static_cast<CTreeEntry*>(object.release()));
}

QByteArray WriteElement(CTreeEntry& element)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // The cast picks the operator that stores an object with its class tag, which is the form
    // ReadElement expects. Calling Serialize directly would store the body alone.
    archive << static_cast<const CObject*>(&element);
    // Closing writes out what the archive still buffers, so it must come before the bytes are
    // taken from the file.
    archive.Close();
    return file.GetData();
}

// One stored element, and what must be found in it after reading.
struct Fixture
{
    const char* file;
    const CRuntimeClass* runtimeClass;
    int schema;
    // Checks the fields read; schema-dependent fields are checked against the schema.
    std::function<void(CTreeEntry*, int schema)> check;
};

void CheckText(CTreeEntry* entry, int schema)
{
    auto* text = dynamic_cast<CFormular_Text*>(entry);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetBezeichnungValue().q(), QString::fromUtf8("Anschrift Łódź"));
    EXPECT_EQ(text->GetText(), "[Bezeichnung], [x]");
    EXPECT_EQ(text->GetX(), 2.5);
    EXPECT_EQ(text->GetY(), 3.25);
    EXPECT_EQ(text->GetSchriftname(), "Arial");
    EXPECT_EQ(text->GetSchriftgroesse(), 12);
    // The alignment exists only from schema 2 on. A schema 1 record gives the default 0, although
    // the other fields are the same in both fixtures.
    EXPECT_EQ(text->GetAusrichtung(), schema == 2 ? 2 : 0);
    EXPECT_EQ(text->GetFett(), 1);
    EXPECT_EQ(text->GetKursiv(), 0);
}

void CheckLine(CTreeEntry* entry, int schema)
{
    auto* line = dynamic_cast<CFormular_Linie*>(entry);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetBezeichnungValue(), "Trennlinie");
    EXPECT_EQ(line->GetX(), 1.0);
    EXPECT_EQ(line->GetY(), 2.0);
    EXPECT_EQ(line->GetX2(), 19.0);
    EXPECT_EQ(line->GetY2(), 2.5);
    EXPECT_EQ(line->GetStrichstaerke(), 3);
    // The rectangle flag is the field that schema 1 lacks, so there it reads as 0.
    EXPECT_EQ(line->GetRechteck(), schema == 2 ? 1 : 0);
}

void CheckBitmap(CTreeEntry* entry, int schema)
{
    auto* bitmap = dynamic_cast<CFormular_Bitmap*>(entry);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetBezeichnungValue(), "Logo");
    EXPECT_EQ(bitmap->GetDateiname(), "/srv/bilder/logo.bmp");
    EXPECT_EQ(bitmap->GetX(), 1.5);
    EXPECT_EQ(bitmap->GetY(), 0.5);
    EXPECT_EQ(bitmap->GetHoehe(), 2.75);
    EXPECT_EQ(bitmap->GetNichtIsometrisch(), schema == 2 ? 1 : 0);
    // The width is expected from both schemas; only the flag checked before it is missing in
    // schema 1.
    EXPECT_EQ(bitmap->GetBreite(), 4.0);
}

// The page settings have a single schema, so the argument has no effect on what is expected.
void CheckPageSettings(CTreeEntry* entry, int /*schema*/)
{
    auto* settings = dynamic_cast<CLayouteinstellungen*>(entry);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->GetStartY(), 4.5);
    EXPECT_EQ(settings->GetAbstandUnten(), 2.5);
    EXPECT_EQ(settings->GetAbstandLinks(), 1.5);
    EXPECT_EQ(settings->GetAbstandRechts(), 1.25);
    EXPECT_EQ(settings->GetSpalteneinzugLinks(), 0.75);
    // Exact comparison works even for 0.3, because the stored double comes back with the same bits
    // as the literal.
    EXPECT_EQ(settings->GetSpalteneinzugRechts(), 0.3);
    EXPECT_EQ(settings->GetZeilenabstand(), 0.4);
}

// Classes with two schemas appear once for each. The frame element has no fields of its own to
// check, so its function is empty, but its note and its bytes are still compared.
const Fixture kFixtures[] = {
    {"formular-text-schema1.bin", RUNTIME_CLASS(CFormular_Text), 1, CheckText},
    {"formular-text-schema2.bin", RUNTIME_CLASS(CFormular_Text), 2, CheckText},
    {"formular-linie-schema1.bin", RUNTIME_CLASS(CFormular_Linie), 1, CheckLine},
    {"formular-linie-schema2.bin", RUNTIME_CLASS(CFormular_Linie), 2, CheckLine},
    {"formular-bitmap-schema1.bin", RUNTIME_CLASS(CFormular_Bitmap), 1, CheckBitmap},
    {"formular-bitmap-schema2.bin", RUNTIME_CLASS(CFormular_Bitmap), 2, CheckBitmap},
    {"layouteinstellungen-schema1.bin", RUNTIME_CLASS(CLayouteinstellungen), 1, CheckPageSettings},
    {"rahmenelement-schema1.bin", RUNTIME_CLASS(CRahmenelement), 1, [](CTreeEntry*, int) {}},
};

// The newest fixture of the same class.
QByteArray NewestFixture(const Fixture& fixture)
{
    // For example, formular-text-schema1.bin leads to formular-text-schema2.bin. The name
    // rahmenelement-schema2.bin yields no bytes, so that class falls back to its schema 1 file. A
    // schema 2 name is left unchanged.
    QString name = fixture.file;
    name.replace("schema1", "schema2");
    const QByteArray newest = FixtureBytes(name);
    return newest.isEmpty() ? FixtureBytes(fixture.file) : newest;
}

} // namespace

TEST(ElementArchiveTest, EverySchemaIsReadAndWithNoUpdateWrittenBackToTheSameBytes)
{
    KeepSchemaScope keep(true);
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        const QByteArray bytes = FixtureBytes(fixture.file);
        ASSERT_FALSE(bytes.isEmpty());
        std::unique_ptr<CTreeEntry> element = ReadElement(bytes, fixture.runtimeClass);
        ASSERT_NE(element, nullptr);
        fixture.check(element.get(), fixture.schema);
        ASSERT_NE(element->GetDataNote(), nullptr);
        EXPECT_EQ(element->GetDataNote()->GetNumber(), 7);
        // Equal bytes require the element to remember the schema it was read with: a schema 1
        // record must not gain the newer field on the way back.
        EXPECT_EQ(WriteElement(*element), bytes);
    }
}

TEST(ElementArchiveTest, WithoutNoUpdateAnOldSchemaIsWrittenAsTheNewestWithTheMissingFieldAtItsDefault)
{
    // With the scope off, writing uses the newest schema whatever was read.
    KeepSchemaScope keep(false);
    for (const Fixture& fixture : kFixtures) {
        SCOPED_TRACE(fixture.file);
        std::unique_ptr<CTreeEntry> element = ReadElement(FixtureBytes(fixture.file), fixture.runtimeClass);
        ASSERT_NE(element, nullptr);
        const QByteArray written = WriteElement(*element);
        std::unique_ptr<CTreeEntry> again = ReadElement(written, fixture.runtimeClass);
        ASSERT_NE(again, nullptr);
        // Read back in the newest schema, the field the old one lacks keeps its default.
        fixture.check(again.get(), fixture.schema);
        // Only the sizes can be compared: an upgraded text stores alignment 0 where the schema 2
        // fixture holds 2, yet both records have the same length.
        EXPECT_EQ(written.size(), NewestFixture(fixture).size());
    }
}

TEST(ElementArchiveTest, NewElementsWriteTheirNewestSchemaAndDefaults)
{
    CFormular_Text text;
    EXPECT_EQ(text.GetStoreVersion(), 2);
    // In a document, the entry has its note.
    TestLayoutDocument document;
    CLayouteinstellungen* settings = document.m_Root->Add(new CLayouteinstellungen);
    // These bytes hold the body without a class tag, so reading starts directly with the two
    // schema numbers.
    const QByteArray bytes = SerializedBytes(*settings);
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    int layoutSchema = 0;
    int frameSchema = 0;
    archive >> layoutSchema >> frameSchema;
    EXPECT_EQ(layoutSchema, 1);
    EXPECT_EQ(frameSchema, 1);
    // Both flags start with the opposite of the expected value, so the checks prove that
    // ReadObject has set them.
    bool isNew = false;
    CObject* note = archive.ReadObject(RUNTIME_CLASS(CDataNote), &isNew);
    EXPECT_TRUE(isNew);
    // No entry takes this note over, so the test has to free it. The second read returns the same
    // pointer and must not be given an owner of its own.
    std::unique_ptr<CObject> owned(note);
    ASSERT_NE(note, nullptr);
    bool againNew = true;
    EXPECT_EQ(archive.ReadObject(RUNTIME_CLASS(CDataNote), &againNew), note);
    EXPECT_FALSE(againNew);
    // The values carry no names in the record; reading them in this order is what ties each
    // default to its field.
    for (double expected : {5.0, 3.0, 2.0, 2.0, 0.5, 0.1, 0.2}) {
        double value = 0.0;
        archive >> value;
        EXPECT_EQ(value, expected);
    }
    archive.Close();
}

TEST(ElementArchiveTest, PageSettingsKeepTheOneNoteTheyReadTwice)
{
    KeepSchemaScope keep(true);
    const QByteArray bytes = FixtureBytes("layouteinstellungen-schema1.bin");
    {
        CDataNote* note = nullptr;
        std::unique_ptr<CTreeEntry> element = ReadElement(bytes, RUNTIME_CLASS(CLayouteinstellungen));
        ASSERT_NE(element, nullptr);
        note = element->GetDataNote();
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->GetNumber(), 7);
        // Written again, the one note is written in full and then named by its back reference.
        EXPECT_EQ(WriteElement(*element), bytes);
        // Writing must leave the entry with the note it had, not with a copy.
        EXPECT_EQ(element->GetDataNote(), note);
        // The entry frees its note once when it goes.
    }
}

TEST(ElementArchiveTest, AnUnknownSchemaIsAnArchiveErrorAndKeepsNothingHalfRead)
{
    // The number is the length of the class name in the file, for example 14 for CFormular_Text.
    // It is needed to find the schema behind the name.
    const std::pair<const char*, int> classes[] = {{"formular-text-schema2.bin", 14},
                                                   {"formular-linie-schema2.bin", 15},
                                                   {"formular-bitmap-schema2.bin", 16},
                                                   {"layouteinstellungen-schema1.bin", 20},
                                                   {"rahmenelement-schema1.bin", 14}};
    for (const auto& [file, nameLength] : classes) {
        const QByteArray fixture = FixtureBytes(file);
        // The schema follows the class tag: 0xFFFF, the class schema word, the name length word, the name.
        const int schemaOffset = 6 + nameLength;
        // One value below the valid range, one above the newest schema and a negative one.
        for (int schema : {0, 3, -1}) {
            SCOPED_TRACE(QString("%1 schema %2").arg(file).arg(schema).toStdString());
            QByteArray bytes = fixture;
            // Four bytes replace four, so everything behind the schema keeps its place and the
            // schema alone is wrong.
            bytes.replace(schemaOffset, 4, QByteArray(reinterpret_cast<const char*>(&schema), 4));
            EXPECT_THROW(ReadElement(bytes, nullptr), CArchiveException);

            // Read into an entry that held data: it is left at its defaults without a note, and the
            // archive has gone no further than the schema.
            std::unique_ptr<CTreeEntry> element = ReadElement(fixture, nullptr);
            ASSERT_NE(element, nullptr);
            // Serialize reads no class tag, so the body has to begin at the schema.
            const QByteArray body = bytes.mid(schemaOffset);
            CMemFile file(body);
            CArchive archive(&file, CArchive::load);
            EXPECT_THROW(element->Serialize(archive), CArchiveException);
            archive.Close();
            EXPECT_EQ(element->GetDataNote(), nullptr);
            // A new object of the same class supplies the defaults. As the compared bytes include
            // the schema number, the failed read may not leave a changed store version behind
            // either.
            std::unique_ptr<CObject> fresh(element->GetRuntimeClass()->CreateObject());
            EXPECT_EQ(SerializedBytes(*element), SerializedBytes(*fresh));
            EXPECT_EQ(element->GetPropertyValue("Bezeichnung"), "");
        }
    }
}

TEST(ElementArchiveTest, NoUpdateDropsWhatTheOldSchemaCannotHold)
{
    KeepSchemaScope keep(true);
    struct Row
    {
        const char* file;
        const CRuntimeClass* runtimeClass;
        const char* property; // a field schema 1 lacks
    };
    const Row rows[] = {
        {"formular-text-schema1.bin", RUNTIME_CLASS(CFormular_Text), "Ausrichtung"},
        {"formular-linie-schema1.bin", RUNTIME_CLASS(CFormular_Linie), "Rechteck"},
        {"formular-bitmap-schema1.bin", RUNTIME_CLASS(CFormular_Bitmap), "nicht isometrisch"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const QByteArray fixture = FixtureBytes(row.file);
        std::unique_ptr<CTreeEntry> element = ReadElement(fixture, row.runtimeClass);
        ASSERT_NE(element, nullptr);
        // The property can be set on the element in memory even though the schema it was read with
        // has no place for it.
        ASSERT_EQ(element->SetPropertyValue(QString::fromUtf8(row.property), "1"), 1);
        // The new value disappears without an error, and the record is byte for byte the old one.
        EXPECT_EQ(WriteElement(*element), fixture);
        std::unique_ptr<CTreeEntry> again = ReadElement(WriteElement(*element), row.runtimeClass);
        ASSERT_NE(again, nullptr);
        // After reading again the field is back at its default, which the alignment shows as a
        // number and the two flags as "Nein".
        EXPECT_EQ(again->GetPropertyValue(QString::fromUtf8(row.property)),
                  QString(row.property) == "Ausrichtung" ? "0" : "Nein");
    }
}
