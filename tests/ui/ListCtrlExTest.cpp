/*
 * Checks the sortable list control from its text comparison up to real mouse clicks. The first
 * tests call CompareListSortTexts and ReadListDecimal on plain texts. The later ones fill a list
 * through FilledList, sort it with SortByColumn or a header click and read the first column back
 * in row order. Sorting needs a valid table of sort types, and header clicks also need
 * EnableSort(1). Tests that paint or click show the list first, because positions come from the
 * laid out view.
 */
#include "ui/CListCtrlEx.h"
#include "ui/SystemColors.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QImage>
#include <QTest>

namespace {

// One comparison of two texts. The expected sign already includes the direction: -1 means that the
// first text stands above the second in the sorted list.
struct SortCase
{
    int type;
    bool ascending;
    const char* first;
    const char* second;
    int expected; // sign of the comparison
};

// Reduces a result to -1, 0 or 1, because only the sign of a comparison is fixed and not its size:
// 5 gives 1 - 0 = 1.
int Sign(int value)
{
    return (value > 0) - (value < 0);
}

// A list with one column of the given sort type and the given texts, in that order.
struct FilledList
{
    FilledList(BYTE type, std::initializer_list<const char*> texts)
    {
        list.InsertColumn(0, "Spalte");
        list.InsertColumn(1, "Zweite");
        const BYTE types[] = {type, LIST_SORT_TEXT};
        // EXPECT and not ASSERT, because a fatal assertion returns from the function and does not
        // compile in a constructor.
        EXPECT_TRUE(list.SetColumnSortTypes(types, 2));
        int row = 0;
        for (const char* text : texts) {
            // The data value remembers the row in which a text was inserted, 100 for the first, so
            // a test can tell whether it moved along with its text.
            list.InsertItem(row, text, 100 + row);
            ++row;
        }
    }

    QStringList Column() const
    {
        QStringList texts;
        for (int row = 0; row < list.GetItemCount(); ++row)
            texts << list.GetItemText(row, 0).q();
        return texts;
    }

    CListCtrlEx list;
};

} // namespace

// For LIST_SORT_DATE an empty date is greater in both directions and so stays at the end. For
// LIST_SORT_DATE_EMPTY_LAST it is greater only when ascending and moves to the top when
// descending. The types LIST_SORT_NONE and 7 compare everything as equal, which leaves the order
// alone.
TEST(ListCtrlExTest, ComparesEachSortTypeThreeWay)
{
    // Integers are read from the start of the text: "  -5x" counts as -5 and "abc" as 0. As texts
    // "9" would stand after "12", as integers it stands before. The case-sensitive order puts "B"
    // before "a", by character code.
    const SortCase cases[] = {
        {LIST_SORT_TEXT, true, "a", "B", 1},
        {LIST_SORT_TEXT, false, "a", "B", -1},
        {LIST_SORT_TEXT_NOCASE, true, "a", "B", -1},
        {LIST_SORT_TEXT_NOCASE, true, "abc", "ABC", 0},
        {LIST_SORT_INTEGER, true, "9", "12", -1},
        {LIST_SORT_INTEGER, false, "9", "12", 1},
        {LIST_SORT_INTEGER, true, "abc", "0", 0},
        {LIST_SORT_INTEGER, true, "  -5x", "-4", -1},
        // No overflow where a subtraction of the two values would overflow.
        {LIST_SORT_INTEGER, true, "2147483647", "-2147483648", 1},
        {LIST_SORT_INTEGER, true, "99999999999999999999999", "1", 1},
        // Equal values compare equal, so that the sort is a strict weak ordering.
        {LIST_SORT_DATE, true, "01.02.2024", "01.02.2024", 0},
        {LIST_SORT_DECIMAL, false, "3,5", "3.5", 0},
        {LIST_SORT_DATE_EMPTY_LAST, true, "01.02.2024", "01.02.2024", 0},
        {LIST_SORT_DATE, true, "01.02.2024", "02.02.2024", -1},
        {LIST_SORT_DATE, false, "01.02.2024", "02.02.2024", 1},
        {LIST_SORT_DATE, true, "", "01.02.2024", 1},
        {LIST_SORT_DATE, false, "", "01.02.2024", 1},
        {LIST_SORT_DATE_EMPTY_LAST, true, "", "01.02.2024", 1},
        {LIST_SORT_DATE_EMPTY_LAST, false, "", "01.02.2024", -1},
        {LIST_SORT_DATE, true, "kein Datum", "01.02.2024", 0},
        {LIST_SORT_DATE, true, "01.02.2024", "kein Datum", 0},
        {LIST_SORT_NONE, true, "a", "b", 0},
        {LIST_SORT_DECIMAL, true, "1.234,5", "1234", 1},
        {LIST_SORT_DECIMAL, true, "10", "9,5", 1},
        {7, true, "a", "b", 0},
    };
    for (const SortCase& test : cases) {
        // The message names the type, the direction and both texts, since a failure in the loop
        // would not tell which row of the table it belongs to.
        EXPECT_EQ(Sign(CompareListSortTexts(test.type, test.ascending, test.first, test.second)),
                  test.expected)
            << "type " << test.type << (test.ascending ? " ascending " : " descending ") << test.first
            << " / " << test.second;
    }
}

// In these texts the last separator is the decimal one and those before it are dropped, whichever
// character is used: "1.234.567,5" gives 1234567.5. A missing whole part counts as 0.
TEST(ListCtrlExTest, ReadsDecimalTextsWithEitherSeparator)
{
    const std::pair<const char*, double> cases[] = {
        {"1.234,5", 1234.5}, {"1,234.5", 1234.5}, {"1.234.567,5", 1234567.5},
        {"3,5", 3.5},        {",5", 0.5},         {"7", 7.0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(ReadListDecimal(text), value) << text;
}

TEST(ListCtrlExTest, SortTablesPutRowsInOrderAndKeepTheirData)
{
    struct Case
    {
        BYTE type;
        int ascending;
        std::initializer_list<const char*> texts;
        QStringList expected;
    };
    const Case cases[] = {
        {LIST_SORT_INTEGER, 1, {"12", "9", "abc", "-3"}, {"-3", "abc", "9", "12"}},
        {LIST_SORT_DATE, 1, {"", "03.01.2024", "01.01.2024"}, {"01.01.2024", "03.01.2024", ""}},
        {LIST_SORT_DATE, 0, {"", "01.01.2024", "03.01.2024"}, {"03.01.2024", "01.01.2024", ""}},
        {LIST_SORT_DATE_EMPTY_LAST, 1, {"", "03.01.2024", "01.01.2024"}, {"01.01.2024", "03.01.2024", ""}},
        {LIST_SORT_DATE_EMPTY_LAST, 0, {"01.01.2024", "", "03.01.2024"}, {"", "03.01.2024", "01.01.2024"}},
        {LIST_SORT_DECIMAL, 1, {"1.234,5", "3,5", ",5"}, {",5", "3,5", "1.234,5"}},
        {LIST_SORT_TEXT_NOCASE, 1, {"b", "A", "a"}, {"A", "a", "b"}},
        {LIST_SORT_NONE, 1, {"c", "a", "b"}, {"c", "a", "b"}},
    };
    for (const Case& test : cases) {
        FilledList filled(test.type, test.texts);
        // The data values are looked up by text after the sort, so the texts within one case must
        // differ from each other.
        QMap<QString, UINT_PTR> dataBefore;
        for (int row = 0; row < filled.list.GetItemCount(); ++row)
            dataBefore[filled.list.GetItemText(row, 0).q()] = filled.list.GetItemData(row);
        // The call reports TRUE for LIST_SORT_NONE as well, although the rows stay where they are.
        EXPECT_EQ(filled.list.SortByColumn(0, test.ascending), TRUE);
        EXPECT_EQ(filled.Column(), test.expected) << "type " << int(test.type);
        for (int row = 0; row < filled.list.GetItemCount(); ++row)
            EXPECT_EQ(filled.list.GetItemData(row), dataBefore[filled.list.GetItemText(row, 0).q()]);
    }
}

// "1,0", "1.0" and "1" are all the value 1 and keep their order among themselves. Descending only
// moves "2" to the front, so it cannot be made by reversing the ascending result, which would turn
// the equal rows round.
TEST(ListCtrlExTest, EqualValuesKeepTheirOrderInBothDirections)
{
    FilledList filled(LIST_SORT_DECIMAL, {"2", "1,0", "1.0", "1"});
    filled.list.SortByColumn(0, 1);
    EXPECT_EQ(filled.Column(), QStringList({"1,0", "1.0", "1", "2"}));
    filled.list.SortByColumn(0, 0);
    EXPECT_EQ(filled.Column(), QStringList({"2", "1,0", "1.0", "1"}));
}

TEST(ListCtrlExTest, HeaderClicksFlipTheDirectionAndDeselect)
{
    FilledList filled(LIST_SORT_INTEGER, {"2", "3", "1"});
    // The second column holds b, c, a beside 2, 3, 1. Sorted by it in ascending order, the first
    // column reads 1, 2, 3, which differs from the descending order left by the click before.
    filled.list.SetItemText(0, 1, "b");
    filled.list.SetItemText(1, 1, "c");
    filled.list.SetItemText(2, 1, "a");
    filled.list.SetRowSelected(1, true);

    filled.list.OnHeaderItemClick(0, Qt::LeftButton);
    EXPECT_EQ(filled.Column(), QStringList({"2", "3", "1"})) << "sorting is off until it is enabled";

    EXPECT_EQ(filled.list.EnableSort(1), 0);
    // Only the left button sorts. Another button changes neither the order nor the selection.
    filled.list.OnHeaderItemClick(0, Qt::RightButton);
    EXPECT_EQ(filled.Column(), QStringList({"2", "3", "1"}));
    EXPECT_TRUE(filled.list.IsRowSelected(1));

    filled.list.OnHeaderItemClick(0, Qt::LeftButton);
    EXPECT_EQ(filled.Column(), QStringList({"1", "2", "3"}));
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(filled.list.IsRowSelected(row));
    filled.list.OnHeaderItemClick(0, Qt::LeftButton);
    EXPECT_EQ(filled.Column(), QStringList({"3", "2", "1"}));
    filled.list.OnHeaderItemClick(0, Qt::LeftButton);
    EXPECT_EQ(filled.Column(), QStringList({"1", "2", "3"}));

    filled.list.OnHeaderItemClick(0, Qt::LeftButton); // descending on column 0
    filled.list.OnHeaderItemClick(1, Qt::LeftButton); // another column starts ascending
    EXPECT_EQ(filled.list.GetSortColumn(), 1);
    EXPECT_EQ(filled.list.GetSortAscending(), 1);
    EXPECT_EQ(filled.Column(), QStringList({"1", "2", "3"}));
}

TEST(ListCtrlExTest, RealHeaderClickSorts)
{
    FilledList filled(LIST_SORT_INTEGER, {"2", "3", "1"});
    filled.list.EnableSort(1);
    filled.list.resize(300, 200);
    filled.list.show();
    // The header has its final section positions only once the window is laid out and shown, and
    // the click point is computed from them.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&filled.list));
    QHeaderView* header = filled.list.header();
    // Ten pixels into the section keep the click away from its edge, where the mouse would resize
    // the column.
    const QPoint inFirstColumn(header->sectionViewportPosition(0) + 10, header->height() / 2);
    // A header view gets its mouse events through its viewport, so the click goes there.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inFirstColumn);
    EXPECT_EQ(filled.Column(), QStringList({"1", "2", "3"}));
}

// A single invalid type rejects the whole table. The valid one set by the constructor is gone as
// well, so the list can no longer be sorted and keeps its order.
TEST(ListCtrlExTest, AnInvalidSortTypeLeavesNoTable)
{
    FilledList filled(LIST_SORT_TEXT, {"b", "a"});
    const BYTE types[] = {0, 3, 7};
    EXPECT_FALSE(filled.list.SetColumnSortTypes(types, 3));
    EXPECT_FALSE(filled.list.HasSortTypes());
    filled.list.SortByColumn(0, 1);
    EXPECT_EQ(filled.Column(), QStringList({"b", "a"}));
}

TEST(ListCtrlExTest, RowColoursAlternateAndArePainted)
{
    FilledList filled(LIST_SORT_TEXT, {"a", "b", "c"});
    // A colour value has red in the lowest byte, so 0xC4FFFF is red FF, green FF and blue C4, a
    // pale yellow. Rows with an even index get it, the others the window colour.
    EXPECT_EQ(filled.list.GetRowBackColor(0, 0), 0xC4FFFFu);
    EXPECT_EQ(filled.list.GetRowBackColor(1, 0), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(filled.list.GetRowBackColor(2, 0), 0xC4FFFFu);

    filled.list.resize(300, 200);
    filled.list.show();
    const QImage image = filled.list.viewport()->grab().toImage();
    const QRect firstRow = filled.list.visualItemRect(filled.list.topLevelItem(0));
    const QRect secondRow = filled.list.visualItemRect(filled.list.topLevelItem(1));
    // The points lie near the right end of the row, clear of the short text at its left, so they
    // show the background only.
    const QPoint inFirst(firstRow.right() - 2, firstRow.center().y());
    const QPoint inSecond(secondRow.right() - 2, secondRow.center().y());
    EXPECT_EQ(image.pixelColor(inFirst), ColorFromRef(0xC4FFFF));
    EXPECT_EQ(image.pixelColor(inSecond), ColorFromRef(GetSysColor(COLOR_WINDOW)));
}

TEST(ListCtrlExTest, ClickOnTheStateImageTogglesTheCheckBox)
{
    FilledList filled(LIST_SORT_TEXT, {"a", "b", "c"});
    filled.list.SetItemStateImage(0, 1);
    filled.list.SetItemStateImage(1, 2);
    filled.list.SetItemStateImage(2, 3);
    filled.list.resize(300, 200);
    filled.list.show();
    // The centre of the state image is clicked, once in each row. Image 1 becomes 2, and both 2
    // and 3 become 1.
    for (int row = 0; row < 3; ++row)
        QTest::mouseClick(filled.list.viewport(), Qt::LeftButton, {},
                          filled.list.GetStateImageRect(row).center());
    EXPECT_EQ(filled.list.GetItemStateImage(0), 2);
    EXPECT_EQ(filled.list.GetItemStateImage(1), 1);
    EXPECT_EQ(filled.list.GetItemStateImage(2), 1);
}
