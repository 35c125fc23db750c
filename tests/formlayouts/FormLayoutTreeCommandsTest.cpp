// The project-tree commands of the form-layout entries: context menus, claimed ids, new elements, copy,
// paste from the clipboard and drops.

#include "tests/formlayouts/LayoutTestProject.h"

#include "formlayouts/CFormular_Bitmap.h"
#include "formlayouts/CFormular_Linie.h"
#include "formlayouts/CFormular_Text.h"
#include "formlayouts/CFormular_Zeichenelementgruppe.h"
#include "formlayouts/CFormularbedingung.h"
#include "formlayouts/CFormularlayout.h"
#include "formlayouts/CLayouteinstellungen.h"
#include "formlayouts/FormLayoutClipboardFormats.h"
#include "platform/CCmdUI.h"
#include "platform/CObArray.h"
#include "platform/ClipboardFormats.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "ui/MenuResource.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Gives the command ids in menu order with the separators left out, so comparing two results also
// compares the order of the items.
std::vector<UINT> MenuCommands(QMenu* menu, bool enabledOnly)
{
    std::vector<UINT> ids;
    for (QAction* action : menu->actions())
        if (!action->isSeparator() && (!enabledOnly || action->isEnabled()))
            ids.push_back(ActionCommandId(action));
    return ids;
}

// A missing list or an index past the end gives null, which lets a test fail on a comparison
// instead of reading outside the list.
CTreeEntry* At(CObArray* list, int index)
{
    return list && index < list->GetSize() ? static_cast<CTreeEntry*>(list->GetAt(index)) : nullptr;
}

// Data carrying the entry's clipboard text under the format.
std::unique_ptr<QMimeData> Carrying(const char* format, CTreeEntry* entry)
{
    // The text is stored under the one format named by the caller and no other, so the test
    // decides which format Paste can find. The format is not checked against the entry's class.
    RegisterFormLayoutClipboardFormats();
    auto data = std::make_unique<QMimeData>();
    SetClipboardFormatText(data.get(), RegisterClipboardFormat(format), entry->ToXmlText());
    return data;
}

// Only the newest hint counts: a command that marks the new entry and then sends one more hint
// makes this false.
bool MarkedLast(TestLayoutProject& project, CTreeEntry* entry)
{
    return !project.m_View.m_Hints.isEmpty() && project.m_View.m_Hints.last().kind == "Mark" &&
           project.m_View.m_Hints.last().entry == entry;
}

// A layout with one text, one group (with one condition and one line) and page settings.
struct LayoutFixture
{
    // Builds the tree through the entries' own AddChild and keeps the pointers it returns, not the
    // addresses of the source members. The layout ends up with three elements (page settings,
    // group, text), the group with one line and one condition; the tests below rely on these
    // counts.
    LayoutFixture()
    {
        layout = project.m_Root->Add(new CFormularlayout);
        layout->SetName("Rechnung");
        settings = static_cast<CLayouteinstellungen*>(layout->AddChild(&settingsSource));
        group = static_cast<CFormular_Zeichenelementgruppe*>(layout->AddChild(&groupSource));
        text = static_cast<CFormular_Text*>(layout->AddChild(&textSource));
        line = static_cast<CFormular_Linie*>(group->AddChild(&lineSource));
        condition = static_cast<CFormularbedingung*>(group->AddChild(&conditionSource));
        // Whatever building the tree did to the modified flag and the hint record is wiped here.
        // Without this, a check of IsModified or MarkedLast could pass on the setup alone, even if
        // the tested command did nothing.
        project.SetModifiedFlag(FALSE);
        project.m_View.m_Hints.clear();
    }

    // Members are destroyed in reverse order, so the project and its tree go before these source
    // entries. The raw pointers further down refer into that tree and are not deleted here.
    CFormular_Text textSource;
    CFormular_Linie lineSource;
    CFormularbedingung conditionSource;
    CFormular_Zeichenelementgruppe groupSource;
    CLayouteinstellungen settingsSource;
    TestLayoutProject project;
    CFormularlayout* layout = nullptr;
    CFormular_Text* text = nullptr;
    CFormular_Zeichenelementgruppe* group = nullptr;
    CFormular_Linie* line = nullptr;
    CFormularbedingung* condition = nullptr;
    CLayouteinstellungen* settings = nullptr;
};

} // namespace

// The ids an entry claims reach beyond those in its menu, so each row lists them apart. The menu
// of the text has three items, yet 13003 and 13305 must be claimed as well, while the close
// neighbours 13002 and 13008 must be left to others. Claiming too much is as much a failure as
// claiming too little.
TEST(FormLayoutTreeCommandsTest, MenusAndClaimedCommandsPerClass)
{
    LayoutFixture f;
    CFormular_Bitmap bitmap;
    // As the tests below use them, 2001 copies the entry, 2000 deletes it after a question and
    // 2003 pastes from the clipboard.
    const std::vector<UINT> leafMenu = {2001, 2000, 2003};
    const struct
    {
        const char* why;
        CTreeEntry* entry;
        std::vector<UINT> menu;
        std::vector<UINT> claimed;
        std::vector<UINT> unclaimed;
    } cases[] = {
        {"text",
         f.text,
         leafMenu,
         {2000, 2001, 2003, 13003, 13007, 13103, 13207, 13305},
         {2002, 13002, 13008, 13407, 13108}},
        {"line", f.line, leafMenu, {2000, 13005, 13306}, {13008, 13000}},
        {"bitmap", &bitmap, leafMenu, {2003, 13004, 13203}, {13009}},
        {"page settings", f.settings, leafMenu, {2001, 13007, 13307}, {13008, 13308}},
        {"condition",
         f.condition,
         leafMenu,
         {2000, 2001, 2003, 13003, 13103, 13203, 13303},
         {13004, 13104, 13002}},
        {"group",
         f.group,
         {2001, 2000, 2003, 13003, 13005, 13006, 13007, 13008, 13009},
         {13003, 13004, 13009, 13109, 13203, 13309},
         {13002, 13010, 13310, 13409}},
        {"layout",
         f.layout,
         {2001, 2000, 2003, 13004, 13005, 13006, 13007, 13008},
         {2000, 2001, 2003, 13002, 13004, 13008, 13102, 13204, 13308},
         {13003, 13009, 13103, 13309, 2002}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        QMenu* menu = c.entry->GetContextMenu();
        ASSERT_NE(menu, nullptr);
        // The first comparison takes all items, the second only the enabled ones. Both expect the
        // same list, so a greyed-out item fails the second.
        EXPECT_EQ(MenuCommands(menu, false), c.menu);
        EXPECT_EQ(MenuCommands(menu, true), c.menu);
        for (UINT id : c.claimed) {
            CCmdUI state;
            // The state starts out disabled, so an enabled state after the call can only come from
            // the entry. For the unclaimed ids below, the same start shows that the entry left the
            // state alone.
            state.Enable(FALSE);
            EXPECT_EQ(c.entry->OnUpdateTreeCommand(id, &state), 1) << id;
            EXPECT_TRUE(state.m_bEnabled) << id;
        }
        for (UINT id : c.unclaimed) {
            CCmdUI state;
            state.Enable(FALSE);
            EXPECT_EQ(c.entry->OnUpdateTreeCommand(id, &state), 0) << id;
            EXPECT_FALSE(state.m_bEnabled) << id;
        }
    }
    // A frame element shows no item and claims nothing.
    CRahmenelement frame;
    CCmdUI state;
    EXPECT_EQ(frame.OnUpdateTreeCommand(2001, &state), 0);
    EXPECT_EQ(frame.OnTreeCommand(2001), 0);
}

// A return of 1 means that the id is claimed, not that something happened. The rows take ids which
// an entry claims but does not act on; the last three calls take ids outside its claim, which must
// return 0.
TEST(FormLayoutTreeCommandsTest, IdsWithoutEffectAreClaimedAndChangeNothing)
{
    LayoutFixture f;
    const struct
    {
        const char* why;
        CTreeEntry* entry;
        UINT id;
    } cases[] = {
        {"13002 on a layout", f.layout, 13002},       {"13004 on a group", f.group, 13004},
        {"13003 on a text", f.text, 13003},           {"13007 on page settings", f.settings, 13007},
        {"13003 on a condition", f.condition, 13003},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(c.entry->OnTreeCommand(c.id), 1);
        // The numbers are those of the fresh fixture. One fixture serves all rows, so a change
        // left behind by one row would also show in the rows after it.
        EXPECT_EQ(f.layout->GetElements()->GetSize(), 3);
        EXPECT_EQ(f.group->GetElements()->GetSize(), 1);
        EXPECT_EQ(f.group->GetConditions()->GetSize(), 1);
        EXPECT_FALSE(f.project.IsModified());
    }
    EXPECT_EQ(f.text->OnTreeCommand(13008), 0);
    EXPECT_EQ(f.condition->OnTreeCommand(13004), 0);
    EXPECT_EQ(f.layout->OnTreeCommand(13009), 0);
}

// What an id creates depends on the target: 13005 makes a line on a layout but a text on a group,
// and 13003 makes a condition on a group while a layout does not claim it. The rows therefore name
// the target along with the id.
TEST(FormLayoutTreeCommandsTest, NewElementIdsCreateTheirTypeFirstInTheList)
{
    using IsType = std::function<bool(CTreeEntry*)>;
    // The sample is a null pointer passed for its type alone and is not read.
    auto is = [](auto* sample) -> IsType {
        using T = std::remove_pointer_t<decltype(sample)>;
        // The cast accepts derived classes too, so typeid has to confirm the exact class. The cast
        // also comes first to catch a null entry, for which typeid would throw.
        return [](CTreeEntry* entry) { return dynamic_cast<T*>(entry) && typeid(*entry) == typeid(T); };
    };
    const struct
    {
        const char* why;
        bool onGroup;
        UINT id;
        bool intoConditions;
        IsType type;
    } cases[] = {
        {"text on a layout", false, 13004, false, is((CFormular_Text*)nullptr)},
        {"line on a layout", false, 13005, false, is((CFormular_Linie*)nullptr)},
        {"bitmap on a layout", false, 13006, false, is((CFormular_Bitmap*)nullptr)},
        {"group on a layout", false, 13007, false, is((CFormular_Zeichenelementgruppe*)nullptr)},
        {"page settings on a layout", false, 13008, false, is((CLayouteinstellungen*)nullptr)},
        {"condition on a group", true, 13003, true, is((CFormularbedingung*)nullptr)},
        {"text on a group", true, 13005, false, is((CFormular_Text*)nullptr)},
        {"line on a group", true, 13006, false, is((CFormular_Linie*)nullptr)},
        {"bitmap on a group", true, 13007, false, is((CFormular_Bitmap*)nullptr)},
        {"group on a group", true, 13008, false, is((CFormular_Zeichenelementgruppe*)nullptr)},
        {"page settings on a group", true, 13009, false, is((CLayouteinstellungen*)nullptr)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LayoutFixture f;
        CTreeEntry* target = c.onGroup ? static_cast<CTreeEntry*>(f.group) : f.layout;
        // Conditions and drawing elements of a group are kept in separate lists, so the row says
        // which of them has to grow.
        CObArray* list = c.intoConditions ? f.group->GetConditions()
                                          : (c.onGroup ? f.group->GetElements() : f.layout->GetElements());
        // Traced for a text on the layout: 3 elements before, 4 after the first command with the
        // new one at index 0. The second command puts another at index 0, and the first new one
        // moves to index 1.
        const int before = list->GetSize();
        EXPECT_EQ(target->OnTreeCommand(c.id), 1);
        ASSERT_EQ(list->GetSize(), before + 1);
        CTreeEntry* created = At(list, 0);
        EXPECT_TRUE(c.type(created));
        EXPECT_EQ(created->GetParent(), target);
        EXPECT_TRUE(f.project.IsModified());
        EXPECT_TRUE(MarkedLast(f.project, created));
        // A second one stands before the first.
        target->OnTreeCommand(c.id);
        EXPECT_EQ(At(list, 1), created);
    }
}

// These two entries stand alone, outside a tree, and so have no document. The lists must still be
// null afterwards: the command has to give up before it makes even an empty list.
TEST(FormLayoutTreeCommandsTest, NewElementsNeedADocument)
{
    CFormularlayout layout;
    layout.OnTreeCommand(13004);
    EXPECT_EQ(layout.GetElements(), nullptr);
    CFormular_Zeichenelementgruppe group;
    group.OnTreeCommand(13003);
    EXPECT_EQ(group.GetConditions(), nullptr);
}

TEST(FormLayoutTreeCommandsTest, CopyOffersOnlyTheTypesXmlFormat)
{
    LayoutFixture f;
    // The clipboard is shared by the whole process. Clearing it keeps data left by an earlier test
    // from satisfying the checks below.
    QGuiApplication::clipboard()->clear();
    f.text->SetPropertyValue("Text", "Betreff");
    EXPECT_EQ(f.text->OnTreeCommand(2001), 1);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(HasClipboardFormat(data, RegisterClipboardFormat("Formular_Text_xml")));
    EXPECT_FALSE(HasClipboardFormat(data, RegisterClipboardFormat("Formular_Text")));
    EXPECT_FALSE(data->hasText());
}

// Copies one entry, selects another and pastes through the tree commands, so both directions of
// the clipboard are covered. An entry of the selected one's own type goes behind it. This holds
// for a group on a group too, although command 13008 shows that a group can hold groups. Otherwise
// the paste goes to the front of a list of the selected entry, or nowhere if that entry cannot
// hold the type.
TEST(FormLayoutTreeCommandsTest, ClipboardPastePlacesBehindOrInto)
{
    enum Where
    {
        Behind,
        FirstElement,
        FirstCondition,
        Nowhere
    };
    const struct
    {
        const char* why;
        const char* copied; // text, line, condition, group, layout, settings
        const char* selected;
        Where where;
    } cases[] = {
        {"a text on a text", "text", "text", Behind},
        {"a text on a group", "text", "group", FirstElement},
        {"a text on a layout", "text", "layout", FirstElement},
        {"a group on a group", "group", "group", Behind},
        {"a group on a layout", "group", "layout", FirstElement},
        {"a condition on a text", "condition", "text", Nowhere},
        {"a condition on a group", "condition", "group", FirstCondition},
        {"a condition on a condition", "condition", "condition", Behind},
        {"a layout on a layout", "layout", "layout", Behind},
        {"a layout on a group", "layout", "group", Nowhere},
        {"page settings on a layout", "settings", "layout", FirstElement},
        {"page settings on page settings", "settings", "settings", Behind},
        {"a line on a text", "line", "text", Nowhere},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LayoutFixture f;
        // A name that matches none of the tests falls through to the layout, so a misspelt name in
        // the table would select the layout without an error.
        auto pick = [&](const QString& name) -> CTreeEntry* {
            if (name == "text")
                return f.text;
            if (name == "line")
                return f.line;
            if (name == "condition")
                return f.condition;
            if (name == "group")
                return f.group;
            if (name == "settings")
                return f.settings;
            return f.layout;
        };
        CTreeEntry* source = pick(c.copied);
        CTreeEntry* selected = pick(c.selected);
        source->OnTreeCommand(2001);
        // Length and position have to be read before the paste changes them. The list differs with
        // the selected entry: the layout's elements for a text, the group's conditions for a
        // condition, the root's list for the layout.
        const int siblings = selected->GetParentObArray()->GetSize();
        const int position = selected->Position();
        // This is the list that would receive a child: the group's own if the group is selected,
        // otherwise the layout's.
        CObArray* elements = selected == f.group ? f.group->GetElements() : f.layout->GetElements();
        const int elementCount = elements->GetSize();
        const int conditionCount = f.group->GetConditions()->GetSize();
        // The command is claimed with 1 even in the rows where nothing can be pasted; only the
        // counts below tell the two outcomes apart.
        EXPECT_EQ(selected->OnTreeCommand(2003), 1);
        CTreeEntry* pasted = nullptr;
        switch (c.where) {
        case Behind:
            ASSERT_EQ(selected->GetParentObArray()->GetSize(), siblings + 1);
            pasted = At(selected->GetParentObArray(), position + 1);
            EXPECT_EQ(pasted->GetParent(), selected->GetParent());
            break;
        case FirstElement:
            ASSERT_EQ(elements->GetSize(), elementCount + 1);
            pasted = At(elements, 0);
            EXPECT_EQ(pasted->GetParent(), selected);
            break;
        case FirstCondition:
            ASSERT_EQ(f.group->GetConditions()->GetSize(), conditionCount + 1);
            pasted = At(f.group->GetConditions(), 0);
            break;
        case Nowhere:
            EXPECT_EQ(selected->GetParentObArray()->GetSize(), siblings);
            EXPECT_EQ(elements->GetSize(), elementCount);
            EXPECT_EQ(f.group->GetConditions()->GetSize(), conditionCount);
            // Goes on with the next row of the outer loop. The checks after the switch need a
            // pasted entry, and here there is none.
            continue;
        }
        ASSERT_NE(pasted, nullptr);
        // The new entry must be a separate object of the same class, not the copied one moved or
        // listed twice.
        EXPECT_NE(pasted, source);
        EXPECT_EQ(typeid(*pasted), typeid(*source));
        EXPECT_EQ(pasted->GetTypeName(), source->GetTypeName());
        EXPECT_TRUE(MarkedLast(f.project, pasted));
    }
}

TEST(FormLayoutTreeCommandsTest, PlainTextXmlPastesABitmapIntoALayout)
{
    LayoutFixture f;
    CFormular_Bitmap bitmap;
    bitmap.SetPropertyValue("Dateiname", "logo.png");
    auto* data = new QMimeData;
    data->setText(bitmap.ToXmlText());
    // The clipboard takes ownership of the data, which is why they are made with a plain new and
    // not deleted here. They carry text only, none of the registered formats, so the paste has to
    // recognise the entry from the XML itself.
    QGuiApplication::clipboard()->setMimeData(data);
    f.layout->OnTreeCommand(2003);
    CTreeEntry* first = At(f.layout->GetElements(), 0);
    ASSERT_NE(dynamic_cast<CFormular_Bitmap*>(first), nullptr);
    // Compared with what the source bitmap returns rather than with the literal, so the check
    // holds even if setting the property alters the text.
    EXPECT_EQ(first->GetPropertyValue("Dateiname"), bitmap.GetPropertyValue("Dateiname"));
}

// Hands data straight to Paste and leaves the clipboard out. The steps share one tree and build on
// each other, so their order matters for the counts. Each temporary data object lives until the
// end of its statement, long enough for the call that borrows it.
TEST(FormLayoutTreeCommandsTest, DropsFollowTheirOwnOrder)
{
    LayoutFixture f;
    // A group dropped on a group lands behind it.
    EXPECT_EQ(f.group->Paste(Carrying("Formular_Zeichenelementgruppe_xml", f.group).get(), 0, nullptr), 1);
    EXPECT_EQ(At(f.layout->GetElements(), f.group->Position() + 1)->GetTypeName(),
              CString("Formular_Zeichenelementgruppe"));
    // A condition goes only into a group.
    EXPECT_EQ(f.text->Paste(Carrying("Formularbedingung_xml", f.condition).get(), 0, nullptr), 0);
    EXPECT_EQ(f.group->Paste(Carrying("Formularbedingung_xml", f.condition).get(), 0, nullptr), 1);
    // One condition comes from the fixture, the other from the drop just made.
    EXPECT_EQ(f.group->GetConditions()->GetSize(), 2);
    // A frame element dropped on page settings or a group stands behind the target.
    CRahmenelement frame;
    // Counted afresh because the group dropped at the start has already lengthened the list.
    const int before = f.layout->GetElements()->GetSize();
    EXPECT_EQ(f.settings->Paste(Carrying("Rahmenelement_xml", &frame).get(), 0, nullptr), 1);
    ASSERT_EQ(f.layout->GetElements()->GetSize(), before + 1);
    CTreeEntry* behind = At(f.layout->GetElements(), f.settings->Position() + 1);
    EXPECT_EQ(typeid(*behind), typeid(CRahmenelement));
    EXPECT_EQ(f.group->Paste(Carrying("Rahmenelement_xml", &frame).get(), 0, nullptr), 1);
    EXPECT_EQ(typeid(*At(f.layout->GetElements(), f.group->Position() + 1)), typeid(CRahmenelement));
    // Data without a matching element insert nothing.
    auto empty = std::make_unique<QMimeData>();
    empty->setText("keine Daten");
    // Paste returns 0 when it takes nothing, unlike command 2003, which returns 1 in that case as
    // well. Null data count as nothing to insert.
    EXPECT_EQ(f.layout->Paste(empty.get(), 0, nullptr), 0);
    EXPECT_EQ(f.line->Paste(empty.get(), 0, nullptr), 0);
    EXPECT_EQ(f.layout->Paste(nullptr, 0, nullptr), 0);
    // A layout dropped on a layout stands behind it in the root's list.
    EXPECT_EQ(f.layout->Paste(Carrying("Formularlayout_xml", f.layout).get(), 0, nullptr), 1);
    // The original and its copy. The copy's name is the one the fixture gave the layout, so it
    // must have travelled in the XML text.
    EXPECT_EQ(f.project.m_Root->m_Entries->GetSize(), 2);
    EXPECT_EQ(static_cast<CTreeEntry*>(At(f.project.m_Root->m_Entries, 1))->GetBezeichnung(),
              CString("Rechnung"));
}

// Entry and count are given as functions because each row builds its own fixture, whose pointers
// do not exist yet when the table is made. The count reads the list that holds the entry, so it
// can still be asked once the entry is gone.
TEST(FormLayoutTreeCommandsTest, DeleteCommandAsksAndRemovesOnlyOnYes)
{
    const struct
    {
        const char* why;
        std::function<CTreeEntry*(LayoutFixture&)> pick;
        std::function<int(LayoutFixture&)> count;
    } cases[] = {
        {"text", [](LayoutFixture& f) -> CTreeEntry* { return f.text; },
         [](LayoutFixture& f) { return f.layout->GetElements()->GetSize(); }},
        {"condition", [](LayoutFixture& f) -> CTreeEntry* { return f.condition; },
         [](LayoutFixture& f) { return f.group->GetConditions()->GetSize(); }},
        {"group", [](LayoutFixture& f) -> CTreeEntry* { return f.group; },
         [](LayoutFixture& f) { return f.layout->GetElements()->GetSize(); }},
        {"layout", [](LayoutFixture& f) -> CTreeEntry* { return f.layout; },
         [](LayoutFixture& f) { return f.project.m_Root->m_Entries->GetSize(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        LayoutFixture f;
        const int before = c.count(f);
        {
            // The block ends the script answering No before the one answering Yes is set up.
            ScriptedMessageBoxes boxes{IDNO};
            EXPECT_EQ(c.pick(f)->OnTreeCommand(2000), 1);
            EXPECT_EQ(boxes.Count(), 1);
        }
        EXPECT_EQ(c.count(f), before);
        ScriptedMessageBoxes boxes{IDYES};
        // After the No the fixture's pointer is still good and can be picked again. After this Yes
        // it must not be used any more.
        EXPECT_EQ(c.pick(f)->OnTreeCommand(2000), 1);
        EXPECT_EQ(c.count(f), before - 1);
    }
}
