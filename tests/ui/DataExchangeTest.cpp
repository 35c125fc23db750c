// The data exchange of dates, numbers, times and texts between controls and members, the menu tidy-up
// and the small window functions.

#include "ui/DataExchange.h"
#include "files/DateText.h"
#include "ui/CDataExchange.h"
#include "ui/FormTitle.h"
#include "ui/MenuFunctions.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>

namespace {

// Gives each test a dialog with one edit field of id 1001, through which the DDX functions find
// it. The dialog owns the field.
class DataExchangeTest : public testing::Test
{
protected:
    DataExchangeTest()
    {
        edit = new QLineEdit(&dialog);
        SetDlgCtrlID(edit, 1001);
    }

    // TRUE carries the control's content into the member, FALSE carries the member into the
    // control.
    CDataExchange Saving() { return CDataExchange(&dialog, TRUE); }
    CDataExchange Loading() { return CDataExchange(&dialog, FALSE); }

    QWidget dialog;
    QLineEdit* edit = nullptr;
};

// With both separators present the later one is the decimal point: "1.234,56" and "1,234.56" both
// give 1234.56. A single separator of either kind is a decimal point too.
TEST_F(DataExchangeTest, DoubleReadsEitherSeparator)
{
    struct Case
    {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"1.234,56", 1234.56}, {"1,234.56", 1234.56}, {"12,5", 12.5}, {"12.5", 12.5}, {"", 0.0},
        {"-3", -3.0}};
    for (const Case& test : cases) {
        edit->setText(test.text);
        // A start value that no row expects, so a member left untouched fails, also for the empty
        // text, which must give 0.
        double value = 99.0;
        CDataExchange dx = Saving();
        DDX_Double(&dx, 1001, value, 2);
        EXPECT_DOUBLE_EQ(test.expected, value) << test.text;
    }
    double value = 1234.5;
    CDataExchange dx = Loading();
    DDX_Double(&dx, 1001, value, 2);
    // Shown with a decimal comma, filled up to the two places asked for and without a thousands
    // separator.
    EXPECT_EQ(QString("1234,50"), edit->text());
}

// One or two digits are hours, and with three or four the last two are minutes: "830" becomes
// 08:30 and "1745" becomes 17:45. An empty field empties the member.
TEST_F(DataExchangeTest, TimeIsCompletedAndStoredAsHoursAndMinutes)
{
    struct Case
    {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {{"8", "08:00"}, {"830", "08:30"}, {"1745", "17:45"}, {"9:05", "09:05"}, {"", ""}};
    for (const Case& test : cases) {
        edit->setText(test.text);
        CString value = "unchanged";
        CDataExchange dx = Saving();
        DDX_Time(&dx, 1001, value);
        EXPECT_EQ(CString(test.expected), value) << test.text;
    }
    CString member = "7:5";
    CDataExchange dx = Loading();
    DDX_Time(&dx, 1001, member);
    EXPECT_EQ(QString("07:05"), edit->text());
    // Loading completes only the displayed text; the member keeps its short form.
    EXPECT_EQ(CString("7:5"), member);

    EXPECT_EQ(CString("12:00"), CompleteTimeText("12"));
    // Five digits fit no pattern and come back unchanged.
    EXPECT_EQ(CString("12345"), CompleteTimeText("12345"));
}

// The steps build on each other: the empty field makes the date invalid, the invalid date then
// clears the field on loading, and a readable text makes it valid again.
TEST_F(DataExchangeTest, EmptyDateMakesTheMemberInvalidAndKeepsItsValue)
{
    COleDateTime date(2026, 3, 15, 0, 0, 0);
    const DATE before = date.m_dt;
    edit->setText("");
    CDataExchange save = Saving();
    DDX_Date(&save, 1001, date);
    EXPECT_FALSE(IsDateValid(date));
    // Only the validity changes, so code that reads m_dt without asking IsDateValid still sees the
    // old day.
    EXPECT_EQ(before, date.m_dt);

    edit->setText("something");
    CDataExchange load = Loading();
    DDX_Date(&load, 1001, date);
    EXPECT_EQ(QString(), edit->text());

    edit->setText("15.03.2026");
    CDataExchange again = Saving();
    DDX_Date(&again, 1001, date);
    ASSERT_TRUE(IsDateValid(date));
    EXPECT_EQ(2026, date.GetYear());
    CDataExchange show = Loading();
    DDX_Date(&show, 1001, date);
    EXPECT_EQ(QString("15.03.2026"), edit->text());
}

// Loading writes the member only into an empty field, so typed text survives. Saving takes the
// field's text in any case.
TEST_F(DataExchangeTest, TextIfEmptyKeepsWhatTheUserTyped)
{
    CString member = "Vorgabe";
    edit->setText("getippt");
    CDataExchange load = Loading();
    DDX_TextIfEmpty(&load, 1001, member);
    EXPECT_EQ(QString("getippt"), edit->text());
    edit->clear();
    DDX_TextIfEmpty(&load, 1001, member);
    EXPECT_EQ(QString("Vorgabe"), edit->text());
    CDataExchange save = Saving();
    edit->setText("neu");
    DDX_TextIfEmpty(&save, 1001, member);
    EXPECT_EQ(CString("neu"), member);
}

TEST_F(DataExchangeTest, MissingControlLeavesTheMemberAlone)
{
    double number = 5.0;
    CString text = "bleibt";
    CDataExchange dx = Saving();
    // No control has the id 4711. The exchange then skips the member without throwing.
    DDX_Double(&dx, 4711, number, 2);
    DDX_Time(&dx, 4711, text);
    DDX_Text(&dx, 4711, text);
    EXPECT_EQ(5.0, number);
    EXPECT_EQ(CString("bleibt"), text);
}

// The exception comes before the member is written, so it keeps 3. The same exchange object works
// again once the text is a number.
TEST_F(DataExchangeTest, IntThatIsNoNumberFailsTheExchange)
{
    edit->setText("zwölf");
    int value = 3;
    CDataExchange dx = Saving();
    EXPECT_THROW(DDX_Int(&dx, 1001, value), CDataExchangeFailure);
    EXPECT_EQ(3, value);
    edit->setText("12");
    DDX_Int(&dx, 1001, value);
    EXPECT_EQ(12, value);
}

// Dropping the empty submenu brings the separators around it together, and as nothing follows them
// they all go, as does the one at the top. Only the item is left.
TEST(MenuFunctionsTest, TidyMenuDropsEmptySubmenusAndSurplusSeparators)
{
    QMenu menu;
    menu.addSeparator();
    QAction* item = menu.addAction("Öffnen");
    menu.addSeparator();
    menu.addSeparator();
    menu.addMenu("Leer");
    menu.addSeparator();
    TidyMenu(&menu);
    ASSERT_EQ(1, menu.actions().size());
    EXPECT_EQ(item, menu.actions().first());

    QMenu nested;
    nested.addAction("Eins");
    QMenu* sub = nested.addMenu("Untermenü");
    sub->addSeparator();
    sub->addAction("Zwei");
    sub->addSeparator();
    nested.addSeparator();
    nested.addAction("Drei");
    TidyMenu(&nested);
    // The separator between the submenu and "Drei" stays because it has entries on both sides. The
    // submenu itself is tidied as well and loses its leading and trailing separators.
    EXPECT_EQ(4, nested.actions().size());
    ASSERT_EQ(1, sub->actions().size());
    EXPECT_EQ(QString("Zwei"), sub->actions().first()->text());
}

TEST(FormTitleTest, TitleIsUnderlinedBelowItsText)
{
    QWidget form;
    // Without a form and a painter the result is -1; otherwise it is the row of the underline,
    // which the pixel below confirms.
    EXPECT_EQ(-1, DrawFormTitle(nullptr, nullptr, "Ordner"));
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const int y = DrawFormTitle(&form, &painter, "Ordner");
    painter.end();
    EXPECT_GT(y, 13);
    EXPECT_EQ(QColor(81, 81, 209), image.pixelColor(10, y));
}

// The percentage is taken of 255 and added to each part: 10 adds 25, so 10 becomes 35, 128 becomes
// 153 and 250 is capped at 255. From black, 93 gives 237.
TEST(WindowFunctionsTest, LightenColorCapsEachPart)
{
    EXPECT_EQ(RGB(255, 35, 153), LightenColor(RGB(250, 10, 128), 10));
    EXPECT_EQ(RGB(237, 237, 237), LightenColor(RGB(0, 0, 0), 93));
    EXPECT_EQ(RGB(1, 2, 3), LightenColor(RGB(1, 2, 3), 0));
}

TEST(WindowFunctionsTest, VisibilityChangesOnlyWhenItDiffers)
{
    QWidget window;
    auto* child = new QLineEdit(&window);
    SetDlgCtrlID(child, 5);
    int changed = 0;
    // A child that nobody has hidden counts as visible although its window is not shown, so
    // nothing changes and the counter stays 0.
    SetWindowVisible(child, true, changed);
    EXPECT_EQ(0, changed);
    SetWindowVisible(child, false, changed);
    EXPECT_EQ(1, changed);
    EXPECT_TRUE(child->isHidden());
    ShowDlgItem(&window, 5);
    EXPECT_FALSE(child->isHidden());
    HideDlgItem(&window, 5);
    EXPECT_TRUE(child->isHidden());
    // A null window is accepted by both functions, and its text is empty.
    SetWindowVisible(nullptr, true, changed);
    EXPECT_EQ(CString(), GetWindowTextOf(nullptr));
}

} // namespace
