// The colour functions and their built-in self tests.

#include "ui/LayoutColors.h"
#include "tests/support/SelfTestCheck.h"
#include "text/CSelfTest.h"

#include <gtest/gtest.h>

namespace {

TEST(LayoutColorsTest, RgbSwapsRedAndBlue)
{
    EXPECT_EQ(0x0000FFu, rgb(0xFF0000));
    EXPECT_EQ(0xFF0000u, rgb(0x0000FF));
    // With three different bytes it shows that the outer two trade places while the middle one
    // stays: 0x12 and 0x56 swap, 0x34 remains.
    EXPECT_EQ(0x563412u, rgb(0x123456));
    EXPECT_EQ(0x00FF00u, rgb(0x00FF00));
    EXPECT_EQ(0xD0D0D0u, LayoutColors().lightGrey);
    EXPECT_EQ(RGB(0xFF, 0xF8, 0xDC), LayoutColors().cornsilk);
}

TEST(LayoutColorsTest, PaletteEnds)
{
    // The palette is checked at index 0 and index 8 only, the values between them are not pinned
    // here.
    EXPECT_EQ(0xFF0000u, PaletteFarbe(0));
    EXPECT_EQ(0xFFAA55u, PaletteFarbe(8));
}

TEST(LayoutColorsTest, SelfTestsPass)
{
    ExpectSelfTestsPass({"CTest_PaletteFarbe", "CTest_rgb"});
}

} // namespace
