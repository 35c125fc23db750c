/*
 * The tests type into a number field and check its two stages: keys are judged against the number
 * format and the range as they arrive, and the text is brought into its final form when the focus
 * leaves. The fixture therefore holds a second line edit whose sole use is to take the focus. A
 * test usually sets the range, types, and then reads text, value, tip or error text. Beeps are
 * collected in the fixture, because some refusals are silent and others are not.
 */
#include "platform/MessageBox.h"
#include "ui/CNumEdit.h"
#include "ui/MessageBeep.h"
#include "ui/SystemColors.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <utility>

namespace {

class NumEditTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_previousBeep = SetMessageBeepListener([this](UINT type) { beeps.push_back(type); });
        form.resize(300, 200);
        edit = new CNumEdit(&form);
        edit->setGeometry(10, 80, 120, 22);
        other = new QLineEdit(&form);
        other->setGeometry(10, 120, 120, 22);
        form.show();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        edit->setFocus();
    }
    // The installed listener captures the fixture, so the previous one must be back before the
    // fixture is destroyed.
    void TearDown() override { SetMessageBeepListener(m_previousBeep); }

    // The two decimals also shape the limits quoted in tips and error texts, such as
    // "0,00-100,00".
    void UseRange(double minimum, double maximum)
    {
        edit->SetMinimum(minimum);
        edit->SetMaximum(maximum);
        edit->SetDecimals(2);
    }
    // Losing the focus is what makes the field reformat its text.
    void Leave() { other->setFocus(); }

    QWidget form;
    CNumEdit* edit = nullptr;
    QLineEdit* other = nullptr;
    std::vector<UINT> beeps;

private:
    std::function<void(UINT)> m_previousBeep;
};

// 1 and 10 lie within 0 to 100, but the last key would make 101, so it is dropped and "10"
// remains.
TEST_F(NumEditTest, KeysThatLeaveTheRangeAreRefusedWithTheRangeInTheTip)
{
    UseRange(0, 100);
    QTest::keyClicks(edit, "101");
    EXPECT_EQ(edit->GetWindowText(), "10");
    EXPECT_TRUE(beeps.empty()) << "a value out of range is refused silently";
    EXPECT_EQ(edit->GetInfoTip().GetText(), "Wert außerhalb von Bereich 0,00-100,00");
}

TEST_F(NumEditTest, TypedTextIsCheckedAsANumberKeyByKey)
{
    UseRange(0, 100);
    struct Row
    {
        const char* keys;
        const char* text;
        int warningBeeps;
    };
    const Row rows[] = {
        {"12,5", "12,5", 0}, // the decimal comma counts as the point
        {"1a", "1", 1},      // a letter after a digit is refused
        {"-", "-", 0},       // a lone sign is accepted while typing
        {"5.", "5.", 0},
    };
    for (const Row& row : rows) {
        edit->SetWindowText("");
        beeps.clear();
        QTest::keyClicks(edit, row.keys);
        EXPECT_EQ(edit->GetWindowText(), row.text) << row.keys;
        // Counts just the warning beeps, so another type of beep would not fail the row.
        EXPECT_EQ(std::count(beeps.begin(), beeps.end(), UINT(MB_ICONWARNING)), row.warningBeeps) << row.keys;
    }
}

// A German keyboard's keypad has "," as its decimal key; other layouts give ".". Both type the point.
TEST_F(NumEditTest, TheKeypadDecimalKeyTypesTheDecimalPoint)
{
    UseRange(0, 100);
    for (const auto& [key, typed] : {std::pair{Qt::Key_Comma, "12,5"}, std::pair{Qt::Key_Period, "12.5"}}) {
        // Leave() at the end of the previous pass took the focus away, so it is fetched back
        // before typing.
        edit->setFocus();
        edit->SetWindowText("");
        beeps.clear();
        QTest::keyClicks(edit, "12", Qt::KeypadModifier);
        QTest::keyClick(edit, key, Qt::KeypadModifier);
        QTest::keyClicks(edit, "5", Qt::KeypadModifier);
        EXPECT_EQ(edit->GetWindowText(), typed);
        EXPECT_TRUE(beeps.empty()) << typed;
        EXPECT_DOUBLE_EQ(edit->GetValue(), 12.5) << typed;
        Leave();
        // Typed point and typed comma end in the same text, since the finished form is written
        // with a comma.
        EXPECT_EQ(edit->GetWindowText(), "12,50") << typed;
    }
}

// Home and Right put the cursor between the digits of "12", so the e turns the text into the
// complete number 1e2, which is 100.
TEST_F(NumEditTest, ExponentIsAcceptedWhereItCompletesANumber)
{
    QTest::keyClicks(edit, "12");
    QTest::keyClick(edit, Qt::Key_Home);
    QTest::keyClick(edit, Qt::Key_Right);
    QTest::keyClick(edit, Qt::Key_E);
    EXPECT_EQ(edit->GetWindowText(), "1e2");
    EXPECT_DOUBLE_EQ(edit->GetValue(), 100.0);
    EXPECT_TRUE(beeps.empty());
}

TEST_F(NumEditTest, ControlCharactersAreRefusedButBackspaceWorks)
{
    QTest::keyClicks(edit, "42");
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->GetWindowText(), "4");
    QTest::keyClick(edit, Qt::Key_Return);
    // The list holds exactly one entry: Return gave the warning and Backspace gave none.
    EXPECT_EQ(beeps, std::vector<UINT>({MB_ICONWARNING}));
}

TEST_F(NumEditTest, LeavingTheFieldShowsTheValueWithItsDecimals)
{
    UseRange(0, 100);
    QTest::keyClicks(edit, "12,5");
    Leave();
    EXPECT_EQ(edit->GetWindowText(), "12,50");

    edit->setFocus();
    edit->SetWindowText("");
    Leave();
    EXPECT_EQ(edit->GetWindowText(), "") << "an empty field stays empty";
    EXPECT_FALSE(edit->IsInvalid());
}

// The minus stays in the field for both halves, and the error text follows the range in force. A
// maximum of 9e99 is not mentioned and the text names just the minimum, while 100 brings both
// limits into it.
TEST_F(NumEditTest, MinusWithANonNegativeMinimumIsInvalidAndExplained)
{
    UseRange(0, 9e99);
    QTest::keyClicks(edit, "-");
    EXPECT_TRUE(edit->IsInvalid());
    EXPECT_EQ(edit->GetErrorText(), "Mindestens einen Wert von 0,00 eingeben.");

    UseRange(0, 100);
    EXPECT_EQ(edit->GetErrorText(), "Der Wert muss zwischen 0,00 und 100,00 liegen.");
}

// Text set from code is not refused as typed keys are: 150 stays, keeps its value and is marked by
// colour. The 255 is pure red, as red is the lowest byte of the colour number.
TEST_F(NumEditTest, ValueOutsideTheRangeIsPaintedRed)
{
    edit->SetWindowText("150");
    EXPECT_EQ(edit->GetTextColor(), GetSysColor(COLOR_WINDOWTEXT)) << "the default range takes any value";
    UseRange(0, 100);
    EXPECT_EQ(edit->GetTextColor(), 255u);
    EXPECT_DOUBLE_EQ(edit->GetValue(), 150.0);
    // With a comma behind it the point counts as a thousands separator and is dropped. The result
    // lies above the maximum of 100 and is formatted all the same.
    EXPECT_EQ(edit->FormatText("1.234,5"), "1234,50");
}

} // namespace
