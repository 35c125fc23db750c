/*
 * Exercises the date field and the date-time field with keys, wheel turns and focus changes on a
 * real, active form. Fields() lets one test body run over both kinds where they behave alike;
 * where they differ, as in rewriting the text on leaving, each is tested by name. The clock is
 * fixed to one Sunday, so today's date, the weekdays and the day offsets in the tips are
 * constants. The plain edit serves as a neighbour that takes the focus away.
 */
#include "platform/LocalClock.h"
#include "ui/CDateEdit.h"
#include "ui/CDateTimeEdit.h"
#include "ui/LastDateField.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <vector>

namespace {

// Sunday, 4 May 2025.
const QDateTime kNow(QDate(2025, 5, 4), QTime(10, 30));

class DateEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(400, 200);
        date = new CDateEdit(&form);
        date->setGeometry(10, 80, 150, 22);
        dateTime = new CDateTimeEdit(&form);
        dateTime->setGeometry(10, 120, 150, 22);
        plain = new CNotifyChangeEdit(&form);
        plain->setGeometry(200, 80, 150, 22);
        form.show();
        form.activateWindow();
        // Focus changes reach the fields only while the window is active, so the test body must
        // not start before that.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }

    // A wheel turn with the pointer at the point of the field (outside it when none is given).
    static void Wheel(CNotifyChangeEdit* field, int delta, QPoint point = QPoint(-50, -50))
    {
        // The point is in the field's coordinates although the event goes to the inner line edit.
        // The default lies outside the field, so the part to step is then chosen by the caret.
        const QPoint global = field->mapToGlobal(point);
        QWheelEvent event(QPointF(point), QPointF(global), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(field->LineEdit(), &event);
    }

    // Both kinds of field, for what they share.
    std::vector<CNotifyChangeEdit*> Fields() const { return {date, dateTime}; }

    // Declared before the form, so it is in place when the fields are made and is destroyed only
    // after them.
    FixedLocalClock clock{kNow};
    QWidget form;
    CDateEdit* date = nullptr;
    CDateTimeEdit* dateTime = nullptr;
    CNotifyChangeEdit* plain = nullptr;
};

// Down steps forward and Up steps back. In "31.01.2025" the carets 0 and 1 stand in the day, 3 and
// 4 in the month, and from 6 on in the year. A day step carries into the next month, while a month
// or year step shortens the day if needed. A short date such as "4.5.25" is written out in full by
// the step.
TEST_F(DateEditTest, ArrowKeysStepThePartUnderTheCaret)
{
    struct Row
    {
        const char* text;
        int caret;
        Qt::Key key;
        const char* expected;
    };
    const Row rows[] = {
        {"31.01.2025", 0, Qt::Key_Down, "01.02.2025"},
        {"31.01.2025", 3, Qt::Key_Down, "28.02.2025"}, // the day is held to the month's last day
        {"31.03.2025", 4, Qt::Key_Up, "28.02.2025"},
        {"15.12.2025", 3, Qt::Key_Down, "15.01.2026"},
        {"15.01.2025", 4, Qt::Key_Up, "15.12.2024"},
        {"29.02.2024", 7, Qt::Key_Down, "28.02.2025"},
        {"01.03.2025", 1, Qt::Key_Up, "28.02.2025"},
        {"15.01.2025", 2, Qt::Key_Down, "15.01.2025"}, // a separator steps nothing
        {"4.5.25", 0, Qt::Key_Down, "05.05.2025"},
        {"kein Datum", 0, Qt::Key_Down, "kein Datum"},
    };
    for (CNotifyChangeEdit* field : Fields()) {
        for (const Row& row : rows) {
            field->SetText(row.text);
            field->SetSel(row.caret, row.caret);
            QTest::keyClick(field, row.key);
            EXPECT_EQ(field->GetWindowText(), row.expected) << row.text << " caret " << row.caret;
            int start = -1;
            int end = -1;
            field->GetSel(start, end);
            // The step replaces the text, yet the caret must stay so that repeated keys keep
            // stepping the same part.
            EXPECT_EQ(start, row.caret) << row.text;
        }
    }
}

TEST_F(DateEditTest, WheelStepsThePartUnderThePointer)
{
    for (CNotifyChangeEdit* field : Fields()) {
        field->SetText("29.02.2024");
        field->SetSel(8, 8);
        Wheel(field, -120); // towards the user: one step forward
        EXPECT_EQ(field->GetWindowText(), "28.02.2025");
        Wheel(field, 360); // away from the user: one step back, whatever the size of the turn
        // The turn of 360 goes back a single year. The day that was cut from 29 to 28 on the way
        // to 2025 does not return in the leap year.
        EXPECT_EQ(field->GetWindowText(), "28.02.2024");

        field->SetText("15.06.2025");
        QPoint overDay;
        for (int x = 0; x < field->width(); ++x) {
            // Looks for the leftmost point that CharFromPos maps to index 2, just behind the two
            // day digits.
            if (field->CharFromPos(QPoint(x, field->height() / 2)) == 2) {
                overDay = QPoint(x, field->height() / 2);
                break;
            }
        }
        // The caret stands in the year, so stepping by the caret would give 15.06.2026. The
        // expected 16.06.2025 shows that the pointer has precedence.
        field->SetSel(9, 9);
        Wheel(field, -120, overDay);
        EXPECT_EQ(field->GetWindowText(), "16.06.2025");
    }
}

// The two kinds of field differ here, so each has its own expectation instead of a loop over
// Fields().
TEST_F(DateEditTest, WheelOnATextThatIsNoDate)
{
    date->SetText("abc");
    Wheel(date, 120);
    EXPECT_EQ(date->GetWindowText(), "ää.ää.ääää") << "the date field rewrites its text in every case";
    dateTime->SetText("abc");
    Wheel(dateTime, 120);
    EXPECT_EQ(dateTime->GetWindowText(), "abc");
}

// A date written in full gets the weekday and, unless it is today, the offset in days. A short
// form such as "4.5.25" gets the weekday and the completed date instead, so the user sees how it
// was read.
TEST_F(DateEditTest, TipNamesTheWeekdayAndTheDistanceFromToday)
{
    struct Row
    {
        const char* text;
        const char* tip;
        const char* dateTimeTip;
    };
    const Row rows[] = {
        {"04.05.2025", "So ", "So "},
        {"05.05.2025", "Mo  [+1] ", "Mo  [+1] "}, // the weekday, a blank and the offset text
        {"02.05.2025", "Fr  [-2] ", "Fr  [-2] "},
        {"4.5.25", "So, 04.05.2025", "So, 04.05.2025"},
        {"31.02.2025", "Ungültiges Datum", "Ungültiges Datum"},
    };
    for (const Row& row : rows) {
        // Validating also sets the tip, so it has to come before GetInfoTip. The tip for an
        // impossible date marks the rows that must be rejected.
        EXPECT_EQ(date->IsValidText(row.text), QString(row.tip) != "Ungültiges Datum") << row.text;
        EXPECT_EQ(date->GetInfoTip().GetText(), row.tip) << row.text;
        dateTime->IsValidText(row.text);
        EXPECT_EQ(dateTime->GetInfoTip().GetText(), row.dateTimeTip) << row.text;
    }
    date->IsValidText("abcd");
    EXPECT_EQ(date->GetErrorStart(), 0);
    // The end is the index of the last wrong character, not one past it: four letters give 0 to 3.
    EXPECT_EQ(date->GetErrorEnd(), 3);
}

TEST_F(DateEditTest, LeavingRewritesOnlyTheDateField)
{
    date->setFocus();
    QTest::keyClicks(date, "4.5.25");
    EXPECT_EQ(date->GetInfoTip().GetText(), "So, 04.05.2025");
    dateTime->setFocus();
    EXPECT_EQ(date->GetWindowText(), "04.05.2025");
    // Leaving the field also takes its tip away.
    EXPECT_EQ(date->GetInfoTip().Window(), nullptr);

    QTest::keyClicks(dateTime, "4.5.25");
    plain->setFocus();
    EXPECT_EQ(dateTime->GetWindowText(), "4.5.25");
}

TEST_F(DateEditTest, SpacePutsInToday)
{
    for (CNotifyChangeEdit* field : Fields()) {
        field->SetText("01.01.2020");
        QTest::keyClick(field, Qt::Key_Space);
        EXPECT_EQ(field->GetWindowText(), "04.05.2025");
    }
}

TEST_F(DateEditTest, ReadOnlyFieldIgnoresKeysAndWheel)
{
    for (CNotifyChangeEdit* field : Fields()) {
        field->SetText("15.01.2025");
        field->SetReadOnly(true);
        // With the caret in the day, a writable field would react to each of the following inputs:
        // the arrow, the blank, the digit and the wheel.
        field->SetSel(0, 0);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClick(field, Qt::Key_Space);
        QTest::keyClick(field, Qt::Key_5);
        Wheel(field, -120);
        EXPECT_EQ(field->GetWindowText(), "15.01.2025");
    }
}

TEST_F(DateEditTest, FocusRecordsTheLastDateField)
{
    date->setFocus();
    EXPECT_EQ(GetLastDateField(), date);
    dateTime->setFocus();
    EXPECT_EQ(GetLastDateField(), dateTime);
    plain->setFocus();
    // Focus on any other edit field clears the record, so readers must expect null.
    EXPECT_EQ(GetLastDateField(), nullptr);
}

} // namespace
