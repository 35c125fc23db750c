/*
 * Checks that a list control whose rows point to tree entries keeps in step with the tree. The
 * list registers for deletions and closed documents, and drops the rows of an entry and of those
 * below it by sending a visitor through the subtree. While that runs it counts as busy, which
 * changes the row colours and blocks nested removals. The remaining tests cover access to a row's
 * entry and the signals sent for keys and clicks.
 */
#include "tests/tree/MockTree.h"
#include "tree/CTreeEntryListctrl.h"
#include "tree/TreeNotifications.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <memory>

namespace {

// Connects its own slot and itself by address, so an instance has to stay where it was made.
class SignalCounter : public ISignalHandler
{
public:
    explicit SignalCounter(CSignal& signal) { CSlot::Connect(&slot, this, &signal); }
    void OnSignal(CSlot*, CSignalParameter*) override { ++count; }
    CSlot slot;
    int count = 0;
};

// An entry with a background colour of its own.
class ColouredEntry : public MockTreeEntry
{
public:
    COLORREF GetBackColor() override { return 0x123456; }
};

// An entry that runs a function when a visitor is passed to its children.
class ProbeEntry : public MockTreeEntry
{
public:
    int AcceptChildren(CSpider* visitor) override
    {
        // Runs before the children are visited, in the middle of a removal of rows, which is
        // otherwise hard to observe from outside.
        if (onAcceptChildren)
            onAcceptChildren();
        return MockTreeEntry::AcceptChildren(visitor);
    }
    std::function<void()> onAcceptChildren;
};

QStringList Rows(const CTreeEntryListctrl& list)
{
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts << list.GetItemText(row, 0).q();
    return texts;
}

// Appends a row and keeps the entry's address as its item data. The row does not own the entry,
// and null makes a row without one.
void AddRow(CTreeEntryListctrl& list, const char* text, CTreeEntry* entry)
{
    list.InsertItem(list.GetItemCount(), text, reinterpret_cast<UINT_PTR>(entry));
}

} // namespace

TEST(TreeEntryListctrlTest, DeletingAFolderRemovesTheRowsOfItsWholeSubtree)
{
    MockProject project;
    // Hangs below Brief, which itself hangs below Akten, so the removal has to reach more than one
    // level down.
    auto* entwurf = project.brief->AddChild("Dokument", new MockTreeEntry("Entwurf"));
    CTreeEntryListctrl list;
    list.InsertColumn(0, "Name");
    AddRow(list, "Akten", project.akten);
    AddRow(list, "Notiz", project.notiz);
    AddRow(list, "Brief", project.brief);
    AddRow(list, "Entwurf", entwurf);
    AddRow(list, "Brief noch einmal", project.brief);
    AddRow(list, "Rechnungen", project.rechnungen);

    // Taken out of the tree but not yet freed: only the folder itself is announced, and the rows of
    // the entries below it must go with it.
    project.akten->Delete();
    // Four of six rows go. Brief has two rows, so the search must not stop at the first match.
    EXPECT_EQ(Rows(list), QStringList({"Notiz", "Rechnungen"}));
    delete project.akten;
    // The item data has to move up together with the texts, otherwise a row would point to a freed
    // entry.
    EXPECT_EQ(list.GetEntryAt(0), project.notiz);
    EXPECT_EQ(list.GetEntryAt(1), project.rechnungen);
}

TEST(TreeEntryListctrlTest, DeletingAnEntryNoRowShowsChangesNothing)
{
    MockProject project;
    CTreeEntryListctrl list;
    AddRow(list, "Notiz", project.notiz);
    AddRow(list, "Rechnungen", project.rechnungen);
    project.brief->RemoveAndDelete();
    EXPECT_EQ(Rows(list), QStringList({"Notiz", "Rechnungen"}));
}

TEST(TreeEntryListctrlTest, RemoveSubtreeRowsTakesTheEntryAndEverythingBelow)
{
    MockProject project;
    CTreeEntryListctrl list;
    AddRow(list, "Projekt", project.root);
    AddRow(list, "Brief", project.brief);
    AddRow(list, "Akten", project.akten);
    AddRow(list, "Rechnungen", project.rechnungen);
    list.RemoveSubtreeRows(project.akten);
    // Removal works downwards only: the row of the root stays although it lies above the folder.
    // Brief goes even though its row stands before that of its folder.
    EXPECT_EQ(Rows(list), QStringList({"Projekt", "Rechnungen"}));
    EXPECT_EQ(list.GetBusy(), 0);
    // A null entry must also leave the busy count balanced, or later removals would be blocked.
    list.RemoveSubtreeRows(nullptr);
    EXPECT_EQ(list.GetBusy(), 0);
}

TEST(TreeEntryListctrlTest, ClosingAnyDocumentEmptiesTheList)
{
    MockProject project;
    MockProject other;
    CTreeEntryListctrl list;
    AddRow(list, "Notiz", project.notiz);
    // The only row belongs to the other project, and still the list is emptied; it does not check
    // whose document was closed.
    NotifyDocumentClosed(&other.document);
    EXPECT_EQ(list.GetItemCount(), 0);
}

TEST(TreeEntryListctrlTest, ADestroyedListLeavesTheNotifications)
{
    // Other registrations may exist already, so the counts are compared with these starting values
    // and not with fixed numbers.
    const int documents = CountDocumentNotifies();
    const int deletions = CountEntryDeletedNotifies();
    {
        CTreeEntryListctrl list;
        EXPECT_EQ(CountDocumentNotifies(), documents + 1);
        EXPECT_EQ(CountEntryDeletedNotifies(), deletions + 1);
    }
    EXPECT_EQ(CountDocumentNotifies(), documents);
    EXPECT_EQ(CountEntryDeletedNotifies(), deletions);
    MockProject project;
    // Sends both kinds of notice after the list is gone. A registration left behind would call
    // into a destroyed object.
    project.akten->RemoveAndDelete();
    NotifyDocumentClosed(&project.document);
}

TEST(TreeEntryListctrlTest, RowColours)
{
    MockProject project;
    ColouredEntry coloured;
    CTreeEntryListctrl list;
    AddRow(list, "ohne", nullptr);
    AddRow(list, "ohne", nullptr);
    AddRow(list, "ohne", nullptr);
    AddRow(list, "Notiz", project.notiz);
    AddRow(list, "-", &coloured);
    AddRow(list, "eigen", &coloured);
    // COLORREF keeps red in its lowest byte. Rows 0 to 2 have no entry and alternate between two
    // shades by their index. Row 3 has an entry without a colour of its own and is white. Rows 4
    // and 5 share one entry: the text "-" gives 0x40FF40, any other text lets the entry's 0x123456
    // through.
    const COLORREF expected[] = {0xFFD4D4, 0xFFECEC, 0xFFD4D4, 0xFFFFFF, 0x40FF40, 0x123456};
    for (int row = 0; row < list.GetItemCount(); ++row)
        EXPECT_EQ(list.GetRowBackColor(row, list.GetItemData(row)), expected[row]) << "row " << row;
}

TEST(TreeEntryListctrlTest, WhileSubtreeRowsAreRemovedEveryRowIsRedAndANestedCallDoesNothing)
{
    MockProject project;
    auto* probe = static_cast<ProbeEntry*>(project.root->AddChild("Ordner", new ProbeEntry));
    CTreeEntryListctrl list;
    AddRow(list, "-", nullptr);
    AddRow(list, "Notiz", project.notiz);
    AddRow(list, "Probe", probe);
    QList<COLORREF> colours;
    // Starts at a value no list can have, so a probe that is never called fails the test.
    int rowsAfterNestedCall = -1;
    probe->onAcceptChildren = [&] {
        colours << list.GetRowBackColor(0, list.GetItemData(0))
                << list.GetRowBackColor(1, list.GetItemData(1));
        // Called while the outer removal is busy. If it were carried out, Notiz would vanish and
        // the count below would be 2 instead of 3.
        list.RemoveSubtreeRows(project.notiz);
        rowsAfterNestedCall = list.GetItemCount();
    };
    list.RemoveSubtreeRows(probe);
    // Red for the row without an entry as well as for the one with an entry; being busy overrides
    // the usual choice of colour.
    EXPECT_EQ(colours, QList<COLORREF>({0x4040FF, 0x4040FF}));
    EXPECT_EQ(rowsAfterNestedCall, 3);
    EXPECT_EQ(Rows(list), QStringList({"-", "Notiz"}));
    EXPECT_EQ(list.GetBusy(), 0);
}

TEST(TreeEntryListctrlTest, EntryAccessChecksTheRowIndex)
{
    MockProject project;
    CTreeEntryListctrl list;
    AddRow(list, "Notiz", project.notiz);
    EXPECT_EQ(list.GetEntryAt(-1), nullptr);
    EXPECT_EQ(list.GetEntryAt(1), nullptr);
    EXPECT_EQ(list.GetEntryAt(0), project.notiz);
    EXPECT_EQ(list.SetRowEntry(1, project.akten), 0);
    EXPECT_NE(list.SetRowEntry(0, project.akten), 0);
    EXPECT_EQ(list.GetEntryAt(0), project.akten);
    // All bits set is accepted as item data but reads back as no entry, so nobody follows such a
    // pointer.
    list.SetRowEntry(0, reinterpret_cast<CTreeEntry*>(~UINT_PTR(0)));
    EXPECT_EQ(list.GetEntryAt(0), nullptr);
}

TEST(TreeEntryListctrlTest, ReturnKeysAndClicksEmitTheirSignals)
{
    MockProject project;
    CTreeEntryListctrl list;
    list.InsertColumn(0, "Name");
    AddRow(list, "Notiz", project.notiz);
    AddRow(list, "Akten", project.akten);
    // The list needs a size and has to be shown, so that the rows get a place that a click can
    // hit.
    list.resize(300, 200);
    list.show();
    SignalCounter returns(list.m_ReturnSignal);
    SignalCounter ctrlReturns(list.m_CtrlReturnSignal);
    SignalCounter leftClicks(list.m_LeftClickSignal);
    SignalCounter doubleClicks(list.m_DoubleClickSignal);
    SignalCounter rightClicks(list.m_RightClickSignal);
    SignalCounter changes(list.m_ItemChangedSignal);

    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Return, Qt::ControlModifier);
    // Still 1 after both keys: Return with Ctrl sends only its own signal.
    EXPECT_EQ(returns.count, 1);
    EXPECT_EQ(ctrlReturns.count, 1);

    const QPoint secondRow = list.visualItemRect(list.topLevelItem(1)).center();
    // Mouse events go to the viewport, and the rectangle of a row is given in its coordinates.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, secondRow);
    // Checked before the double click, which contains ordinary presses of the same button.
    EXPECT_EQ(leftClicks.count, 1);
    EXPECT_GE(changes.count, 1);
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, secondRow);
    EXPECT_EQ(doubleClicks.count, 1);
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, secondRow);
    EXPECT_EQ(rightClicks.count, 1);
}
