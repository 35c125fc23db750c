// The paste tests of the form-layout entries: which data a text, line, bitmap or page settings, a
// group, a condition and a layout take, built on trial and deleted again.

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/FormLayoutClipboardFormats.h"
#include "formlayouts/FormLayoutPaste.h"
#include "platform/CException.h"
#include "platform/ClipboardFormats.h"
#include "tests/support/ParentOnlyLink.h"
#include "tree/TreeHintNumbers.h"

#include <QMimeData>

#include <gtest/gtest.h>

namespace {

// The data of a copy: each pair is a format name and the entry whose clipboard text it carries (null:
// a text that is no XML).
std::unique_ptr<QMimeData> Offer(std::initializer_list<std::pair<const char*, CTreeEntry*>> formats)
{
    // Runs before the loop turns the format names into numbers. The texts are made at once, so the
    // returned data hold no pointer to the entries.
    RegisterFormLayoutClipboardFormats();
    auto data = std::make_unique<QMimeData>();
    for (const auto& [format, entry] : formats)
        SetClipboardFormatText(data.get(), RegisterClipboardFormat(format),
                               entry ? entry->ToXmlText() : CString("kein XML"));
    return data;
}

// Counts only the refresh hints among those the view has recorded. The tests use the number to see
// how far CanPaste went through the formats.
int RefreshHints(const TestHintView& view)
{
    int count = 0;
    for (const SeenHint& hint : view.m_Hints)
        count += hint.number == HINT_REFRESH ? 1 : 0;
    return count;
}

} // namespace

TEST(FormLayoutPasteTest, TheFirstOfferedFormatDecidesForADrawingElement)
{
    TestLayoutProject project;
    auto* target = project.m_Root->Add(new CFormular_Linie);
    CFormular_Text text;
    CFormular_Linie line;
    CFormularbedingung condition;
    CFormular_Zeichenelementgruppe group;
    CFormularlayout layout;
    // A text is found at once with one refresh, a group stands behind three other formats and
    // needs four, and data that fit nothing cost five. The broken text ends the search at one
    // refresh, so the good line offered after it is not reached.
    const struct
    {
        const char* why;
        std::unique_ptr<QMimeData> data;
        bool pastes;
        int refreshes;
    } cases[] = {
        {"a text", Offer({{"Formular_Text_xml", &text}}), true, 1},
        {"a group, after three formats", Offer({{"Formular_Zeichenelementgruppe_xml", &group}}), true, 4},
        {"a broken text before a good line",
         Offer({{"Formular_Text_xml", nullptr}, {"Formular_Linie_xml", &line}}), false, 1},
        {"a condition alone", Offer({{"Formularbedingung_xml", &condition}}), false, 5},
        {"a layout", Offer({{"Formularlayout_xml", &layout}}), false, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Earlier cases, and adding the target, may have left hints that would spoil the count.
        project.m_View.m_Hints.clear();
        EXPECT_EQ(target->CanPaste(c.data.get()), c.pastes ? 1 : 0);
        EXPECT_EQ(RefreshHints(project.m_View), c.refreshes);
    }
    // An entry outside a project refuses even its own kind; the page settings below do the same.
    CFormular_Text alone;
    EXPECT_EQ(alone.CanPaste(Offer({{"Formular_Text_xml", &text}}).get()), 0);
    CLayouteinstellungen settings;
    EXPECT_EQ(settings.CanPaste(Offer({{"Formular_Text_xml", &text}}).get()), 0);
}

namespace {

// Back at 0 once each trial entry has been deleted.
int g_LiveTrials = 0;

// The destructor overrides a virtual one, so the count also falls when the trial is deleted
// through a CTreeEntry pointer.
class CountedText : public CFormular_Text
{
public:
    CountedText() { ++g_LiveTrials; }
    ~CountedText() override { --g_LiveTrials; }
};

} // namespace

TEST(FormLayoutPasteTest, TheTrialEntryIsDeletedAgainAndAFailingTrialCountsAsNotOffered)
{
    TestLayoutProject project;
    auto* target = project.m_Root->Add(new CFormular_Text);
    CFormular_Text text;
    CFormular_Linie line;
    std::unique_ptr<QMimeData> data = Offer({{"Formular_Text_xml", &text}, {"Formular_Linie_xml", &line}});
    int built = 0;
    // Stands in for the normal trial and counts its calls. The new entry passes to the caller,
    // which must delete it.
    const TrialFormat counted{"Formular_Text_xml", [&](const QMimeData*, CTreeEntry* parent) -> CTreeEntry* {
                                  ++built;
                                  auto* trial = new CountedText;
                                  LinkParentOnly(*trial, parent);
                                  return trial;
                              }};
    EXPECT_TRUE(FirstOfferedFormatBuilds(target, data.get(), {counted}, true));
    EXPECT_EQ(built, 1);
    EXPECT_EQ(g_LiveTrials, 0);
    // The target is still alone in its parent's list, so the trial was never entered there,
    // although it knew its parent.
    EXPECT_EQ(target->GetParentObArray()->GetSize(), 1);
    // An exception does not leave the function: the format counts as not offered and the line
    // behind it is tried. A text that merely cannot be read ends the search instead, as the broken
    // text in the first test shows.
    const TrialFormat throwing{"Formular_Text_xml", [](const QMimeData*, CTreeEntry*) -> CTreeEntry* {
                                   throw CException("Eingabe ungültig");
                               }};
    EXPECT_TRUE(FirstOfferedFormatBuilds(target, data.get(),
                                         {throwing, Trial<CFormular_Linie>("Formular_Linie_xml")}, true));
}

TEST(FormLayoutPasteTest, AGroupTestsAConditionWithoutADocumentAndElementsOnlyWithOne)
{
    CFormularbedingung condition;
    CFormular_Text text;
    CFormular_Zeichenelementgruppe alone;
    // A condition can be tested without a project, but it must still be readable: the broken one
    // below is refused. An element is refused here and accepted once the group stands in a
    // project.
    EXPECT_EQ(alone.CanPaste(Offer({{"Formularbedingung_xml", &condition}}).get()), 1);
    EXPECT_EQ(alone.CanPaste(Offer({{"Formular_Text_xml", &text}}).get()), 0);
    EXPECT_EQ(alone.CanPaste(Offer({{"Formularbedingung_xml", nullptr}}).get()), 0);

    TestLayoutProject project;
    auto* group = project.m_Root->Add(new CFormular_Zeichenelementgruppe);
    EXPECT_EQ(group->CanPaste(Offer({{"Formular_Text_xml", &text}}).get()), 1);
    CFormularlayout layout;
    // Being in a project is not enough: a layout does not belong in a group.
    EXPECT_EQ(group->CanPaste(Offer({{"Formularlayout_xml", &layout}}).get()), 0);
}

TEST(FormLayoutPasteTest, AConditionAndALayoutTakeTheirOwnKind)
{
    TestLayoutProject project;
    auto* condition = project.m_Root->Add(new CFormularbedingung);
    auto* layout = project.m_Root->Add(new CFormularlayout);
    // These entries stay outside the project; they only supply the text for the clipboard data.
    CFormularbedingung otherCondition;
    CFormularlayout otherLayout;
    CFormular_Text text;
    EXPECT_EQ(condition->CanPaste(Offer({{"Formularbedingung_xml", &otherCondition}}).get()), 1);
    EXPECT_EQ(condition->CanPaste(Offer({{"Formular_Text_xml", &text}}).get()), 0);
    EXPECT_EQ(layout->CanPaste(Offer({{"Formularlayout_xml", &otherLayout}}).get()), 1);
    // Besides another layout, a layout accepts a drawing element, which can become its child, but
    // no condition.
    EXPECT_EQ(layout->CanPaste(Offer({{"Formular_Text_xml", &text}}).get()), 1);
    EXPECT_EQ(layout->CanPaste(Offer({{"Formularbedingung_xml", &otherCondition}}).get()), 0);
    CFormularbedingung alone;
    // Unlike the group above, a condition outside a project refuses even another condition.
    EXPECT_EQ(alone.CanPaste(Offer({{"Formularbedingung_xml", &otherCondition}}).get()), 0);
}
