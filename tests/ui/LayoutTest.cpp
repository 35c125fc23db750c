// The layout managers measured and placed without windows (fake items), and the control items on
// real widgets, at the scale factor 1.0.

#include "tests/ui/LayoutTestItems.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CGridLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutLayout.h"
#include "ui/CLayoutSpace.h"
#include "ui/CSignal.h"
#include "ui/CStackedLayout.h"
#include "ui/LayoutScale.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QWidget>

#include <array>
#include <vector>

namespace {

// Sets the override to 1.0 before each test, so that layout units and pixels are the same number.
// The override outlives the fixture object, so TearDown sets it to 0.0, which turns it off and
// lets the factor come from the widget again.
class LayoutTest : public testing::Test
{
protected:
    void SetUp() override { SetLayoutScaleFactorOverride(1.0); }
    void TearDown() override { SetLayoutScaleFactorOverride(0.0); }

    // Controls created with this widget as their Qt parent are deleted with it, so the tests never
    // delete them. It is never shown.
    QWidget parent;
};

TEST_F(LayoutTest, GapsReportTheirBoundsAndNeverCountAsControls)
{
    CLayoutStretch stretch;
    stretch.SetFixed(0);
    EXPECT_TRUE(stretch.IsFixed());
    EXPECT_TRUE(stretch.IsStretch());
    EXPECT_EQ(9999, stretch.GetMaxWidth(&parent));
    EXPECT_EQ(9999, stretch.GetMaxHeight(&parent));
    EXPECT_EQ(0, stretch.GetMinWidth(&parent));
    EXPECT_EQ(0, stretch.GetMinHeight(&parent));

    // A space reports its one size as minimum and maximum in both directions, so it can neither
    // grow nor shrink. It is visible but no visible control, and a row holding nothing but gaps
    // therefore reports no visible item.
    CLayoutSpace space(12);
    EXPECT_EQ(12, space.GetMaxWidth(&parent));
    EXPECT_EQ(12, space.GetMaxHeight(&parent));
    EXPECT_EQ(12, space.GetMinWidth(&parent));
    EXPECT_EQ(12, space.GetMinHeight(&parent));
    EXPECT_TRUE(space.IsVisible(&parent));
    EXPECT_FALSE(space.IsVisibleControl(&parent));
    EXPECT_FALSE(space.IsFixed());
}

TEST_F(LayoutTest, ControlItemsNarrowToTheirMaximumButNotToTheirMinimum)
{
    auto* edit = new QLineEdit(&parent);
    CLayoutWnd item(edit, 80, 100, 18, 20);
    // A RECT holds left, top, right and bottom, so this one is 300 wide and 100 high. The item
    // cuts that down to its maximum of 100 by 20 and stays at the top left corner.
    RECT wide{10, 5, 310, 105};
    item.SetRect(&parent, &wide);
    EXPECT_EQ(QRect(10, 5, 100, 20), edit->geometry());

    // Here 60 by 10 is offered, less than the minimum of 80 by 18, and the control gets exactly
    // that. Honouring minima is left to the layout that shares out the room.
    RECT narrow{10, 5, 70, 15};
    item.SetRect(&parent, &narrow);
    EXPECT_EQ(QRect(10, 5, 60, 10), edit->geometry());
    EXPECT_TRUE(item.ContainsWnd(edit));
    // The parent was never shown, so QWidget::isVisible() would be false for the control. The item
    // still answers true and changes only after hide(), so it follows the control's own hidden
    // state.
    EXPECT_TRUE(item.IsVisible(&parent));
    edit->hide();
    EXPECT_FALSE(item.IsVisible(&parent));
}

TEST_F(LayoutTest, DialogIdItemWithoutItsControlIsInvisibleAndMovesNothing)
{
    auto* edit = new QLineEdit(&parent);
    SetDlgCtrlID(edit, 1001);
    edit->setGeometry(1, 2, 3, 4);
    CLayoutDialogId missing(4711, 140, 200, 20, 20);
    EXPECT_FALSE(missing.IsVisible(&parent));
    // The bounds come from the item's own numbers and are answered even when the id finds no
    // control. A caller has to ask IsVisible before it counts them.
    EXPECT_EQ(140, missing.GetMinWidth(&parent));
    EXPECT_EQ(200, missing.GetMaxWidth(&parent));
    RECT rect{0, 0, 300, 30};
    missing.SetRect(&parent, &rect);
    EXPECT_EQ(QRect(1, 2, 3, 4), edit->geometry());

    CLayoutDialogId present(1001, 140, 200, 20, 20);
    EXPECT_TRUE(present.IsVisible(&parent));
    present.SetRect(&parent, &rect);
    // The same rectangle that the missing item ignored is applied here, narrowed from 300 by 30 to
    // 200 by 20.
    EXPECT_EQ(QRect(0, 0, 200, 20), edit->geometry());
}

// The width follows the usual rule, 300 cut down to 140. The height follows neither the item's 18
// nor the row's 24 but the size hint of the combo box.
TEST_F(LayoutTest, ComboBoxKeepsItsOwnHeightWhateverTheRowOffers)
{
    auto* combo = new QComboBox(&parent);
    CLayoutComboBoxWnd item(combo, 80, 140, 18, 18);
    RECT rect{0, 0, 300, 24};
    item.SetRect(&parent, &rect);
    EXPECT_EQ(140, combo->width());
    EXPECT_EQ(combo->sizeHint().height(), combo->height());
}

// With the ratio 4 to 3 a width of 200 gives a height of 200 * 3 / 4 = 150, and the offered 500 is
// not used. The item's own height adds the default bottom margin of 8, which makes 158, so a
// layout must place the next item by GetHeight and not by the widget's height.
TEST_F(LayoutTest, RatioModeOneDerivesTheHeightAndCountsTheBottomMargin)
{
    auto* picture = new QWidget(&parent);
    CLayoutWnd item(picture, 0, 9999, 0, 9999, 1, 4.0, 3.0);
    EXPECT_EQ(8, item.GetDistanceDefinition()->GetBottom());
    RECT rect{0, 0, 200, 500};
    item.SetRect(&parent, &rect);
    EXPECT_EQ(150, picture->height());
    EXPECT_EQ(158, item.GetHeight());
}

// Without a parent there is no dpi to read, so with the override off the factor has no effect. An
// override needs no parent and still applies: 140 * 1.5 = 210.
TEST_F(LayoutTest, WithoutParentTheBoundsAreTheStoredUnits)
{
    SetLayoutScaleFactorOverride(0.0);
    CLayoutDialogId item(1, 140, 200, 20, 20);
    EXPECT_EQ(140, item.GetMinWidth(nullptr));
    SetLayoutScaleFactorOverride(1.5);
    EXPECT_EQ(210, item.GetMinWidth(nullptr));
}

TEST_F(LayoutTest, ScaleFactorIsOneAt96Dpi)
{
    // The override from SetUp must go first, otherwise its 1.0 would be returned and the dpi
    // calculation would not be tested.
    SetLayoutScaleFactorOverride(0.0);
    // Tests run on the offscreen platform, whose screen has 96 dpi.
    ASSERT_EQ(parent.logicalDpiY(), 96);
    EXPECT_EQ(1.0, GetLayoutScaleFactor(&parent));
    CLayoutDialogId item(1, 140, 200, 20, 20);
    EXPECT_EQ(140, item.GetMinWidth(&parent));
}

// The inner width is 400 - 8 - 8 = 384. The label is fixed at 140 and ends at 148, so the field
// gets the other 244 and ends at 392. The layout rectangle shrinks from the offered 200 to the
// height in use: 8 + 20 + 24 + 8 = 60.
TEST_F(LayoutTest, VerticalLayoutPlacesNestedGridAndButtonRowInsideItsMargins)
{
    auto* grid = new CGridLayout;
    auto* label = new FakeControlItem(140, 140, 20, 20);
    auto* field = new FakeControlItem(80, 9999, 20, 20);
    grid->AddItem(label);
    grid->AddItem(field);
    // Column bounds add up over the grid: 140 + 80 = 220 at least and 140 + 9999 = 10139 at most.
    EXPECT_EQ(220, grid->GetMinWidth(&parent));
    EXPECT_EQ(10139, grid->GetMaxWidth(&parent));

    auto* buttons = new CHorizontalLayout;
    auto* button = new FakeControlItem(80, 120, 24, 24);
    buttons->AddItem(new CLayoutStretch);
    buttons->AddItem(button);

    CVerticalLayout layout;
    layout.SetMargins(8, 8, 8, 8);
    auto* gridItem = new CLayoutLayout(grid);
    layout.AddItem(gridItem);
    layout.AddItem(new CLayoutLayout(buttons));
    RECT rect{0, 0, 400, 200};
    layout.SetRect(&parent, &rect);

    EXPECT_EQ(384, gridItem->GetWidth());
    EXPECT_EQ((RECT{8, 8, 148, 28}), label->offered);
    EXPECT_EQ((RECT{148, 8, 392, 28}), field->offered);
    // The button row starts where the grid ends, after the top margin of 8, with no gap because no
    // spacing was set.
    EXPECT_EQ(8 + gridItem->GetHeight(), button->offered.top);
    EXPECT_EQ((RECT{0, 0, 400, 60}), layout.GetLayoutRect());
}

// An equal share of the inner 384 would be 128 each, above the buttons' maximum of 120. Both
// buttons stop at 120 and the stretch gets the other 144, so the first button starts at 8 + 144 =
// 152. The stretch adds nothing to the minimum width.
TEST_F(LayoutTest, StretchTakesWhatTheButtonsLeave)
{
    CHorizontalLayout row;
    row.SetMargins(8, 8, 8, 8);
    auto* first = new FakeControlItem(80, 120, 24, 24);
    auto* second = new FakeControlItem(80, 120, 24, 24);
    row.AddItem(new CLayoutStretch);
    row.AddItem(first);
    row.AddItem(second);
    RECT rect{0, 0, 400, 40};
    row.SetRect(&parent, &rect);
    EXPECT_EQ((RECT{152, 8, 272, 32}), first->offered);
    EXPECT_EQ((RECT{272, 8, 392, 32}), second->offered);
    EXPECT_EQ(160 + 16, row.GetMinWidth(&parent));
}

// Equal shares are the starting point, then bounds move length between the items: a maximum of 50
// in 300 leaves 250 for the other, a minimum of 200 leaves 100. Minima win over the length, so two
// items of 80 in a row of 100 run past its end.
TEST_F(LayoutTest, DistributionHonoursMinimaMaximaAndHiddenItems)
{
    struct Case
    {
        const char* name;
        int length;
        std::vector<std::array<int, 2>> bounds; // minimum, maximum width
        std::vector<bool> visible;
        // Expected width of each item in the order of bounds, 0 for a hidden one.
        std::vector<int> widths;
    };
    const Case cases[] = {
        {"equal shares", 300, {{0, 9999}, {0, 9999}, {0, 9999}}, {true, true, true}, {100, 100, 100}},
        {"a maximum frees length for the others", 300, {{0, 50}, {0, 9999}}, {true, true}, {50, 250}},
        {"a minimum takes length from the others", 300, {{200, 9999}, {0, 9999}}, {true, true}, {200, 100}},
        {"minima beyond the length still hold", 100, {{80, 9999}, {80, 9999}}, {true, true}, {80, 80}},
        {"a hidden item takes no room",
         300,
         {{0, 9999}, {0, 9999}, {0, 9999}},
         {true, false, true},
         {150, 0, 150}},
    };
    for (const Case& test : cases) {
        CHorizontalLayout row;
        std::vector<FakeControlItem*> items;
        for (size_t index = 0; index < test.bounds.size(); ++index) {
            auto* item = new FakeControlItem(test.bounds[index][0], test.bounds[index][1], 10, 10);
            item->visible = test.visible[index];
            items.push_back(item);
            row.AddItem(item);
        }
        RECT rect{0, 0, test.length, 10};
        row.SetRect(&parent, &rect);
        // The fake item does not override GetWidth and its SetRect does not write it, so this
        // reads the width the row recorded in the base class.
        for (size_t index = 0; index < items.size(); ++index)
            EXPECT_EQ(test.widths[index], items[index]->GetWidth()) << test.name << ", item " << index;
    }
}

// The hidden item keeps its minimum of 20, yet the last item starts at 20 and not at 40. Minima
// count only for visible items.
TEST_F(LayoutTest, HiddenItemInAColumnLeavesNoGap)
{
    CVerticalLayout column;
    auto* first = new FakeControlItem(0, 9999, 20, 20);
    auto* hidden = new FakeControlItem(0, 9999, 20, 20);
    auto* last = new FakeControlItem(0, 9999, 20, 20);
    hidden->visible = false;
    column.AddItem(first);
    column.AddItem(hidden);
    column.AddItem(last);
    RECT rect{0, 0, 100, 200};
    column.SetRect(&parent, &rect);
    EXPECT_EQ(20, last->offered.top);
    EXPECT_EQ(0, hidden->GetHeight());
}

// Along its direction a layout adds up the bounds of its items, across it the largest one counts.
// The first and third margin belong to the width (1 + 3 = 4), the second and fourth to the height
// (2 + 4 = 6).
TEST_F(LayoutTest, LinearBoundsFollowTheTable)
{
    CHorizontalLayout row;
    row.SetMargins(1, 2, 3, 4);
    row.AddItem(new FakeControlItem(10, 100, 5, 50));
    row.AddItem(new FakeControlItem(20, 200, 6, 60));
    row.AddItem(new CLayoutStretch);
    EXPECT_EQ(10 + 20 + 4, row.GetMinWidth(&parent));
    EXPECT_EQ(100 + 200 + 9999 + 4, row.GetMaxWidth(&parent));
    EXPECT_EQ(6 + 6, row.GetMinHeight(&parent));
    // The stretch would allow 9999 here too, but across the row it is left out and the tallest
    // control decides: 60 + 6.
    EXPECT_EQ(60 + 6, row.GetMaxHeight(&parent));

    CVerticalLayout column;
    column.AddItem(new FakeControlItem(10, 100, 5, 50));
    column.AddItem(new CLayoutStretch);
    EXPECT_EQ(5, column.GetMinHeight(&parent));
    EXPECT_EQ(50 + 9999, column.GetMaxHeight(&parent));
    EXPECT_EQ(10, column.GetMinWidth(&parent));
    EXPECT_EQ(100, column.GetMaxWidth(&parent));
}

TEST_F(LayoutTest, SpacingPutsAGapBetweenItems)
{
    CVerticalLayout column;
    column.SetSpacing(6);
    column.AddItem(new FakeControlItem(0, 10, 0, 10));
    column.AddItem(new FakeControlItem(0, 10, 0, 10));
    column.AddItem(new FakeControlItem(0, 10, 0, 10));
    // The gaps are real items in the list: three items and two spaces make five. The spaces sit at
    // the odd indexes, so an index into GetItems is not the number of the added item.
    ASSERT_EQ(5, column.GetItems().size());
    EXPECT_EQ(6, column.GetItems()[1]->GetMinHeight(&parent));
    EXPECT_TRUE(dynamic_cast<CLayoutSpace*>(column.GetItems()[3]) != nullptr);
}

// The second row has one item and an empty cell after it, so that item is offered both columns, 0
// to 200, while the items of the full row keep 100 each.
TEST_F(LayoutTest, GridCellFollowedByEmptyCellsSpansThem)
{
    CGridLayout grid;
    auto* firstLabel = new FakeControlItem(100, 100, 20, 20);
    auto* field = new FakeControlItem(100, 100, 20, 20);
    auto* secondLabel = new FakeControlItem(100, 300, 20, 20);
    grid.AddItem(firstLabel);
    grid.AddItem(field);
    grid.NewRow();
    grid.AddItem(secondLabel);
    EXPECT_EQ(2, grid.GetColumnCount());
    EXPECT_EQ(2, grid.GetRowCount());
    // Column indexes start at 0, so 2 lies past the last column. The answer is then the widest
    // possible range, 0 to 99999, and no failure.
    EXPECT_EQ(99999, grid.GetColumnMaxWidth(&parent, 2));
    EXPECT_EQ(0, grid.GetColumnMinWidth(&parent, 2));

    RECT rect{0, 0, 200, 40};
    grid.SetRect(&parent, &rect);
    EXPECT_EQ((RECT{0, 0, 100, 20}), firstLabel->offered);
    EXPECT_EQ((RECT{100, 0, 200, 20}), field->offered);
    EXPECT_EQ((RECT{0, 20, 200, 40}), secondLabel->offered);
}

// The nested row holds a visible gap, but its only control is hidden, so the whole row counts as
// invisible. Its grid row gets size 0 and the next one starts at the top; the minimum height is 20
// and not 30 + 20.
TEST_F(LayoutTest, InvisibleNestedLayoutTakesNoRoomInAGrid)
{
    auto* hiddenRow = new CHorizontalLayout;
    auto* hiddenControl = new FakeControlItem(0, 9999, 30, 30);
    hiddenControl->visible = false;
    hiddenRow->AddItem(new CLayoutSpace(10));
    hiddenRow->AddItem(hiddenControl);
    EXPECT_FALSE(hiddenRow->HasVisibleItem(&parent));

    CGridLayout grid;
    grid.AddItem(new CLayoutLayout(hiddenRow));
    grid.NewRow();
    auto* below = new FakeControlItem(0, 9999, 20, 20);
    grid.AddItem(below);
    EXPECT_EQ(20, grid.GetMinHeight(&parent));
    RECT rect{0, 0, 100, 100};
    grid.SetRect(&parent, &rect);
    EXPECT_EQ(0, below->offered.top);
    EXPECT_EQ(0, grid.GetRowSize(0));

    CHorizontalLayout onlyGaps;
    onlyGaps.AddItem(new CLayoutSpace(4));
    onlyGaps.AddItem(new CLayoutStretch);
    EXPECT_FALSE(onlyGaps.HasVisibleItem(&parent));
}

// The pages get the frame's rectangle less the insets: left 8 + 222 = 230, top 8 + 16 = 24, right
// 792 - 14 = 778, bottom 492 - 14 = 478.
TEST_F(LayoutTest, StackedPagesShareOneRectangleInsideTheFrame)
{
    CStackedLayout stack;
    stack.SetMargins(8, 8, 8, 8);
    auto* frame = new FakeControlItem(120, 9999, 80, 9999);
    stack.SetFrameItem(frame);
    stack.SetTopLeftInset(SIZE{222, 16});
    stack.SetBottomRightInset(SIZE{14, 14});
    auto* firstPage = new CVerticalLayout;
    auto* firstControl = new FakeControlItem(100, 9999, 20, 9999);
    firstPage->AddItem(firstControl);
    auto* secondPage = new CVerticalLayout;
    auto* secondControl = new FakeControlItem(300, 9999, 50, 9999);
    secondControl->visible = false;
    secondPage->AddItem(secondControl);
    auto* secondItem = new CLayoutLayout(secondPage);
    stack.AddItem(new CLayoutLayout(firstPage));
    stack.AddItem(secondItem);

    // The largest page decides, even though its control is hidden, so changing pages never needs
    // more room than this. The minimum holds the insets but not the margins of 8.
    EXPECT_EQ(300 + 222 + 14, stack.GetMinWidth(&parent));
    EXPECT_EQ(50 + 16 + 14, stack.GetMinHeight(&parent));
    EXPECT_TRUE(stack.HasVisibleItem(&parent));

    RECT rect{0, 0, 800, 500};
    stack.SetRect(&parent, &rect);
    EXPECT_EQ((RECT{8, 8, 792, 492}), frame->offered);
    EXPECT_EQ((RECT{230, 24, 778, 478}), firstControl->offered);

    EXPECT_TRUE(stack.RemoveItem(secondItem, 1));
    // An index past the last page is refused and removes nothing. The count below also shows that
    // the frame item is not visited as a page.
    EXPECT_FALSE(stack.RemoveAt(5, 1));
    int pages = 0;
    stack.ForEachItem([&pages](CLayoutLayout*) { ++pages; });
    EXPECT_EQ(1, pages);
}

// DrawFrame takes the rectangle kept by the last SetRect, so the layout has to be placed first.
// The three points lie on the left edge, inside and outside: style 0 draws nothing, 1 an edge with
// a pale filling, 4 fills everything with the frame colour.
TEST_F(LayoutTest, FrameStylesDrawAroundTheLastLayoutRectangle)
{
    struct Case
    {
        int style;
        QColor border;
        QColor inside;
    };
    const Case cases[] = {
        {0, Qt::white, Qt::white},
        {1, QColor(0, 0, 100), QColor(237, 237, 255)},
        {4, QColor(0, 0, 100), QColor(0, 0, 100)},
    };
    for (const Case& test : cases) {
        CVerticalLayout layout;
        layout.SetFrameStyle(test.style);
        layout.SetFrameColor(RGB(0, 0, 100));
        layout.AddItem(new FakeControlItem(0, 9999, 40, 40));
        RECT rect{10, 10, 60, 50};
        layout.SetRect(&parent, &rect);
        QImage image(80, 80, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        layout.DrawFrame(&painter, 0, 0);
        painter.end();
        EXPECT_EQ(test.border, image.pixelColor(10, 30)) << test.style;
        EXPECT_EQ(test.inside, image.pixelColor(30, 30)) << test.style;
        EXPECT_EQ(QColor(Qt::white), image.pixelColor(70, 70)) << test.style;
    }
}

TEST_F(LayoutTest, TagIsSetThroughTheLayoutsSlot)
{
    CVerticalLayout layout;
    EXPECT_EQ(1, layout.GetTag());
    auto* handler =
        dynamic_cast<ISignalHandler*>(layout.GetInterface(CAbstractLayout::SignalHandlerInterfaceId()));
    // Connect below needs the handler, so the test stops here if the layout does not offer the
    // interface.
    ASSERT_NE(nullptr, handler);
    CSignal signal;
    CSlot::Connect(layout.GetSlot(), handler, &signal);
    CLayoutTagParameter tag(42);
    // The slot runs before Emit returns, so the parameter may live on the stack and the tag can be
    // read at once.
    signal.Emit(&tag);
    EXPECT_EQ(42, layout.GetTag());
    EXPECT_EQ(nullptr, layout.GetInterface(CAbstractLayout::SignalHandlerInterfaceId() + 1000));
}

} // namespace
