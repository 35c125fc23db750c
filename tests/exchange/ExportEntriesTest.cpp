// The export entries as tree entries: their XML form, properties by name, display texts and images,
// new children, the request for fields after insertion, and their creation from clipboard data.

#include "tests/exchange/ExportTestTree.h"

#include "exchange/CBedingung.h"
#include "exchange/CDateiInfo.h"
#include "exchange/CExport.h"
#include "exchange/CExport_Feld.h"
#include "exchange/CExport_Textaustausch.h"
#include "exchange/ExportClipboardFormats.h"
#include "platform/ClipboardFormats.h"
#include "platform/XmlDocument.h"
#include "tests/support/ParentOnlyLink.h"
#include "tree/CDataNote.h"
#include "tree/TreeEntryHooks.h"
#include "ui/CApplicationImageList.h"

#include <QMimeData>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Hands the child to the parent's list, which owns it from then on, and returns the plain pointer
// for further set-up. That pointer must not be deleted by the test.
template <class Child> Child* AddChild(CTreeEntry& parent, const CString& listName, Child* child)
{
    CObArray* list = parent.GetChildList(listName);
    parent.AdoptChild(std::unique_ptr<CTreeEntry>(child), list, {.link = ChildLink::Keep});
    return child;
}

// The entry's XML element as printed text.
QString XmlOf(CTreeEntry& entry)
{
    TiXmlDocument document;
    entry.WriteXml(&document, entry.GetTypeName());
    // simplified() turns each run of white space into one space, so the expected strings do not
    // depend on the printer's line breaks and indentation. It does the same to runs inside a
    // value.
    return PrintXml(XmlRootElement(&document)).q().simplified();
}

// Builds clipboard data with one text per named format. The formats are set in the order of the
// list, which matters to the cases where several are offered.
std::unique_ptr<QMimeData> DataWith(std::initializer_list<std::pair<const char*, CString>> formats)
{
    auto data = std::make_unique<QMimeData>();
    for (const auto& [format, text] : formats)
        SetClipboardFormatText(data.get(), RegisterClipboardFormat(format), text);
    return data;
}

} // namespace

// A value equal to its default is left out of the XML, so a new entry yields its element and type
// alone. The getters are checked next to it because those defaults are what a reader must fill in
// again.
TEST(ExportEntriesTest, NewEntriesWriteOnlyTheirTypeToXmlAndShowTheirDefaults)
{
    CExport definition;
    CExport_Feld field;
    CBedingung condition;
    CExport_Textaustausch rule;
    EXPECT_EQ(XmlOf(definition).toStdString(), "<Export TypeOf=\"Export\" />");
    EXPECT_EQ(XmlOf(field).toStdString(), "<Export_Feld TypeOf=\"Export_Feld\" />");
    EXPECT_EQ(XmlOf(condition).toStdString(), "<Bedingung TypeOf=\"Bedingung\" />");
    EXPECT_EQ(XmlOf(rule).toStdString(), "<Export_Textaustausch TypeOf=\"Export_Textaustausch\" />");
    EXPECT_EQ(definition.GetBezeichnung(), "Export: ");
    EXPECT_EQ(definition.GetTrennzeichen(), "Semikolon");
    EXPECT_EQ(definition.GetPropertyValue("Warten nach Programmausführung"), "Ja");
    EXPECT_EQ(definition.GetImageIndex(), g_nImage1107);
    EXPECT_EQ(field.GetBezeichnung(), "");
    EXPECT_EQ(field.GetImageIndex(), g_nImage1104);
    EXPECT_EQ(field.GetPropertyValue("Anzahl Zeichen"), "30");
    EXPECT_EQ(condition.GetBezeichnung(), "= ");
    EXPECT_EQ(condition.GetImageIndex(), g_nImage1094);
    EXPECT_EQ(rule.GetBezeichnung(), "\"\" -> \"\"");
    EXPECT_EQ(rule.GetImageIndex(), g_nImage10562);
}

TEST(ExportEntriesTest, XmlCarriesValuesThatDifferFromTheDefaultsUnderTheirExactNames)
{
    CExport definition;
    definition.SetDateiname("/tmp/a b.txt");
    definition.SetTrennzeichen("Komma");
    definition.SetKopfzeileErstellen(1);
    // Waiting is on by default, so it is switching it off that makes the attribute appear, as "N".
    definition.SetWartenNachProgrammausfuehrung(0);
    definition.SetExtra2(1);
    definition.SetProgramm("prog --x");
    auto* field = AddChild(definition, "Export-Feld", new CExport_Feld);
    field->SetFeldname("Name");
    field->SetExportieren(0);
    // Zero is written too, since it differs from the default of 30.
    field->SetAnzahlZeichen(0);
    AddChild(*field, "Bedingung", new CBedingung)->SetBeziehung("<>");
    AddChild(*field, "Export Textaustausch", new CExport_Textaustausch)->SetSuchenNach(";");
    // Element and attribute names are the property names with spaces as underscores and the umlaut
    // reduced, so "Programmausführung" becomes "Programmausfuhrung". The relation "<>" is escaped
    // twice: first to numeric references, "&#60;&#62;", whose ampersands are then escaped again
    // when the XML is printed.
    EXPECT_EQ(XmlOf(definition).toStdString(),
              "<Export TypeOf=\"Export\" Kopfzeile_erstellen=\"Y\" Warten_nach_Programmausfuhrung=\"N\" "
              "Extra2=\"Y\"> <Dateiname>/tmp/a b.txt</Dateiname> <Trennzeichen>Komma</Trennzeichen> "
              "<Programm>prog --x</Programm> "
              "<Export_Feld TypeOf=\"Export_Feld\" exportieren=\"N\" Anzahl_Zeichen=\"0\"> "
              "<Feldname>Name</Feldname> <Bedingung TypeOf=\"Bedingung\"> "
              "<Beziehung>&amp;#60;&amp;#62;</Beziehung> "
              "</Bedingung> <Export_Textaustausch TypeOf=\"Export_Textaustausch\"> "
              "<suchen_nach>;</suchen_nach> </Export_Textaustausch> </Export_Feld> </Export>");

    // And back: the whole definition, its field with both lists, under the names read from the types.
    std::unique_ptr<CExport> again(CExport::CreateFromXmlText(definition.ToXmlText(), "Export", nullptr));
    ASSERT_NE(again, nullptr);
    // Comparing the printed XML covers the values of the whole tree at once; the parent link does
    // not show in it and is checked separately.
    EXPECT_EQ(XmlOf(*again), XmlOf(definition));
    auto* readField = static_cast<CExport_Feld*>(again->GetExportfelder()->GetAt(0));
    EXPECT_EQ(readField->GetParent(), again.get());
    EXPECT_EQ(readField->GetBedingungen()->GetSize(), 1);
    EXPECT_EQ(readField->GetTextaustausch()->GetSize(), 1);
}

TEST(ExportEntriesTest, MissingOrEmptyXmlValuesTakeTheirDefaults)
{
    // Puts several irregular inputs into one element: two empty attributes, a flag with a word in
    // place of "Y", and three children of which one fits. The bare condition is accepted without a
    // TypeOf, the nested field belongs to neither list, and the last child is named a condition
    // but its type makes a definition.
    const CString text = "<?xml version=\"1.0\" ?><Root><Export_Feld TypeOf=\"Export_Feld\" iID=\"12\" "
                         "exportieren=\"\" Anzahl_Zeichen=\"\" Zeichenanzahl_begrenzen=\"ja\">"
                         "<Bedingung/><Export_Feld/><Bedingung TypeOf=\"Export\"/></Export_Feld></Root>";
    std::unique_ptr<CExport_Feld> field(CExport_Feld::CreateFromXmlText(text, "Export_Feld", nullptr));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetExportieren(), 1);
    EXPECT_EQ(field->GetAnzahlZeichen(), 30);
    // The word "ja" sets a flag through SetPropertyValue, but read from XML it leaves this one at
    // 0.
    EXPECT_EQ(field->GetZeichenanzahlBegrenzen(), 0);
    ASSERT_NE(field->GetDataNote(), nullptr);
    // The note's number comes from the iID attribute.
    EXPECT_EQ(field->GetDataNote()->GetNumber(), 12);
    // Only the condition element that makes a condition is taken.
    ASSERT_NE(field->GetBedingungen(), nullptr);
    EXPECT_EQ(field->GetBedingungen()->GetSize(), 1);
    EXPECT_EQ(static_cast<CBedingung*>(field->GetBedingungen()->GetAt(0))->GetBeziehung(), "=");

    std::unique_ptr<CExport> definition(CExport::CreateFromXmlText(
        "<Root><Export Warten_nach_Programmausfuhrung=\"\" Extra1=\"N\"/></Root>", "Export", nullptr));
    ASSERT_NE(definition, nullptr);
    EXPECT_EQ(definition->GetTrennzeichen(), "Semikolon");
    // An empty flag attribute means the default, which is 1 here, and not "off".
    EXPECT_EQ(definition->GetWartenNachProgrammausfuehrung(), 1);
}

TEST(ExportEntriesTest, PropertiesAreReadAndSetByNameWithTheFlagWords)
{
    CExport definition;
    struct Case
    {
        const char* word;
        int flag;
    };
    // A flag is set by "ja", "wahr", "x" or a positive number such as 2, and cleared by the other
    // words tried, among them -1 and the empty text. Setting reports 1 even for a word like "abc",
    // so the result does not tell whether the word was understood.
    for (const Case& testCase : {Case{"ja", 1}, Case{"2", 1}, Case{"-1", 0}, Case{"abc", 0}, Case{"wahr", 1},
                                 Case{"nein", 0}, Case{"x", 1}, Case{"", 0}}) {
        SCOPED_TRACE(testCase.word);
        EXPECT_EQ(definition.SetPropertyValue("Extra2", testCase.word), 1);
        EXPECT_EQ(definition.GetExtra2(), testCase.flag);
        EXPECT_EQ(definition.GetPropertyValue("Extra2"), testCase.flag ? "Ja" : "Nein");
    }
    // The "Key" form of a property can be read but not set. Reading it gives the stored text with
    // placeholders such as [Programm] still in place.
    EXPECT_EQ(definition.SetPropertyValue("Key Dateiname", "x"), 0);
    EXPECT_EQ(definition.SetPropertyValue("Dateiname", "/a/[Programm].txt"), 1);
    EXPECT_EQ(definition.GetPropertyValue("Key Dateiname"), "/a/[Programm].txt");
    // An entry without a data note answers "-", whereas an unknown property name gives an empty
    // text.
    EXPECT_EQ(definition.GetPropertyValue("DataNoteId"), "-");
    EXPECT_EQ(definition.GetPropertyValue("Unbekannt"), "");
    EXPECT_EQ(definition.GetPropertyValue("Kopfzeile erstellen"), "Nein");

    CExport_Feld field;
    // Leading digits count and the rest is dropped, so "12abc" gives 12. Text without digits gives
    // 0, not the default of 30, and is still accepted.
    EXPECT_EQ(field.SetPropertyValue("Anzahl Zeichen", "12abc"), 1);
    EXPECT_EQ(field.GetAnzahlZeichen(), 12);
    EXPECT_EQ(field.SetPropertyValue("Anzahl Zeichen", "abc"), 1);
    EXPECT_EQ(field.GetAnzahlZeichen(), 0);
    field.SetPropertyValue("Feldname", "Ort");
    // A placeholder the field does not replace stays in the text with its brackets, as
    // [exportieren] does here, although a property of that name exists.
    EXPECT_EQ(field.ReplacePlaceholders("[Feldname]/[Anzahl Zeichen]/[exportieren]"), "Ort/0/[exportieren]");
    CBedingung condition;
    condition.SetPropertyValue("Wert", "5");
    EXPECT_EQ(condition.GetPropertyValue("Key Wert"), "5");
    EXPECT_EQ(condition.ReplacePlaceholders("[Beziehung][Wert]"), "=5");
}

// For a field the mark toggle changes whether it is exported and leaves the mark itself at 0. The
// image is derived from the export flag, so it switches and returns along with it.
TEST(ExportEntriesTest, TheMarkToggleSwitchesExportingAndTheImageFollows)
{
    ExportTestDocument document;
    auto* definition = document.m_Root->Add(new CExport);
    auto* field = AddChild(*definition, "Export-Feld", new CExport_Feld);
    // The hint checked below reaches the view through the document, so the field is attached
    // before it is toggled.
    field->AttachDocument(&document);
    field->ToggleMarked();
    EXPECT_EQ(field->GetExportieren(), 0);
    EXPECT_EQ(field->GetImageIndex(), g_nImage1103);
    EXPECT_EQ(field->GetMarked(), 0);
    EXPECT_TRUE(document.m_View.m_Hints.contains(1));
    field->ToggleMarked();
    EXPECT_EQ(field->GetExportieren(), 1);
    EXPECT_EQ(field->GetImageIndex(), g_nImage1104);
}

// Each list gets a new child first and a copy second; finding the copy at index 0 proves that
// insertion is at the front and not at the end.
TEST(ExportEntriesTest, NewAndCopiedChildrenBecomeTheFirstOfTheirList)
{
    ExportTestDocument document;
    auto* definition = document.m_Root->Add(new CExport);
    definition->NewExportField();
    CExport_Feld source;
    source.SetFeldname("Kopie");
    CTreeEntry* copied = definition->InsertCopyAsChild(&source);
    ASSERT_EQ(definition->GetExportfelder()->GetSize(), 2);
    EXPECT_EQ(definition->GetExportfelder()->GetAt(0), copied);
    EXPECT_EQ(static_cast<CExport_Feld*>(copied)->GetFeldname(), "Kopie");
    // A definition takes no definition as its child, so the result is null and nothing is
    // inserted.
    EXPECT_EQ(definition->InsertCopyAsChild(definition), nullptr);
    EXPECT_TRUE(document.IsModified());

    auto* field = static_cast<CExport_Feld*>(copied);
    field->NewBedingung();
    CBedingung condition;
    condition.SetWert("7");
    CTreeEntry* copiedCondition = field->InsertCopyAsChild(&condition);
    field->NewExportTextaustausch();
    CExport_Textaustausch rule;
    rule.SetErsetzenMit("x");
    CTreeEntry* copiedRule = field->InsertCopyAsChild(&rule);
    ASSERT_EQ(field->GetBedingungen()->GetSize(), 2);
    EXPECT_EQ(field->GetBedingungen()->GetAt(0), copiedCondition);
    ASSERT_EQ(field->GetTextaustausch()->GetSize(), 2);
    EXPECT_EQ(field->GetTextaustausch()->GetAt(0), copiedRule);
    EXPECT_EQ(copiedRule->GetParent(), field);
    // A field likewise refuses a copy of another field.
    EXPECT_EQ(field->InsertCopyAsChild(&source), nullptr);
    // The conditions come before the rules in the tree.
    EXPECT_EQ(field->GetPreviousShownChild(copiedRule), field->GetBedingungen()->GetAt(1));
}

// Inserting a definition that has no fields makes it ask upwards for them, and the test root
// counts the requests.
TEST(ExportEntriesTest, AnInsertedDefinitionWithoutFieldsAsksItsAncestorsForThem)
{
    ExportTestDocument document;
    auto* empty = new CExport;
    document.m_Root->AdoptChild(std::unique_ptr<CTreeEntry>(empty), &document.m_Root->m_Exporte, {.at = 0});
    EXPECT_EQ(document.m_Root->m_AddExportfieldCount, 1);
    ASSERT_NE(empty->GetExportfelder(), nullptr);
    // The test root adds no fields in answer, so the list exists but stays empty.
    EXPECT_EQ(empty->GetExportfelder()->GetSize(), 0);

    auto* withField = new CExport;
    // The field has to be in the list before the insertion, since that is when the definition
    // decides whether to ask.
    withField->GetChildList("Export-Feld")->Add(new CExport_Feld);
    document.m_Root->AdoptChild(std::unique_ptr<CTreeEntry>(withField), &document.m_Root->m_Exporte,
                                {.at = 0});
    // The count is still the 1 from the first insertion, so this definition did not ask.
    EXPECT_EQ(document.m_Root->m_AddExportfieldCount, 1);
}

// Nests one definition in the field list of another, which gives the upward walk two possible
// answers. The inner one must win; a request that went on to the top and was overwritten there
// would end with "/aussen.txt".
TEST(ExportEntriesTest, TheFileRequestEndsAtTheFirstDefinition)
{
    CExport outer;
    outer.SetDateiname("/aussen.txt");
    auto* inner = new CExport;
    inner->SetDateiname("/innen.txt");
    CObArray* list = outer.GetChildList("Export-Feld");
    list->Add(inner);
    LinkParentOnly(*inner, &outer);
    CDateiInfo request;
    inner->AcceptToTop(&request);
    EXPECT_EQ(request.GetDateiname(), "/innen.txt");
}

TEST(ExportEntriesTest, EntriesAreCreatedFromClipboardXmlOfTheirOwnElementOnly)
{
    RegisterExportClipboardFormats();
    CExport definition;
    definition.SetDateiname("/x.txt");
    auto data = DataWith({{"Export_xml", definition.ToXmlText()}});
    std::unique_ptr<CExport> created(CExport::CreateFromClipboard(data.get(), nullptr));
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(created->GetDateiname(), "/x.txt");
    // The only format offered is that of a definition, so creating a field from the same data
    // gives null.
    EXPECT_EQ(CExport_Feld::CreateFromClipboard(data.get(), nullptr), nullptr);

    // Plain text holding an entry's XML works without a registered format, while text that is not
    // XML and missing data both give null.
    QMimeData plain;
    plain.setText(CBedingung().ToXmlText().q());
    std::unique_ptr<CBedingung> fromText(CBedingung::CreateFromClipboard(&plain, nullptr));
    EXPECT_NE(fromText, nullptr);
    plain.setText("kein XML");
    EXPECT_EQ(CBedingung::CreateFromClipboard(&plain, nullptr), nullptr);
    EXPECT_EQ(CExport_Textaustausch::CreateFromClipboard(nullptr, nullptr), nullptr);
    // The type name has to lead to an entry that reports the same name, because reading a tree
    // creates its entries by these names.
    for (const char* typeName : {"Export", "Export_Feld", "Bedingung", "Export_Textaustausch"}) {
        std::unique_ptr<CTreeEntry> entry(CreateTreeEntryByTypeName(typeName));
        ASSERT_NE(entry, nullptr) << typeName;
        EXPECT_EQ(entry->GetTypeName(), typeName);
    }
}

// The first offered format that the target knows settles the answer, even when its content is
// unusable and a later format would fit. The two cases named "decides" pin this down: a good field
// or condition follows the bad data, and the result is still 0.
TEST(ExportEntriesTest, CanPasteIsDecidedByTheFirstOfferedFormat)
{
    RegisterExportClipboardFormats();
    ExportTestDocument document;
    auto* definition = document.m_Root->Add(new CExport);
    auto* field = AddChild(*definition, "Export-Feld", new CExport_Feld);
    field->AttachDocument(&document);
    const CString fieldXml = CExport_Feld().ToXmlText();
    const CString conditionXml = CBedingung().ToXmlText();
    struct Case
    {
        const char* name;
        CTreeEntry* target;
        std::unique_ptr<QMimeData> data;
        int expected;
    };
    // A plain array builds each case in place; the unique_ptr member makes a Case impossible to
    // copy, which filling a vector from a list would require.
    Case cases[] = {
        {"definition from field", definition, DataWith({{"Export_Feld_xml", fieldXml}}), 1},
        {"definition: own format decides", definition,
         DataWith({{"Export_xml", "kaputt"}, {"Export_Feld_xml", fieldXml}}), 0},
        {"definition refuses a condition", definition, DataWith({{"Bedingung_xml", conditionXml}}), 0},
        {"field from condition", field, DataWith({{"Bedingung_xml", conditionXml}}), 1},
        {"field: field format decides", field,
         DataWith({{"Export_Feld_xml", conditionXml}, {"Bedingung_xml", conditionXml}}), 0},
        {"field from rule", field,
         DataWith({{"Export_Textaustausch_xml", CExport_Textaustausch().ToXmlText()}}), 1},
        {"nothing offered", field, DataWith({}), 0},
    };
    for (Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(testCase.target->CanPaste(testCase.data.get()), testCase.expected);
    }
    CExport alone;
    auto data = DataWith({{"Export_xml", alone.ToXmlText()}});
    // The data is valid and of the definition's own kind, yet a definition that stands in no tree
    // refuses it.
    EXPECT_EQ(alone.CanPaste(data.get()), 0);
}
