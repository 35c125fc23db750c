// What the export's entries contribute per record: the value an export field writes into a data line
// and the verdict of the conditions, through the line and condition visitors an answerer of the export
// request hands to the definition.

#include "exchange/CBedingung.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/CspExportBedingung.h"
#include "exchange/CspExportZeile.h"
#include "platform/CArchive.h"
#include "platform/CMemFile.h"
#include "tests/exchange/ExportTestTree.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// The parent owns the child from here on. Returning it with its own type lets callers set values
// on it directly.
template <class Child> Child* AddChild(CTreeEntry& parent, const CString& listName, Child* child)
{
    CObArray* list = parent.GetChildList(listName);
    parent.AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    return child;
}

QString FromUtf16(const QByteArray& bytes)
{
    // The size is halved because the length is wanted in 16-bit units, not bytes.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
}

// The defaults describe a plain first column with a semicolon, no quotes and no limit, so a table
// row names only what differs.
struct LineCase
{
    const char* name;
    QString value;
    QString expected;
    const char* separator = ";";
    int quotes = 0;
    int firstColumn = 1;
    int limit = 0; // 0: no limit; below 0: a limit of 0
    const char* fixedText = nullptr;
    std::vector<std::pair<const char*, const char*>> rules = {};
    int exportieren = 1;
};

} // namespace

TEST(ExportValuesTest, AFieldWritesTheRecordValueEscapedCutReplacedAndFittedToTheSeparator)
{
    // Line breaks are escaped before the cut: "a\nbcd" becomes a, backslash, n, b, c, d, and a
    // limit of 3 leaves "a\n" with the escape intact. Each rule works on the result of the one
    // before, so "ab" turns into "bb" and then "cc", yet within one rule inserted text is not
    // searched again: "aa" gives "aaaa". Unquoted, a comma that is also the separator becomes a
    // point and any other separator in the table a blank; quoted values stay unchanged.
    const LineCase cases[] = {
        {"line break escaped", "a\r\nb", "a\\n b"},
        {"lone carriage return dropped", "a\rb", "ab"},
        {"limit", "abcde", "abc", ";", 0, 1, 3},
        {"limit counted after escaping", "a\nbcd", "a\\n", ";", 0, 1, 3},
        {"limit zero", "abc", "", ";", 0, 1, -1},
        {"fixed text neither cut nor escaped", "x", "langer\nText", ";", 0, 1, 3, "langer\nText"},
        {"inserted text not searched again", "aa", "aaaa", ";", 0, 1, 0, nullptr, {{"a", "aa"}}},
        {"rules in list order", "ab", "cc", ";", 0, 1, 0, nullptr, {{"a", "b"}, {"b", "c"}}},
        {"rule case-sensitive", "aA", "xA", ";", 0, 1, 0, nullptr, {{"a", "x"}}},
        {"empty search text", "ab", "ab", ";", 0, 1, 0, nullptr, {{"", "x"}}},
        {"rule applies to the fixed text", "x", "Fest", ";", 0, 1, 0, "fest", {{"f", "F"}}},
        {"quoted value unchanged", "a;\"b,", "\"a;\"b,\"", ";", 1},
        {"decimal comma with comma separator", "3,5", "3.5", ","},
        {"separator becomes a blank", "a;b", "a b", ";"},
        {"tab separator becomes a blank", "a\tb", "a b", "\t"},
        {"comma kept with semicolon separator", "3,5", "3,5", ";"},
        {"separator before a later column", "v", ";v", ";", 0, 0},
        {"unknown property", QString(), "", ";"},
    };
    for (const LineCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        CExport_Feld field;
        field.SetFeldname("Wert");
        field.SetExportieren(testCase.exportieren);
        // Since 0 means no limit in the table, a negative number stands for a real limit of 0,
        // which turns "abc" into an empty text.
        if (testCase.limit != 0) {
            field.SetZeichenanzahlBegrenzen(1);
            field.SetAnzahlZeichen(testCase.limit < 0 ? 0 : testCase.limit);
        }
        if (testCase.fixedText) {
            field.SetExportinhaltVorgeben(1);
            field.SetExporttext(testCase.fixedText);
        }
        for (const auto& [search, replace] : testCase.rules) {
            auto* rule = AddChild(field, "Export Textaustausch", new CExport_Textaustausch);
            rule->SetSuchenNach(search);
            rule->SetErsetzenMit(replace);
        }
        // A null string gives a record without the property at all, which must come out as an
        // empty value.
        MockRecord record(testCase.value.isNull() ? QMap<QString, QString>{}
                                                  : QMap<QString, QString>{{"Wert", testCase.value}});
        CMemFile file;
        CArchive archive(&file, CArchive::store);
        CspExportZeile line;
        line.SetOutput(&archive);
        line.SetRecord(&record);
        line.SetErsteSpalte(testCase.firstColumn);
        line.SetTrennzeichen(testCase.separator);
        line.SetAnfuehrungszeichen(testCase.quotes);
        field.Accept(&line);
        // Closed before the bytes are read, because the archive may still hold buffered output.
        archive.Close();
        EXPECT_EQ(FromUtf16(file.GetData()), testCase.expected);
        // Once a field has written, the first-column flag is 0, so the next field puts a separator
        // in front of its value.
        EXPECT_EQ(line.GetErsteSpalte(), 0);
    }
}

TEST(ExportValuesTest, ADefinitionWritesTheLineOfItsExportedFieldsOnly)
{
    CExport definition;
    // Hidden fields stand before and between the exported ones, so a separator written for one of
    // them would show in the result.
    for (auto [name, exported] : {std::pair{"A", 0}, {"B", 1}, {"C", 0}, {"D", 1}}) {
        auto* field = AddChild(definition, "Export-Feld", new CExport_Feld);
        field->SetFeldname(name);
        field->SetExportieren(exported);
    }
    MockRecord record({{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}});
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    CspExportZeile line;
    line.SetOutput(&archive);
    line.SetRecord(&record);
    line.SetTrennzeichen(",");
    line.SetAnfuehrungszeichen(1);
    definition.Accept(&line);
    archive.Close();
    EXPECT_EQ(FromUtf16(file.GetData()), "\"2\",\"4\"");

    // A hidden field must also leave the first-column flag at 1, or the first exported column
    // after it would begin with a separator. The visitor gets no output because nothing may be
    // written.
    CspExportZeile untouched;
    MockRecord other;
    auto* onlyHidden = new CExport_Feld;
    CExport hidden;
    AddChild(hidden, "Export-Feld", onlyHidden)->SetExportieren(0);
    untouched.SetRecord(&other);
    hidden.Accept(&untouched);
    EXPECT_EQ(untouched.GetErsteSpalte(), 1);
}

TEST(ExportValuesTest, AConditionComparesTheRecordValueOrdinallyAsText)
{
    struct Case
    {
        const char* relation;
        const char* wanted;
        const char* value;
        bool passes;
    };
    // The record's value stands on the left: "10" < "9" passes because text is compared character
    // by character and '1' comes before '9'. Likewise "a" >= "B" passes, as capitals sort before
    // small letters. A relation that is not known, such as "=<" or an empty one, lets every value
    // pass.
    const Case cases[] = {
        {"=", "", "", true},    {"=", "", "x", false},   {"=", "Ab", "Ab", true}, {"=", "ab", "Ab", false},
        {"<", "9", "10", true}, {">", "9", "10", false}, {"<>", "a", "A", true},  {"<>", "a", "a", false},
        {">=", "B", "a", true}, {">=", "a", "a", true},  {"<=", "B", "a", false}, {"<=", "b", "b", true},
        {"<", "b", "b", false}, {"=<", "x", "y", true},  {"", "x", "y", true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.relation) + " " + testCase.wanted + " / " + testCase.value);
        CExport definition;
        auto* field = AddChild(definition, "Export-Feld", new CExport_Feld);
        field->SetFeldname("Nummer");
        auto* condition = AddChild(*field, "Bedingung", new CBedingung);
        condition->SetBeziehung(testCase.relation);
        condition->SetWert(testCase.wanted);
        MockRecord record({{"Nummer", testCase.value}});
        CspExportBedingung visitor;
        visitor.SetRecord(&record);
        definition.Accept(&visitor);
        EXPECT_EQ(visitor.GetResult(), testCase.passes ? 1 : 0);
        // The field puts its name into the visitor, which is how a condition below it can tell
        // which property is meant.
        EXPECT_EQ(visitor.GetFeldname(), "Nummer");
    }
}

TEST(ExportValuesTest, EveryConditionOfEveryFieldIsTestedAndNoneSetsTheFlagBack)
{
    CExport definition;
    auto* hidden = AddChild(definition, "Export-Feld", new CExport_Feld);
    hidden->SetFeldname("Status");
    // Hiding a field removes its column but not its conditions.
    hidden->SetExportieren(0);
    AddChild(*hidden, "Bedingung", new CBedingung)->SetWert("offen");
    auto* shown = AddChild(definition, "Export-Feld", new CExport_Feld);
    shown->SetFeldname("Name");
    AddChild(*shown, "Bedingung", new CBedingung)->SetWert("Meier");

    // In the second case the first field fails and the later match on "Meier" must not bring the
    // result back to 1; in the third the failure comes last.
    const struct
    {
        const char* status;
        const char* name;
        int result;
    } cases[] = {{"offen", "Meier", 1}, {"erledigt", "Meier", 0}, {"offen", "Huber", 0}};
    for (const auto& testCase : cases) {
        SCOPED_TRACE(std::string(testCase.status) + "/" + testCase.name);
        MockRecord record({{"Status", testCase.status}, {"Name", testCase.name}});
        // A failed result sticks to its visitor, so each record needs a fresh one.
        CspExportBedingung visitor;
        visitor.SetRecord(&record);
        definition.Accept(&visitor);
        EXPECT_EQ(visitor.GetResult(), testCase.result);
    }
}
