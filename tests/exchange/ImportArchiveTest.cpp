// The records of the import entries in the project file against fixtures built byte by byte from the
// stored layouts (MakeImportFixtures.py): a supplement of each kind whose data note is stored once and
// then referred back to, an additional column, import fields of the oldest and the newest schema with
// their two lists, and definitions of schemas 1, 5 (no field list) and 8. The data notes are numbered 7.

#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CZusatzspalte.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

using Properties = std::vector<std::pair<const char*, QString>>;

// Reads one stored object of the given class; an object that is not a CTreeEntry comes back as
// null. An exception raised while reading passes through to the caller, which the check on a wrong
// note reference relies on. The memory file is declared before the archive because the archive
// works on its address and must be destroyed first.
std::unique_ptr<CTreeEntry> ReadEntry(const QByteArray& bytes, const CRuntimeClass* runtimeClass)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(runtimeClass));
    archive.Close();
    return std::unique_ptr<CTreeEntry>(dynamic_cast<CTreeEntry*>(object.release()));
}

QByteArray WriteEntry(CTreeEntry& entry)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // The cast to a CObject pointer selects the operator that stores the class header ahead of the
    // object's members, the form that ReadObject expects.
    archive << static_cast<const CObject*>(&entry);
    // Closing flushes the archive's buffer into the memory file; bytes taken before that could
    // lack the end of the entry.
    archive.Close();
    return file.GetData();
}

// Compares just the names listed, so a fixture may leave properties out. The expectations do not
// stop the loop, and each mismatch is reported with its property name.
void ExpectProperties(CTreeEntry* entry, const Properties& properties)
{
    for (const auto& [name, value] : properties)
        EXPECT_EQ(entry->GetPropertyValue(name).q(), value) << name;
}

// An entry without a data note gives -1, so that the fixture table can state the absence of a note
// as a plain number.
int NoteNumber(CTreeEntry* entry)
{
    return entry->GetDataNote() ? entry->GetDataNote()->GetNumber() : -1;
}

// Expected both of the search text stored alone and of the one stored as a child in the schema 6
// import field, so a change here affects two tests.
const Properties kSuchtext = {
    {"Bezeichnung", "Eilt"}, {"Spaltenname in Textdatei", "Art"}, {"Spalte in Textdatei", "3"},
    {"Suchtext_", "eilig"},  {"gesuchten Text übernehmen", "Ja"}, {"anderen Text übernehmen", "Nein"},
    {"Wert", "E"},           {"Alternativtext", "normal"}};

struct Fixture
{
    const char* file;
    const CRuntimeClass* runtimeClass;
    Properties properties;
    // The expected result of NoteNumber, with -1 for an entry that must have no note.
    int note;
};

// The trailing blank in some names of the sign entry is part of the key: "fester Wert " is
// expected to be "Ja" and "fester Wert" to be "Nein" in the same entry. Trimming the names would
// merge the two.
std::vector<Fixture> Fixtures()
{
    return {
        {"import-suchtext-schema1.bin", RUNTIME_CLASS(CSuchtext), kSuchtext, 7},
        {"import-nummernkreis-schema1.bin",
         RUNTIME_CLASS(CNummernkreis),
         {{"Bezeichnung", "Rechnungsnummer"},
          {"Spaltenname in Textdatei", "Betreff"},
          {"Spalte in Textdatei", "2"},
          {"min-Nummer", "10"},
          {"max-Nummer", "20"},
          {"Nummer übernehmen", "Ja"},
          {"Text übernehmen", "Ja"},
          {"Wert", "R"},
          {"Alternativtext", "keine"}},
         7},
        {"import-vorzeichen-schema1.bin",
         RUNTIME_CLASS(CVorzeichen),
         {{"Bezeichnung", "Saldo"},
          {"Spaltenname in Textdatei", "Betrag"},
          {"Spalte in Textdatei", "4"},
          {"fester Wert ", "Ja"},
          {"Groesserwert", "Haben"},
          {"Betrag ", "Nein"},
          {"fester Wert", "Nein"},
          {"Kleinerwert", "Soll"},
          {"Betrag", "Ja"}},
         7},
        {"import-zusatzspalte-schema1.bin",
         RUNTIME_CLASS(CZusatzspalte),
         {{"Spaltenname in Textdatei", "Ort"}, {"Spalte in Textdatei", "5"}, {"Prefix", "Ort: "}},
         7},
        {"import-feld-schema1.bin",
         RUNTIME_CLASS(CImport_Feld),
         {{"Importname", "Name"}, {"Spaltenname in Textdatei", "Kunde"}, {"Spalte in Textdatei", "2"}},
         -1},
        {"import-feld-schema6.bin",
         RUNTIME_CLASS(CImport_Feld),
         {{"Importname", "Name"}, {"Spaltenname in Textdatei", "Kunde"}, {"Spalte in Textdatei", "2"}},
         7},
        {"import-aus-textdatei-schema1.bin",
         RUNTIME_CLASS(CImport_aus_Textdatei),
         {{"Dateiname", "/srv/import/kunden.txt"},
          {"Trennzeichen", "Tabulator"},
          {"Textdatei enthält eine Kopfzeile", "Ja"},
          {"immer beim Öffnen des Projektes importieren", "Nein"},
          {"Programm vor Import starten", "Nein"},
          {"Programm", ""},
          {"Warten nach Programmausführung", "Ja"},
          {"Datei nach Import löschen", "Nein"},
          {"Oben einfügen", "Nein"}},
         -1},
        {"import-aus-textdatei-schema5.bin",
         RUNTIME_CLASS(CImport_aus_Textdatei),
         {{"immer beim Öffnen des Projektes importieren", "Ja"},
          {"Programm vor Import starten", "Ja"},
          {"Programm", "/usr/bin/true --x"},
          {"Warten nach Programmausführung", "Nein"},
          {"Datei nach Import löschen", "Nein"}},
         7},
        {"import-aus-textdatei-schema8.bin",
         RUNTIME_CLASS(CImport_aus_Textdatei),
         {{"Dateiname", "/srv/import/kunden.txt"},
          {"Trennzeichen", "Tabulator"},
          {"Programm", "/usr/bin/true --x"},
          {"Warten nach Programmausführung", "Nein"},
          {"Datei nach Import löschen", "Ja"},
          {"Oben einfügen", "Ja"}},
         7},
    };
}

// A missing list counts as empty. Asserting a size of 1 therefore also rules out a null list
// before GetAt(0) is called on it.
int ListSize(CObArray* list)
{
    return list ? list->GetSize() : 0;
}

} // namespace

TEST(ImportArchiveTest, EachFixtureReadsIntoItsPropertiesAndWithNoUpdateWritesBackTheSameBytes)
{
    // The scope spans both reading and writing. A fixture of an old schema can only come back byte
    // for byte if the entry is written in the schema it was read from.
    KeepSchemaScope keep(true);
    for (const Fixture& fixture : Fixtures()) {
        SCOPED_TRACE(fixture.file);
        const QByteArray bytes = FixtureBytes(fixture.file);
        ASSERT_FALSE(bytes.isEmpty());
        std::unique_ptr<CTreeEntry> entry = ReadEntry(bytes, fixture.runtimeClass);
        ASSERT_NE(entry, nullptr);
        // Equal bytes also cover stored members that the fixture's property list does not name.
        EXPECT_EQ(WriteEntry(*entry), bytes);
        ExpectProperties(entry.get(), fixture.properties);
        EXPECT_EQ(NoteNumber(entry.get()), fixture.note);
    }
}

TEST(ImportArchiveTest, ASupplementsSecondDataNoteIsAReferenceToItsFirst)
{
    KeepSchemaScope keep(true);
    const QByteArray bytes = FixtureBytes("import-suchtext-schema1.bin");
    // The class and object of the search text take the indices 1 and 2, the data note's class and
    // object 3 and 4: the note's members are followed by the word 4.
    const QByteArray note = FixtureBytes("datanote-schema2.bin");
    // Searching for the complete stored note finds where its members end. The position must be
    // above 0, not merely found, because the headers of the search text and of the note come
    // first.
    const qsizetype noteAt = bytes.indexOf(note);
    ASSERT_GT(noteAt, 0);
    // The length 2 is given because the word contains a zero byte, at which a plain string literal
    // would end. The low byte comes first, so 04 00 is index 4.
    EXPECT_EQ(bytes.mid(noteAt + note.size(), 2), QByteArray("\x04\x00", 2));
    std::unique_ptr<CTreeEntry> entry = ReadEntry(bytes, RUNTIME_CLASS(CSuchtext));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(NoteNumber(entry.get()), 7);
    // A reference to any other object than the note is refused.
    QByteArray wrong = bytes;
    // Only the low byte changes, which turns the word 4 into 2: a valid index, but that of the
    // search text itself.
    wrong[noteAt + note.size()] = 2;
    EXPECT_THROW(ReadEntry(wrong, RUNTIME_CLASS(CSuchtext)), CException);
}

TEST(ImportArchiveTest, ChildrenComeBackInTheirListsWithTheirParent)
{
    KeepSchemaScope keep(true);
    // This pointer owns the whole tree; the field, lists and children fetched below are borrowed
    // from it and end with it.
    std::unique_ptr<CTreeEntry> read =
        ReadEntry(FixtureBytes("import-feld-schema6.bin"), RUNTIME_CLASS(CImport_Feld));
    auto* field = dynamic_cast<CImport_Feld*>(read.get());
    ASSERT_NE(field, nullptr);
    CObArray* supplements = field->GetChildList("Importfeldergänzung");
    CObArray* columns = field->GetChildList("Zusatzspalte");
    ASSERT_EQ(ListSize(supplements), 1);
    ASSERT_EQ(ListSize(columns), 1);
    auto* search = dynamic_cast<CSuchtext*>(supplements->GetAt(0));
    ASSERT_NE(search, nullptr);
    // The child must hold the same values as the search text that is stored on its own.
    ExpectProperties(search, kSuchtext);
    EXPECT_EQ(search->GetParent(), field);
    auto* column = dynamic_cast<CZusatzspalte*>(columns->GetAt(0));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->GetPrefix(), "Ort: ");
    EXPECT_EQ(column->GetParent(), field);

    for (const char* name : {"import-aus-textdatei-schema1.bin", "import-aus-textdatei-schema5.bin",
                             "import-aus-textdatei-schema8.bin"}) {
        SCOPED_TRACE(name);
        std::unique_ptr<CTreeEntry> entry =
            ReadEntry(FixtureBytes(name), RUNTIME_CLASS(CImport_aus_Textdatei));
        auto* definition = dynamic_cast<CImport_aus_Textdatei*>(entry.get());
        ASSERT_NE(definition, nullptr);
        CObArray* fields = definition->GetChildList("Import-Feld");
        // The schema 5 definition stores no field list, so a size of 0 is expected there, whether
        // the list is null or empty. The other two must hold one field.
        const bool hasList = !QByteArray(name).contains("schema5");
        ASSERT_EQ(ListSize(fields), hasList ? 1 : 0);
        if (hasList) {
            auto* child = dynamic_cast<CImport_Feld*>(fields->GetAt(0));
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->GetImportname(), "Name");
            // The parent must be the definition just read, so the link is set up again during
            // loading.
            EXPECT_EQ(child->GetParent(), definition);
        }
    }
}
