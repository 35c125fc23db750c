// The import entries: the values the supplements compute and an import field joins, properties by name,
// the XML form and the archive form, and the file request a definition answers.

#include "exchange/CDateiInfo.h"
#include "exchange/CImport_Feld.h"
#include "exchange/CImport_aus_Textdatei.h"
#include "exchange/CNummernkreis.h"
#include "exchange/CSuchtext.h"
#include "exchange/CVorzeichen.h"
#include "exchange/CZusatzspalte.h"
#include "platform/CArchive.h"
#include "platform/CArchiveException.h"
#include "platform/CMemFile.h"
#include "platform/CRuntimeClass.h"
#include "platform/XmlDocument.h"
#include "tree/CDataNote.h"
#include "tree/TreeEntryHooks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Hands a newly created child to the parent, which owns it from then on, and returns the same
// pointer with its own type so that the caller can go on setting values. The pointer is borrowed
// and must not be deleted or used after the parent is gone.
template <class Child> Child* AddChild(CTreeEntry& parent, const CString& listName, Child* child)
{
    CObArray* list = parent.GetChildList(listName);
    parent.AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    return child;
}

// Writes the entry as the root element under its own type name. The text is simplified, which
// trims it and turns each run of white space into one blank, so that the expected strings do not
// depend on line breaks or indentation.
QString XmlOf(CTreeEntry& entry)
{
    TiXmlDocument document;
    entry.WriteXml(&document, entry.GetTypeName());
    return PrintXml(XmlRootElement(&document)).q().simplified();
}

// Builds one record of the text file. Entries count its columns from 1: in Row({"x", "B", "C"})
// column 2 is "B", while column 0 means that no column is chosen.
CStringArray Row(std::initializer_list<const char*> fields)
{
    CStringArray row;
    for (const char* field : fields)
        row.Add(CString(field));
    return row;
}

QByteArray WriteEntry(CTreeEntry& entry)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    // Storing through a CObject pointer writes the class header as well, which ReadEntry needs and
    // whose bytes the schema test takes apart.
    archive << static_cast<const CObject*>(&entry);
    archive.Close();
    return file.GetData();
}

// The static cast checks nothing, so the runtime class passed in must be one derived from
// CTreeEntry.
std::unique_ptr<CTreeEntry> ReadEntry(const QByteArray& bytes, const CRuntimeClass* runtimeClass)
{
    CMemFile file(bytes);
    CArchive archive(&file, CArchive::load);
    std::unique_ptr<CObject> object(archive.ReadObject(runtimeClass));
    archive.Close();
    return std::unique_ptr<CTreeEntry>(static_cast<CTreeEntry*>(object.release()));
}

// Makes entries by type name, as the program's factory does.
class ImportFactory : public ::testing::Environment
{
public:
    // Googletest calls this once before the first test runs. Children read from XML are known by
    // their type name only, so the factory has to be in place by then.
    void SetUp() override
    {
        SetTreeEntryFactory([](const CString& typeName) -> CTreeEntry* {
            // Type names lack the leading C of the class: "Nummernkreis" is looked up as
            // "CNummernkreis". A name without a runtime class, or a class that is no tree entry,
            // gives null.
            const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(CString("C") + typeName);
            return runtimeClass ? dynamic_cast<CTreeEntry*>(runtimeClass->CreateObject()) : nullptr;
        });
    }
};

// The variable exists so that the registration runs during static initialisation, before the tests
// are started. Googletest takes ownership of the environment, so it must not be deleted here.
const auto* const factory = ::testing::AddGlobalTestEnvironment(new ImportFactory);

} // namespace

TEST(ImportEntriesTest, NummernkreisFindsTheFirstWholeNumberWithinItsRange)
{
    struct Case
    {
        const char* name;
        int column, min, max, takeNumber, takeText;
        const char* text;
        const char* expected;
    };
    // In the first case "Nr.0017," loses its leading letters and punctuation and reads as 17,
    // which lies in 10 to 20 and is returned without the zeros; the 3 is out of range. "A1B2"
    // keeps letters after its first digit and is no number. A match with neither flag set ends in
    // the alternative text, as does a column that is 0 or beyond the record.
    const Case cases[] = {
        {"leading letters dropped", 1, 10, 20, 1, 0, "Rechnung Nr.0017, Seite 3", "17"},
        {"nothing in range", 1, 10, 20, 1, 0, "Seite 3", "alt"},
        {"bounds inclusive", 1, 10, 20, 1, 0, "20", "20"},
        {"lone comma reads as 0", 1, 0, 0, 1, 0, "a, b", "0"},
        {"remainder with letters is no number", 1, 0, 9, 1, 0, "A1B2", "alt"},
        {"text instead of number", 1, 1, 9, 0, 1, "Nr 5", "fest"},
        {"number wins over text", 1, 1, 9, 1, 1, "5", "5"},
        {"neither flag goes on", 1, 1, 9, 0, 0, "5", "alt"},
        {"min above max never matches", 1, 9, 1, 1, 0, "5", "alt"},
        {"column 0", 0, 0, 0, 1, 0, "0", "alt"},
        {"column beyond a short record", 3, 0, 0, 1, 0, "0", "alt"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CNummernkreis range;
        range.SetSpalteInTextdatei(testCase.column);
        range.SetMinNummer(testCase.min);
        range.SetMaxNummer(testCase.max);
        range.SetNummerUebernehmen(testCase.takeNumber);
        range.SetTextUebernehmen(testCase.takeText);
        // The three possible answers differ: the number itself, "fest" for a match answered by
        // text, and "alt" when nothing applies. The result alone shows which branch was taken.
        range.SetWert("fest");
        range.SetAlternativtext("alt");
        // Each record has a single field, which makes column 3 lie beyond its end.
        EXPECT_EQ(range.ComputeValue(Row({testCase.text})).q(), QString(testCase.expected));
    }
}

TEST(ImportEntriesTest, SuchtextComparesExactlyAndAnswersByItsFlags)
{
    struct Case
    {
        const char* name;
        const char* search;
        int takeFound, takeOther;
        const char* text;
        const char* expected;
    };
    // A match may be anywhere in the field, and the answer is the search text, not the whole
    // field: "sehr eilig" gives "eilig". The other flag answers with the fixed value instead. An
    // empty search text is found in any text and gives an empty result, which differs from the
    // "alt" of a failed search.
    const Case cases[] = {
        {"found", "eilig", 1, 0, "sehr eilig", "eilig"},
        {"case counts", "abc", 1, 0, "ABC", "alt"},
        {"other text", "x", 0, 1, "x", "fest"},
        {"neither flag", "x", 0, 0, "x", "alt"},
        {"empty search text is found", "", 1, 0, "irgendwas", ""},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CSuchtext search;
        search.SetSpalteInTextdatei(1);
        search.SetSuchtext(testCase.search);
        search.SetGesuchtenTextUebernehmen(testCase.takeFound);
        search.SetAnderenTextUebernehmen(testCase.takeOther);
        search.SetWert("fest");
        search.SetAlternativtext("alt");
        EXPECT_EQ(search.ComputeValue(Row({testCase.text})).q(), QString(testCase.expected));
    }
}

TEST(ImportEntriesTest, VorzeichenGivesAFixedTextOrTheAmountByTheSign)
{
    struct Case
    {
        const char* name;
        int fixedPositive, amountPositive, fixedNegative, amountNegative;
        const char* text;
        const char* expected;
    };
    // The sign selects one pair of flags, and zero belongs to the positive pair: with "0" the
    // fixed negative flag is set, yet the answer is the amount "0,0000" and not "S". Amounts lose
    // their sign and get four decimals, so "-12,5" becomes "12,5000". Blanks count as 0, but an
    // empty text or one with two separators, as in "1.234,56", gives an empty result.
    const Case cases[] = {
        {"negative amount", 0, 1, 0, 1, "-12,5", "12,5000"},
        {"negative fixed", 0, 1, 1, 1, "-12,5", "S"},
        {"zero is not negative", 0, 1, 1, 0, "0", "0,0000"},
        {"two separators", 0, 1, 0, 1, "1.234,56", ""},
        {"empty text", 0, 1, 0, 1, "", ""},
        {"blanks read as 0", 0, 1, 0, 1, "   ", "0,0000"},
        {"positive fixed", 1, 0, 0, 1, "7", "H"},
        {"negative amount beside positive fixed", 1, 0, 0, 1, "-7", "7,0000"},
        {"neither flag", 0, 0, 0, 0, "-7", ""},
        {"both flags: fixed first", 1, 1, 1, 1, "3", "H"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CVorzeichen sign;
        sign.SetSpalteInTextdatei(1);
        sign.SetFesterWertPositiv(testCase.fixedPositive);
        sign.SetBetragPositiv(testCase.amountPositive);
        sign.SetFesterWertNegativ(testCase.fixedNegative);
        sign.SetBetragNegativ(testCase.amountNegative);
        sign.SetGroesserwert("H");
        sign.SetKleinerwert("S");
        EXPECT_EQ(sign.ComputeValue(Row({testCase.text})).q(), QString(testCase.expected));
    }
    // A new entry has no column chosen and answers with an empty text, although the record has a
    // field.
    CVorzeichen noColumn;
    EXPECT_EQ(noColumn.ComputeValue(Row({"5"})), "");
}

TEST(ImportEntriesTest, AnImportFieldJoinsItsValueWithTheAdditionalColumns)
{
    struct Case
    {
        const char* name;
        int fieldColumn;
        std::vector<int> columns;
        CStringArray row;
        const char* expected;
    };
    // Parts are joined by a carriage return and line feed. An additional column contributes its
    // prefix even if its field is empty, so "B" is followed by "P:"; with column 0 it contributes
    // neither prefix nor separator. In the last case the first supplement finds nothing and the
    // second supplies "ja", to which "P:C" is added.
    const Case cases[] = {
        {"column and one additional", 2, {3}, Row({"x", "B", "C"}), "B\r\nP:C"},
        {"prefix with an empty column is a part", 2, {3}, Row({"x", "B", ""}), "B\r\nP:"},
        {"additional column 0 adds nothing", 2, {0}, Row({"x", "B"}), "B"},
        {"no supplement value: parts joined", 0, {2, 3}, Row({"x", "B", "C"}), "P:B\r\nP:C"},
        {"second supplement after an empty first", 0, {3}, Row({"ja", "B", "C"}), "ja\r\nP:C"},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CImport_Feld field;
        field.SetSpalteInTextdatei(testCase.fieldColumn);
        // Searches for "nie", which is in none of the records, and stands first in the list. A
        // value can therefore only come from the supplement added after it.
        auto* empty = AddChild(field, "Importfeldergänzung", new CSuchtext);
        empty->SetSpalteInTextdatei(1);
        empty->SetSuchtext("nie");
        auto* search = AddChild(field, "Importfeldergänzung", new CSuchtext);
        search->SetSpalteInTextdatei(1);
        // Only the search text is set here; a new search text already answers with the text it
        // found, as the "ja" of the last case shows.
        search->SetSuchtext("ja");
        for (int column : testCase.columns) {
            auto* extra = AddChild(field, "Zusatzspalte", new CZusatzspalte);
            extra->SetSpalteInTextdatei(column);
            extra->SetPrefix("P:");
        }
        EXPECT_EQ(field.GetFieldValue(testCase.row).q(), QString(testCase.expected));
    }
}

TEST(ImportEntriesTest, PropertiesByNameTakeFlagWordsAndKeepTheTwoFesterWertApart)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    // Words and numbers both count as flags: "ja", "X" and the positive number 2 switch on, while
    // a negative number, an empty text or an unknown word switches off. An unknown word is still
    // accepted by SetPropertyValue, which returns 1.
    const Case cases[] = {{"ja", "Ja"},   {"2", "Ja"},  {"maybe", "Nein"},
                          {"-3", "Nein"}, {"", "Nein"}, {"X", "Ja"}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        CImport_aus_Textdatei definition;
        EXPECT_EQ(definition.SetPropertyValue("Oben einfügen", testCase.text), 1);
        EXPECT_EQ(definition.GetPropertyValue("Oben einfügen").q(), QString(testCase.expected));
        CNummernkreis range;
        range.SetPropertyValue("Nummer übernehmen", testCase.text);
        EXPECT_EQ(range.GetPropertyValue("Nummer übernehmen").q(), QString(testCase.expected));
    }
    CVorzeichen sign;
    // The name with the trailing blank must set its own flag and leave the one without the blank
    // at "Nein".
    sign.SetPropertyValue("fester Wert ", "ja");
    EXPECT_EQ(sign.GetPropertyValue("fester Wert "), "Ja");
    EXPECT_EQ(sign.GetPropertyValue("fester Wert"), "Nein");
    CImport_Feld field;
    // Leading digits are taken and the rest is dropped, so "12abc" gives 12. Text without leading
    // digits gives 0, the value for no column.
    EXPECT_EQ(field.SetPropertyValue("Spalte in Textdatei", "12abc"), 1);
    EXPECT_EQ(field.GetSpalteInTextdatei(), 12);
    field.SetPropertyValue("Spalte in Textdatei", "abc");
    EXPECT_EQ(field.GetSpalteInTextdatei(), 0);
    // The key form of the name can be read but not set: the call returns 0, and reading it later
    // gives the import name.
    EXPECT_EQ(field.SetPropertyValue("Key Importname", "x"), 0);
    field.SetImportname("Name");
    EXPECT_EQ(field.GetPropertyValue("Key Importname"), "Name");
    // The column shows as 0 because the "abc" set above replaced the 12.
    EXPECT_EQ(field.ReplacePlaceholders("[Importname]/[Spalte in Textdatei]"), "Name/0");
    CImport_aus_Textdatei definition;
    EXPECT_EQ(definition.GetBezeichnung(), "Import aus Textdatei: ");
}

TEST(ImportEntriesTest, XmlWritesOnlyWhatDiffersAndReadsItBack)
{
    CImport_aus_Textdatei fresh;
    // A new entry has nothing but defaults and so writes only its type. A changed default in a
    // class would show up here as an extra attribute.
    EXPECT_EQ(XmlOf(fresh).toStdString(), "<Import_aus_Textdatei TypeOf=\"Import_aus_Textdatei\" />");
    CNummernkreis range;
    EXPECT_EQ(XmlOf(range).toStdString(), "<Nummernkreis TypeOf=\"Nummernkreis\" />");
    CVorzeichen sign;
    // Both flags are set against their defaults, hence one "Y" and one "N". The blank at the end
    // of "fester Wert " becomes an underscore, which keeps the two names apart in XML too.
    sign.SetFesterWertPositiv(1);
    sign.SetBetragNegativ(0);
    EXPECT_EQ(XmlOf(sign).toStdString(),
              "<Vorzeichen TypeOf=\"Vorzeichen\" fester_Wert_=\"Y\" Betrag=\"N\" />");

    CImport_aus_Textdatei definition;
    // The ampersand has to be escaped when written and restored when read.
    definition.SetDateiname("/daten/a&b.txt");
    definition.SetTrennzeichen("Tabulator");
    definition.SetWartenNachProgrammausfuehrung(0);
    definition.SetObenEinfuegen(1);
    auto* field = AddChild(definition, "Import-Feld", new CImport_Feld);
    field->SetImportname("Name");
    field->SetSpalteInTextdatei(2);
    auto* search = AddChild(*field, "Importfeldergänzung", new CSuchtext);
    search->SetSuchtext("eilig");
    search->SetGesuchtenTextUebernehmen(0);
    AddChild(*field, "Zusatzspalte", new CZusatzspalte)->SetPrefix("Ort: ");
    TiXmlDocument document;
    // CreateFromXmlText is given the element inside an enclosing root, not as the root itself. The
    // document owns this element once it is linked, so it is not deleted here.
    TiXmlElement* root = new TiXmlElement("Root");
    document.LinkEndChild(root);
    definition.WriteXml(root, "Import_aus_Textdatei");
    const CString text = PrintXml(root);
    std::unique_ptr<CImport_aus_Textdatei> copy(
        CImport_aus_Textdatei::CreateFromXmlText(text, "Import_aus_Textdatei", nullptr));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDateiname(), "/daten/a&b.txt");
    EXPECT_EQ(copy->GetTrennzeichen(), "Tabulator");
    EXPECT_EQ(copy->GetWartenNachProgrammausfuehrung(), 0);
    EXPECT_EQ(copy->GetObenEinfuegen(), 1);
    // The header line flag was not set and so is not in the text; the copy must hold its default
    // 0.
    EXPECT_EQ(copy->GetKopfzeile(), 0);
    ASSERT_EQ(copy->GetImportfelder()->GetSize(), 1);
    auto* copiedField = dynamic_cast<CImport_Feld*>(copy->GetImportfelder()->GetAt(0));
    ASSERT_NE(copiedField, nullptr);
    EXPECT_EQ(copiedField->GetImportname(), "Name");
    EXPECT_EQ(copiedField->GetSpalteInTextdatei(), 2);
    ASSERT_EQ(copiedField->GetImportfelderganzungen()->GetSize(), 1);
    auto* copiedSearch = dynamic_cast<CSuchtext*>(copiedField->GetImportfelderganzungen()->GetAt(0));
    ASSERT_NE(copiedSearch, nullptr);
    EXPECT_EQ(copiedSearch->GetSuchtext(), "eilig");
    EXPECT_EQ(copiedSearch->GetGesuchtenTextUebernehmen(), 0);
    EXPECT_EQ(copiedSearch->GetParent(), copiedField);
    auto* copiedColumn = dynamic_cast<CZusatzspalte*>(copiedField->GetZusatzspalten()->GetAt(0));
    ASSERT_NE(copiedColumn, nullptr);
    EXPECT_EQ(copiedColumn->GetPrefix(), "Ort: ");

    // Only a capital "Y" switches a flag on. The flag is 1 in a new entry, so the 0 below proves
    // that the "y" was read and taken as off, not skipped. The iID attribute comes back as the
    // number of the data note.
    std::unique_ptr<CNummernkreis> lowerY(CNummernkreis::CreateFromXmlText(
        "<Root><Nummernkreis TypeOf=\"Nummernkreis\" Nummer_ubernehmen=\"y\" iID=\"7\"/></Root>",
        "Nummernkreis", nullptr));
    ASSERT_NE(lowerY, nullptr);
    EXPECT_EQ(lowerY->GetNummerUebernehmen(), 0);
    EXPECT_EQ(lowerY->GetPropertyValue("DataNoteId"), "7");
}

TEST(ImportEntriesTest, TheArchiveFormCarriesEveryClassWithItsChildrenAndOneDataNote)
{
    CImport_aus_Textdatei definition;
    definition.SetDateiname("/daten/x.txt");
    definition.SetDateiNachImportLoeschen(1);
    definition.SetObenEinfuegen(1);
    auto* field = AddChild(definition, "Import-Feld", new CImport_Feld);
    field->SetImportname("Betrag");
    auto* sign = AddChild(*field, "Importfeldergänzung", new CVorzeichen);
    sign->SetSpalteInTextdatei(4);
    sign->SetKleinerwert("S");
    // The note hangs on a supplement two levels below the definition, so it passes through the
    // nested lists on its way out and back.
    sign->SetDataNote(new CDataNote);
    sign->GetDataNote()->SetNumber(41);
    AddChild(*field, "Importfeldergänzung", new CNummernkreis)->SetMaxNummer(99);
    AddChild(*field, "Zusatzspalte", new CZusatzspalte)->SetSpalteInTextdatei(3);
    const QByteArray bytes = WriteEntry(definition);
    std::unique_ptr<CTreeEntry> read = ReadEntry(bytes, RUNTIME_CLASS(CImport_aus_Textdatei));
    auto* copy = dynamic_cast<CImport_aus_Textdatei*>(read.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetDateiname(), "/daten/x.txt");
    EXPECT_EQ(copy->GetDateiNachImportLoeschen(), 1);
    EXPECT_EQ(copy->GetObenEinfuegen(), 1);
    auto* copiedField = dynamic_cast<CImport_Feld*>(copy->GetImportfelder()->GetAt(0));
    ASSERT_NE(copiedField, nullptr);
    ASSERT_EQ(copiedField->GetImportfelderganzungen()->GetSize(), 2);
    auto* copiedSign = dynamic_cast<CVorzeichen*>(copiedField->GetImportfelderganzungen()->GetAt(0));
    ASSERT_NE(copiedSign, nullptr);
    EXPECT_EQ(copiedSign->GetSpalteInTextdatei(), 4);
    EXPECT_EQ(copiedSign->GetKleinerwert(), "S");
    // This flag was never set; the archive must carry its default 1 along with the values that
    // were changed.
    EXPECT_EQ(copiedSign->GetBetragPositiv(), 1);
    // The note read twice stays the entry's one note.
    ASSERT_NE(copiedSign->GetDataNote(), nullptr);
    EXPECT_EQ(copiedSign->GetDataNote()->GetNumber(), 41);
    auto* copiedRange = dynamic_cast<CNummernkreis*>(copiedField->GetImportfelderganzungen()->GetAt(1));
    ASSERT_NE(copiedRange, nullptr);
    EXPECT_EQ(copiedRange->GetMaxNummer(), 99);
    EXPECT_EQ(copiedRange->GetNummerUebernehmen(), 1);
    auto* copiedColumn = dynamic_cast<CZusatzspalte*>(copiedField->GetZusatzspalten()->GetAt(0));
    ASSERT_NE(copiedColumn, nullptr);
    EXPECT_EQ(copiedColumn->GetSpalteInTextdatei(), 3);
    // Writing the copy again must give the same bytes, which also covers the members not compared
    // above.
    EXPECT_EQ(WriteEntry(*copy), bytes);
}

TEST(ImportEntriesTest, AnUnknownSchemaIsAnArchiveError)
{
    CImport_aus_Textdatei definition;
    CImport_Feld field;
    CZusatzspalte column;
    CSuchtext search;
    // The element type is spelled out because the four addresses have different types and could
    // not be deduced as one list.
    for (CTreeEntry* entry : std::initializer_list<CTreeEntry*>{&definition, &field, &column, &search}) {
        for (int schema : {0, 9}) {
            SCOPED_TRACE(entry->GetTypeName().q().toStdString() + " " + std::to_string(schema));
            QByteArray bytes = WriteEntry(*entry);
            // The archive begins with a class tag and a class schema of two bytes each, then the
            // length of the class name, low byte first, and the name from byte 6 on. The casts to
            // unsigned keep a length byte of 128 or more from turning negative.
            const int nameLength =
                static_cast<unsigned char>(bytes[4]) | (static_cast<unsigned char>(bytes[5]) << 8);
            // The entry's own schema follows the name: for "CSuchtext" with its 9 letters it is
            // byte 15. The class header stays intact, so the error must come from the entry's
            // reading and not from the class lookup.
            bytes[6 + nameLength] = static_cast<char>(schema);
            const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(QString(bytes.mid(6, nameLength)));
            ASSERT_NE(runtimeClass, nullptr);
            EXPECT_THROW(ReadEntry(bytes, runtimeClass), CArchiveException);
        }
    }
}

TEST(ImportEntriesTest, TheDefinitionAnswersTheFileRequestWithItsNameAndSeparator)
{
    struct Case
    {
        const char* trennzeichen;
        char expected;
    };
    // The names are compared with their capital letter: "Komma" gives a comma, while "komma" is
    // unknown and gives 0.
    const Case cases[] = {{"Semikolon", ';'}, {"Tabulator", '\t'}, {"Komma", ','}, {"komma", 0}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.trennzeichen);
        CImport_aus_Textdatei outer;
        outer.SetDateiname("/aussen.txt");
        // One definition is placed inside another so that two of them could answer the request on
        // the way to the top.
        auto* inner = AddChild(outer, "Import-Feld", new CImport_aus_Textdatei);
        inner->SetDateiname("/innen.txt");
        inner->SetTrennzeichen(testCase.trennzeichen);
        CDateiInfo request;
        inner->AcceptToTop(&request);
        // The inner definition, where the request starts, must be the one that answers;
        // "/aussen.txt" here would mean that the outer one had replaced its answer.
        EXPECT_EQ(request.GetDateiname(), "/innen.txt");
        EXPECT_EQ(request.GetTrennzeichen(), testCase.expected);
    }
}
