// The dialog fonts: the message font scaled by the user's factor, cached while factor and height stay.

#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLineEdit>

namespace {

// The font and the factor belong to the whole process, so TearDown puts both back. With the base
// fixed at 12 pixels, the expected sizes do not depend on the machine.
class DialogFontTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = QApplication::font();
        QFont message = QApplication::font();
        message.setPixelSize(12);
        QApplication::setFont(message);
    }
    void TearDown() override
    {
        SetDialogFontFactor(1.0);
        QApplication::setFont(m_Saved);
    }

    QFont m_Saved;
};

TEST_F(DialogFontTest, FactorScalesTheMessageFontAndTheCacheKeepsItWhileNothingChanges)
{
    // The height is the pixel size with a negative sign.
    EXPECT_EQ(-12, GetMessageFontHeight());
    SetDialogFontFactor(1.25);
    QFont* scaled = GetScaledDialogFont(false);
    ASSERT_NE(nullptr, scaled);
    // 12 times 1.25 is 15; the factor 1.5 further down gives 18.
    EXPECT_EQ(15, scaled->pixelSize());
    EXPECT_EQ(scaled, GetScaledDialogFont(false));

    SetDialogFontFactor(1.5);
    QFont* larger = GetScaledDialogFont(false);
    EXPECT_NE(scaled, larger);
    EXPECT_EQ(18, larger->pixelSize());
    // The old font is neither changed nor reused when the factor changes, so pointers that callers
    // still hold keep their size.
    EXPECT_EQ(15, scaled->pixelSize()) << "a font handed out before stays as it was";

    QFont* fixed = GetScaledDialogFont(true);
    EXPECT_NE(larger, fixed);
    EXPECT_TRUE(fixed->fixedPitch());
    EXPECT_EQ(18, fixed->pixelSize());
}

TEST_F(DialogFontTest, ControlGetsTheDialogFontAndMissingControlsAreIgnored)
{
    SetDialogFontFactor(1.25);
    QWidget dialog;
    auto* edit = new QLineEdit(&dialog);
    SetDlgCtrlID(edit, 1007);
    SetDlgItemScaledFont(&dialog, 1007, false);
    EXPECT_EQ(15, edit->font().pixelSize());
    // An unknown id and a null dialog must simply be passed over.
    SetDlgItemScaledFont(&dialog, 4711, false);
    SetDlgItemScaledFont(nullptr, 1007, false);
}

TEST_F(DialogFontTest, CourierFontIsMadeOnce)
{
    CreateCourierFont();
    QFont* first = GetCourierFont();
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->fixedPitch());
    const int height = GetDefaultGuiFontHeight() > 0 ? GetDefaultGuiFontHeight() : 14;
    // Multiplied first and then divided in whole numbers: the fallback height 14 gives 224 / 11 =
    // 20. Dividing first would leave the height as it is.
    EXPECT_EQ(height * 16 / 11, first->pixelSize());
    CreateCourierFont();
    // The second call keeps the existing font, so pointers handed out earlier stay the current
    // ones.
    EXPECT_EQ(first, GetCourierFont());
}

} // namespace
