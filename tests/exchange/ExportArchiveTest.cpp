// The records of the export entries in the project file. The fixtures were built byte by byte from the
// stored definitions: every schema of each class, the data note numbered 7 where a schema has one; a
// definition's field list holds one field of schema 1, a field's lists one condition of schema 1 and one
// rule.

#include "exchange/CBedingung.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Textaustausch.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Reads one object and passes its ownership to the caller. The static_cast is unchecked, so
// runtimeClass has to be a tree entry class. An exception from ReadObject goes through to the
// caller, which the test of unknown schemas relies on.
std::unique_ptr<CTreeEntry> ReadEntry(const QByteArray& bytes, const CRuntimeClass* runtimeClass)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(runtimeClass));
    archive.Close();
    return std::unique_ptr<CTreeEntry>(static_cast<CTreeEntry*>(object.release()));
}

QByteArray WriteEntry(CTreeEntry& entry)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // Writing through the CObject pointer stores the class header along with the data, which
    // ReadEntry needs to create the object again.
    archive << static_cast<const CObject*>(&entry);
    archive.Close();
    return file.GetData();
}

// Counts a null list as empty, so a list that was not created and one without elements compare
// alike.
int ListSize(CObArray* list)
{
    return list ? list->GetSize() : 0;
}

// Checks a definition against what its schema could store; a member the schema lacks must hold its
// default. At schema 3, for example, the program is read, but the quoting flag of schema 4 and the
// extras of schema 8 are still 0. A failed ASSERT leaves only this function, not the test that
// called it.
void CheckExport(CTreeEntry* entry, int schema)
{
    auto* definition = dynamic_cast<CExport*>(entry);
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetDateiname(), "/srv/export/kunden.txt");
    EXPECT_EQ(definition->GetTrennzeichen(), "Komma");
    EXPECT_EQ(definition->GetKopfzeileErstellen(), 1);
    EXPECT_EQ(definition->GetBeiJedemSpeichern(), schema >= 2 ? 1 : 0);
    EXPECT_EQ(definition->GetTextfelderMitAnfuehrungsstrichen(), schema >= 4 ? 1 : 0);
    EXPECT_EQ(definition->GetProgrammNachExportStarten(), schema >= 3 ? 1 : 0);
    EXPECT_EQ(definition->GetProgramm(), schema >= 3 ? "/usr/bin/true --x" : "");
    // The default is 1 and the fixtures store 0, so a value really read can be told from one left
    // alone.
    EXPECT_EQ(definition->GetWartenNachProgrammausfuehrung(), schema >= 3 ? 0 : 1);
    // Packs three flags into one number: 5 is 1 * 4 + 0 * 2 + 1, so Extra1 and Extra3 are set and
    // Extra2 is not.
    EXPECT_EQ(definition->GetExtra1() * 4 + definition->GetExtra2() * 2 + definition->GetExtra3(),
              schema >= 8 ? 5 : 0);
    ASSERT_EQ(ListSize(definition->GetExportfelder()), schema == 6 ? 0 : 1);
    if (schema == 6)
        return;
    auto* field = dynamic_cast<CExport_Feld*>(definition->GetExportfelder()->GetAt(0));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFeldname(), "Name");
    EXPECT_EQ(field->GetExportname(), "Kunde");
    // Reading has to restore both links of a child, to its parent entry and to the list that holds
    // it.
    EXPECT_EQ(field->GetParent(), definition);
    EXPECT_EQ(field->GetParentObArray(), definition->GetExportfelder());
}

// Checks a field in the same way: 30 characters, exporting on and no fixed text are the defaults
// expected below the schema that introduced each value.
void CheckField(CTreeEntry* entry, int schema)
{
    auto* field = dynamic_cast<CExport_Feld*>(entry);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetFeldname(), "Betrag");
    EXPECT_EQ(field->GetExportname().q(), QString::fromUtf8("Summe €"));
    EXPECT_EQ(field->GetExportieren(), schema >= 3 ? 0 : 1);
    EXPECT_EQ(field->GetZeichenanzahlBegrenzen(), schema >= 7 ? 1 : 0);
    EXPECT_EQ(field->GetAnzahlZeichen(), schema >= 7 ? 12 : 30);
    EXPECT_EQ(field->GetExportinhaltVorgeben(), schema >= 8 ? 1 : 0);
    EXPECT_EQ(field->GetExporttext(), schema >= 8 ? "fest" : "");
    // Conditions are stored from schema 2 on, except in schema 5, which has none.
    ASSERT_EQ(ListSize(field->GetBedingungen()), schema >= 2 && schema != 5 ? 1 : 0);
    if (ListSize(field->GetBedingungen())) {
        auto* condition = dynamic_cast<CBedingung*>(field->GetBedingungen()->GetAt(0));
        ASSERT_NE(condition, nullptr);
        EXPECT_EQ(condition->GetBezeichnung(), "< 100");
        EXPECT_EQ(condition->GetParent(), field);
    }
    ASSERT_EQ(ListSize(field->GetTextaustausch()), schema >= 8 ? 1 : 0);
    if (schema >= 8) {
        EXPECT_EQ(static_cast<CTreeEntry*>(field->GetTextaustausch()->GetAt(0))->GetBezeichnung(),
                  "\",\" -> \".\"");
    }
}

// The expected values are the same in each schema, so the number goes unused; the parameter stays
// to fit Fixture::check.
void CheckCondition(CTreeEntry* entry, int /*schema*/)
{
    auto* condition = dynamic_cast<CBedingung*>(entry);
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetBeziehung(), ">=");
    EXPECT_EQ(condition->GetWert(), "10");
}

void CheckRule(CTreeEntry* entry, int /*schema*/)
{
    auto* rule = dynamic_cast<CExport_Textaustausch*>(entry);
    ASSERT_NE(rule, nullptr);
    EXPECT_EQ(rule->GetSuchenNach().q(), QString::fromUtf8("ä"));
    EXPECT_EQ(rule->GetErsetzenMit(), "ae");
}

// One stored file with the class to read it as, whether its schema holds a data note, and the
// check for its contents.
struct Fixture
{
    QString file;
    const CRuntimeClass* runtimeClass;
    int schema;
    bool hasNote;
    std::function<void(CTreeEntry*, int)> check;
};

// Lists 21 files: eight schemas each of the definition and the field, four of the condition and
// one of the rule. The data note begins at schema 5, 4, 2 and 1 respectively.
std::vector<Fixture> Fixtures()
{
    std::vector<Fixture> fixtures;
    for (int schema = 1; schema <= 8; ++schema) {
        fixtures.push_back({QString("export-schema%1.bin").arg(schema), RUNTIME_CLASS(CExport), schema,
                            schema >= 5, CheckExport});
        fixtures.push_back({QString("export-feld-schema%1.bin").arg(schema), RUNTIME_CLASS(CExport_Feld),
                            schema, schema >= 4, CheckField});
    }
    for (int schema = 1; schema <= 4; ++schema)
        fixtures.push_back({QString("bedingung-schema%1.bin").arg(schema), RUNTIME_CLASS(CBedingung), schema,
                            schema >= 2, CheckCondition});
    fixtures.push_back(
        {"export-textaustausch-schema1.bin", RUNTIME_CLASS(CExport_Textaustausch), 1, true, CheckRule});
    return fixtures;
}

} // namespace

TEST(ExportArchiveTest, EverySchemaIsReadAndWithNoUpdateWrittenBackToTheSameBytes)
{
    // While this scope is set to true, an entry is written back in the schema it was read from.
    KeepSchemaScope keep(true);
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.file.toStdString());
        const QByteArray bytes = FixtureBytes(fixture.file);
        // A fixture that yields no bytes ends the test here, before anything tries to parse it.
        ASSERT_FALSE(bytes.isEmpty());
        std::unique_ptr<CTreeEntry> entry = ReadEntry(bytes, fixture.runtimeClass);
        ASSERT_NE(entry, nullptr);
        fixture.check(entry.get(), fixture.schema);
        // Has to be an ASSERT, because the number is read through this pointer just below.
        ASSERT_EQ(entry->GetDataNote() != nullptr, fixture.hasNote);
        if (fixture.hasNote) {
            EXPECT_EQ(entry->GetDataNote()->GetNumber(), 7);
        }
        EXPECT_EQ(WriteEntry(*entry), bytes);
    }
}

TEST(ExportArchiveTest, WithoutNoUpdateEverySchemaIsWrittenAsTheNewest)
{
    KeepSchemaScope keep(false);
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.file.toStdString());
        std::unique_ptr<CTreeEntry> entry = ReadEntry(FixtureBytes(fixture.file), fixture.runtimeClass);
        ASSERT_NE(entry, nullptr);
        std::unique_ptr<CTreeEntry> again = ReadEntry(WriteEntry(*entry), fixture.runtimeClass);
        ASSERT_NE(again, nullptr);
        // The check still gets the old schema number: writing as the newest adds places for the
        // later members, but they hold the defaults the first read gave them. A field of schema 1
        // comes back with 30 characters, not the 12 of the schema 7 fixture.
        fixture.check(again.get(), fixture.schema);
        // The children of the fixtures are old too, so only the leaves compare as bytes.
        if (fixture.runtimeClass == RUNTIME_CLASS(CBedingung) && fixture.hasNote) {
            // Conditions of schema 2 and 3 carry the same values and note as the schema 4 file, so
            // they must become equal to it. Schema 1 is left out because it has no note to write.
            EXPECT_EQ(WriteEntry(*entry), FixtureBytes("bedingung-schema4.bin"));
        }
        // The rule has a single schema, which is also its newest, so its bytes do not change.
        if (fixture.runtimeClass == RUNTIME_CLASS(CExport_Textaustausch)) {
            EXPECT_EQ(WriteEntry(*entry), FixtureBytes(fixture.file));
        }
    }
}

TEST(ExportArchiveTest, AnOldSchemaKeptByNoUpdateDropsWhatItCannotHold)
{
    KeepSchemaScope keep(true);
    // A field of schema 5 loses its conditions, one of schema 7 its rules and fixed text.
    for (int schema : {5, 7}) {
        SCOPED_TRACE(schema);
        std::unique_ptr<CTreeEntry> kept = ReadEntry(
            FixtureBytes(QString("export-feld-schema%1.bin").arg(schema)), RUNTIME_CLASS(CExport_Feld));
        auto* field = static_cast<CExport_Feld*>(kept.get());
        // The values are set to something other than their defaults first; otherwise finding the
        // defaults after the round trip would prove nothing.
        field->SetExporttext("neu");
        field->SetExportinhaltVorgeben(1);
        // Only the field of schema 5 needs a condition added, as the schema 7 fixture brings one,
        // which must survive.
        if (schema == 5)
            field->GetChildList("Bedingung")->Add(new CBedingung);
        field->GetChildList("Export Textaustausch")->Add(new CExport_Textaustausch);
        std::unique_ptr<CTreeEntry> back = ReadEntry(WriteEntry(*field), RUNTIME_CLASS(CExport_Feld));
        auto* read = static_cast<CExport_Feld*>(back.get());
        EXPECT_EQ(ListSize(read->GetBedingungen()), schema == 5 ? 0 : 1);
        EXPECT_EQ(ListSize(read->GetTextaustausch()), 0);
        EXPECT_EQ(read->GetExporttext(), "");
        EXPECT_EQ(read->GetExportinhaltVorgeben(), 0);
    }
    // A definition of schema 6 stores no field list.
    std::unique_ptr<CTreeEntry> kept = ReadEntry(FixtureBytes("export-schema6.bin"), RUNTIME_CLASS(CExport));
    static_cast<CExport*>(kept.get())->GetChildList("Export-Feld")->Add(new CExport_Feld);
    // The added field must leave no trace: the output equals the file that was read.
    EXPECT_EQ(WriteEntry(*kept), FixtureBytes("export-schema6.bin"));
}

TEST(ExportArchiveTest, AnUnknownSchemaIsAnArchiveError)
{
    for (const char* name : {"export-schema8.bin", "export-feld-schema8.bin", "bedingung-schema4.bin",
                             "export-textaustausch-schema1.bin"}) {
        // 0 lies below the first schema, and 9 lies above the newest of all four classes.
        for (int schema : {0, 9}) {
            SCOPED_TRACE(std::string(name) + " " + std::to_string(schema));
            QByteArray bytes = FixtureBytes(name);
            // The class header holds the length of the class name in bytes 4 and 5, low byte
            // first, and the name from byte 6. The casts keep a byte of 128 or more from turning
            // negative when widened.
            const int nameLength =
                static_cast<unsigned char>(bytes[4]) | (static_cast<unsigned char>(bytes[5]) << 8);
            // The object's own schema byte follows the name directly: with a name of 10 characters
            // it is at 16.
            const int at = 6 + nameLength;
            bytes[at] = static_cast<char>(schema);
            // Taking the class from the file's own header lets one loop serve four different
            // classes.
            const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(QString(bytes.mid(6, nameLength)));
            ASSERT_NE(runtimeClass, nullptr);
            EXPECT_THROW(ReadEntry(bytes, runtimeClass), CArchiveException);
        }
    }
}

TEST(ExportArchiveTest, ACopyArchiveCarriesTheOwnFieldsButNoChildList)
{
    std::unique_ptr<CTreeEntry> source =
        ReadEntry(FixtureBytes("export-feld-schema8.bin"), RUNTIME_CLASS(CExport_Feld));
    CExport_Feld copy;
    // The source holds one condition and one rule, as CheckField establishes for schema 8, so the
    // empty lists below show that the copy left them out.
    ASSERT_EQ(copy.CopyDataFrom(source.get(), 0), 1);
    EXPECT_EQ(copy.GetFeldname(), "Betrag");
    EXPECT_EQ(copy.GetExporttext(), "fest");
    EXPECT_EQ(ListSize(copy.GetBedingungen()), 0);
    EXPECT_EQ(ListSize(copy.GetTextaustausch()), 0);
}
