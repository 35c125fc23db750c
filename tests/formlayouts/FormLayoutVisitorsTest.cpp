// The other visitors that form layouts answer: page settings, the reference cache, the layout choice
// list, the layout search and the XML export.

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/CspFormularlayoutSuchen.h"
#include "formlayouts/CspSeiteneinstellungen.h"
#include "text/LineListText.h"
#include "tree/CXMLExport.h"
#include "tree/CspInitReferences.h"
#include "tree/TreeVisitors.h"

#include <gtest/gtest.h>

namespace {

// Flattens the export calls into one list in call order, so nesting can be compared as well as
// values: "<X" marks an opened element, "X>" a closed one and "name=text" a value. A value
// therefore belongs to the last element opened and not yet closed.
class RecordingWriter : public CXMLExportWriter
{
public:
    void WriteValue(const CString& name, const CString& text) override
    {
        m_Lines << name.q() + "=" + text.q();
    }
    void BeginElement(const CString& name) override { m_Lines << "<" + name.q(); }
    void EndElement(const CString& name) override { m_Lines << name.q() + ">"; }

    QStringList m_Lines;
};

} // namespace

TEST(FormLayoutVisitorsTest, PageSettingsOfTheLastVisitedEntryWinAndGroupsMustHoldTheirConditions)
{
    TestLayoutHolder root;
    auto* layout = root.Add(new CFormularlayout);
    CLayouteinstellungen settings;
    settings.SetStartY(7.5);
    settings.SetZeilenabstand(0.3);
    CFormular_Zeichenelementgruppe group;
    CFormularbedingung never;
    never.SetText1("a");
    group.AddChild(&never);
    // The 99.0 sits behind a condition that compares "a" with a second text left empty. If the
    // visitor ignored the group's condition, this start position could replace the ones set
    // outside the group.
    CLayouteinstellungen hidden;
    hidden.SetStartY(99.0);
    group.AddChild(&hidden);
    layout->AddChild(&group);
    layout->AddChild(&settings);
    // The same object is added twice, with 7.5 and then with 1.25. The expected 7.5 needs two
    // things: AddChild has to keep the state at the time of the call, and the settings added first
    // have to be visited after those added second. Otherwise 1.25 would remain.
    settings.SetStartY(1.25);
    layout->AddChild(&settings);

    CspSeiteneinstellungen visitor;
    layout->Accept(&visitor);
    EXPECT_EQ(visitor.GetStartY(), 7.5);
    // The margins and column indents are not set above, so these lines pin the defaults. A changed
    // default in the settings or the visitor shows up here.
    EXPECT_EQ(visitor.GetAbstandUnten(), 3.0);
    EXPECT_EQ(visitor.GetAbstandLinks(), 2.0);
    EXPECT_EQ(visitor.GetAbstandRechts(), 2.0);
    EXPECT_EQ(visitor.GetSpalteneinzugLinks(), 0.5);
    EXPECT_EQ(visitor.GetSpalteneinzugRechts(), 0.1);
    EXPECT_EQ(visitor.GetZeilenabstand(), 0.3);
}

TEST(FormLayoutVisitorsTest, TheCacheTakesLayoutsByTheirKeyInModeZeroOnly)
{
    TestLayoutHolder root;
    auto* rechnung = root.Add(new CFormularlayout);
    rechnung->SetName("Rechnung");
    auto* angebot = root.Add(new CFormularlayout);
    angebot->SetName(QString::fromUtf8("Angebot Süd"));
    // Each mode gets its own visitor, because the cache is obtained from the visitor and would
    // otherwise still hold the layouts of the mode 0 pass.
    for (int mode : {0, 1, 2, 4}) {
        SCOPED_TRACE(mode);
        CspInitReferences references;
        references.SetMode(mode);
        root.Accept(&references);
        CReferenceCache<CFormularlayout>* cache = references.GetFormLayouts();
        if (mode != 0) {
            EXPECT_EQ(cache->GetSize(), 0);
            continue;
        }
        ASSERT_EQ(cache->GetSize(), 2);
        const CIndexResult found = cache->Find(IndexKeyStr("Rechnung", 255));
        // GetFirst gives a position in the cache, not a layout, and means something only after a
        // match; hence the ASSERT before the position goes to GetAt.
        ASSERT_TRUE(found.IsMatch());
        EXPECT_EQ(cache->GetAt(found.GetFirst()), rechnung);
        EXPECT_EQ(cache->GetAt(cache->Find(IndexKeyStr(QString::fromUtf8("Angebot Süd"), 255)).GetFirst()),
                  angebot);
    }
}

TEST(FormLayoutVisitorsTest, TheChoiceListAndTheSearchFindLayoutsByName)
{
    TestLayoutHolder root;
    root.Add(new CFormularlayout)->SetName("Rechnung");
    auto* angebot = root.Add(new CFormularlayout);
    angebot->SetName("Angebot");
    CStringArray names;
    CReferenzCombobox choice("FormularlayoutAuswahl", &names);
    root.Accept(&choice);
    EXPECT_EQ(names.GetSize(), 2);
    // The names come in the order the holder visits its layouts, not sorted; sorting would put
    // "Angebot" first.
    EXPECT_EQ(names.GetAt(0), "Rechnung");
    EXPECT_EQ(names.GetAt(1), "Angebot");
    // The same tree asked for another kind of choice list must add nothing, so the kind string
    // decides which entries answer.
    CStringArray others;
    CReferenzCombobox otherKind("WebUserAuswahl", &others);
    root.Accept(&otherKind);
    EXPECT_EQ(others.GetSize(), 0);

    CspFormularlayoutSuchen search("Angebot");
    root.Accept(&search);
    EXPECT_EQ(search.GetLayout(), angebot);
    // The comparison is case-sensitive, and a search without a hit leaves the result null.
    CspFormularlayoutSuchen wrongCase("angebot");
    root.Accept(&wrongCase);
    EXPECT_EQ(wrongCase.GetLayout(), nullptr);
}

TEST(FormLayoutVisitorsTest, TheXmlExportWritesEveryEntryWithItsListsInside)
{
    CFormularlayout layout;
    layout.SetName("Rechnung");
    CFormular_Zeichenelementgruppe group;
    group.SetName("Kopf");
    CFormularbedingung condition;
    condition.SetText1("[Kunde]");
    // The relation has no line in the expected output: a condition is exported with its two texts
    // and its note id only.
    condition.SetRelation(1);
    group.AddChild(&condition);
    CFormular_Linie line;
    group.AddChild(&line);
    layout.AddChild(&group);
    RecordingWriter writer;
    CXMLExport visitor(&writer);
    EXPECT_EQ(visitor.GetClassId(), XmlExportVisitorTypeId());
    layout.Accept(&visitor);
    // The order is part of the check. An element writes its own values, then DataNoteId, then its
    // child entries, and closes after the last of them. Empty texts are still written
    // ("Bezeichnung="), numbers have a decimal comma and two places, a false flag reads "Nein" and
    // a missing note "-".
    const QStringList expected = {
        "<Formularlayout",
        "Bezeichnung=Rechnung",
        "Schriftgröße=12,00",
        "Schriftgröße Überschrift=14,00",
        "Schriftgröße Tabelle=12,00",
        "DataNoteId=-",
        "<Formular_Zeichenelementgruppe",
        "Bezeichnung=Kopf",
        "DataNoteId=-",
        "<Formularbedingung",
        "Text1=[Kunde]",
        "Text2=",
        "DataNoteId=-",
        "Formularbedingung>",
        "<Formular_Linie",
        "Bezeichnung=",
        "x=0,00",
        "y=0,00",
        "x2=0,00",
        "y2=0,00",
        "Rechteck=Nein",
        "DataNoteId=-",
        "Formular_Linie>",
        "Formular_Zeichenelementgruppe>",
        "Formularlayout>",
    };
    EXPECT_EQ(writer.m_Lines, expected);
}
