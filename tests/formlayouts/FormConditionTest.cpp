// Conditions of element groups: how they judge their texts, their display text, and their archive form.

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CCheck_Formularbedingung.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "platform/CArchiveException.h"
#include "tests/support/ParentOnlyLink.h"
#include "tests/tree/FixtureBytes.h"
#include "tree/CDataNote.h"

#include <gtest/gtest.h>

namespace {

// Relation 0 asks for equal texts and 1 for different ones. The rows with 2 and 7 hold although
// their texts differ.
struct ConditionCase
{
    const char* text1;
    int relation;
    const char* text2;
    bool holds;
};

} // namespace

// The texts are compared after their placeholders are resolved, exactly and by case: "Meier"
// equals neither "meier" nor "Meier " with a blank.
TEST(FormConditionTest, EvaluateJudgesTheResolvedTextsByTheRelation)
{
    // In the last row "[Text1]" first becomes the raw "[Kunde]x" and is then resolved further, so
    // both sides end as "Meierx".
    const ConditionCase cases[] = {
        {"", 0, "", true},
        {"", 1, "", false},
        {"Meier", 0, "Meier", true},
        {"Meier", 1, "Meier", false},
        {"Meier", 0, "meier", false},
        {"Meier", 1, "meier", true},
        {"Meier", 0, "Meier ", false},
        {"Meier", 2, "Schulz", true},
        {"", 7, "x", true},
        // Nobody answers the placeholder: it resolves to the empty text.
        {"[Unbekannt]", 0, "", true},
        {"[Kunde]", 0, "Meier", true},
        {"[Kunde]", 1, "Meier", false},
        // Text2 asks the condition itself first: its own raw Text1.
        {"[Kunde]x", 0, "[Text1]", true},
    };
    TestLayoutHolder root;
    root.m_Values["Kunde"] = "Meier";
    auto* group = root.Add(new CFormular_Zeichenelementgruppe);
    for (const ConditionCase& c : cases) {
        SCOPED_TRACE(QString("%1 %2 %3").arg(c.text1).arg(c.relation).arg(c.text2).toStdString());
        CFormularbedingung condition;
        // The condition needs the group above it, as the value for "[Kunde]" lies with the root.
        // It lives on the stack for one round only.
        LinkParentOnly(condition, group);
        condition.SetText1(c.text1);
        condition.SetRelation(c.relation);
        condition.SetText2(c.text2);
        CCheck_Formularbedingung check;
        condition.Accept(&check);
        EXPECT_EQ(check.GetResult(), c.holds ? 1 : 0);
    }
}

// Judging can only clear the result. A check that already stands at 0 stays there, so a later
// condition that holds cannot cover an earlier failure. The 1 for a holding condition is therefore
// the check's starting value.
TEST(FormConditionTest, AHoldingConditionNeverSetsTheFlagAgain)
{
    CFormularbedingung condition;
    CCheck_Formularbedingung check;
    check.SetResult(0);
    condition.Accept(&check);
    EXPECT_EQ(check.GetResult(), 0);
}

// Placeholders are shown unresolved. A relation other than 0 or 1 has no sign, and a single blank
// then separates the texts.
TEST(FormConditionTest, DisplayTextShowsTheRawTextsAndTheRelation)
{
    const struct
    {
        int relation;
        const char* expected;
    } cases[] = {
        {0, "[Kunde] = Meier"}, {1, "[Kunde] <> Meier"}, {2, "[Kunde] Meier"}, {-1, "[Kunde] Meier"}};
    for (const auto& c : cases) {
        CFormularbedingung condition;
        condition.SetText1("[Kunde]");
        condition.SetRelation(c.relation);
        condition.SetText2("Meier");
        EXPECT_EQ(condition.GetBezeichnung(), c.expected);
    }
}

// The relation takes the leading number, so "1x" is stored as 1. "DataNoteId" can be read but
// neither set nor used as a placeholder, and names are compared by case.
TEST(FormConditionTest, PropertiesAndPlaceholdersByName)
{
    CFormularbedingung condition;
    EXPECT_TRUE(condition.SetPropertyValue("Text1", "a"));
    EXPECT_TRUE(condition.SetPropertyValue("Relation", "1x"));
    EXPECT_TRUE(condition.SetPropertyValue("Text2", "b"));
    EXPECT_FALSE(condition.SetPropertyValue("DataNoteId", "5"));
    EXPECT_FALSE(condition.SetPropertyValue("text1", "c"));
    EXPECT_EQ(condition.GetPropertyValue("Key Text1"), "a");
    EXPECT_EQ(condition.GetPropertyValue("Relation"), "1");
    EXPECT_EQ(condition.GetPropertyValue("DataNoteId"), "-");
    EXPECT_EQ(condition.ReplacePlaceholders("[Text1][Relation][Text2][DataNoteId]"), "a1b[DataNoteId]");
}

TEST(FormConditionTest, ArchiveRoundTripAndUnknownSchema)
{
    CFormularbedingung condition;
    condition.SetText1("[Kunde]");
    condition.SetRelation(1);
    condition.SetText2("Meier");
    // A note is attached so that the round trip also covers it; without one the check for it below
    // would fail.
    condition.SetDataNote(new CDataNote);
    const QByteArray bytes = SerializedBytes(condition);
    CFormularbedingung again;
    EXPECT_EQ(LoadSerialized(again, bytes), 0);
    EXPECT_EQ(again.GetText1(), "[Kunde]");
    EXPECT_EQ(again.GetRelation(), 1);
    EXPECT_EQ(again.GetText2(), "Meier");
    ASSERT_NE(again.GetDataNote(), nullptr);

    QByteArray unknown = bytes;
    // The first byte holds the schema. With 2 in it, loading must throw and not read the rest as
    // if it were known.
    unknown[0] = 2;
    CFormularbedingung refused;
    EXPECT_THROW(LoadSerialized(refused, unknown), CArchiveException);
}
