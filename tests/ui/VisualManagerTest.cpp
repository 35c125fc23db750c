// The colour schemes of the program's look and the switch between them.

#include "ui/CWin11VisualManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace {

// Numbers without a scheme of their own, here 0, 5 and -1, share one neutral set. Schemes 1, 3 and
// 4 are then spot-checked by one colour each.
TEST(VisualManagerTest, UnknownSchemesGiveTheNeutralColours)
{
    for (int scheme : {0, 5, -1}) {
        const Win11Colors colors = Win11SchemeColors(scheme);
        EXPECT_EQ(0xF3F3F3u, colors.face) << scheme;
        EXPECT_EQ(0xC06700u, colors.accent) << scheme;
    }
    // The values are written as 0xBBGGRR: 0xFCF3EB is the colour that the palette test below
    // expects as red 0xEB, green 0xF3, blue 0xFC.
    EXPECT_EQ(0xFCF3EBu, Win11SchemeColors(1).face);
    EXPECT_EQ(0xF9FDFFu, Win11SchemeColors(3).activeTabFill);
    EXPECT_EQ(0x9A4C6Bu, Win11SchemeColors(4).accent);
}

TEST(VisualManagerTest, ThemeSwitchChangesThePalette)
{
    // The scheme is chosen first and installed second; the palette is checked only after both
    // steps.
    SetWin11ColorScheme(1);
    InstallWin11VisualManager();
    EXPECT_EQ(QColor(0xEB, 0xF3, 0xFC), QApplication::palette().color(QPalette::Window));
    // A widget created after the install and given no palette of its own must take the
    // application's colours.
    QWidget window;
    EXPECT_EQ(QColor(0xEB, 0xF3, 0xFC), window.palette().color(QPalette::Window));

    SetWin11ColorScheme(2);
    InstallWin11VisualManager();
    EXPECT_EQ(QColor(0xEC, 0xF5, 0xF0), QApplication::palette().color(QPalette::Window));
    EXPECT_EQ(QColor(0x1B, 0x1B, 0x1B), QApplication::palette().color(QPalette::WindowText));
    // The chosen scheme belongs to no object of this test and would outlast it, so it goes back to
    // 0.
    SetWin11ColorScheme(0);
}

TEST(VisualManagerTest, CheckedButtonWinsOverHighlightedForFillAndFrame)
{
    const Win11Colors colors = Win11SchemeColors(1);
    // The first and the last flag are both set. The last one alone gives the highlight fill and
    // the border frame, as the next case shows, so the pressed fill and the accent frame prove
    // which flag wins.
    const ToolButtonLook checked = ToolButtonLookFor(colors, true, false, true);
    EXPECT_TRUE(checked.filled);
    EXPECT_EQ(colors.pressed, checked.fill);
    EXPECT_TRUE(checked.framed);
    EXPECT_EQ(colors.accent, checked.frame);

    const ToolButtonLook hovered = ToolButtonLookFor(colors, false, false, true);
    EXPECT_EQ(colors.highlight, hovered.fill);
    EXPECT_EQ(colors.border, hovered.frame);

    const ToolButtonLook idle = ToolButtonLookFor(colors, false, false, false);
    EXPECT_FALSE(idle.filled);
    EXPECT_FALSE(idle.framed);

    EXPECT_EQ(colors.menuBackground, BarBackground(colors, true));
    EXPECT_EQ(colors.face, BarBackground(colors, false));
}

TEST(VisualManagerTest, TitleBarAndExplorerThemeDoNothingHere)
{
    // There is nothing to compare after these calls: the test passes when both a null widget and a
    // real one are accepted.
    QWidget window;
    ApplyWin11TitleBar(nullptr);
    ApplyWin11TitleBar(&window);
    ApplyExplorerTheme(nullptr);
    ApplyExplorerTheme(&window);
    EXPECT_TRUE(SetMenuFontSegoeUI());
}

} // namespace
