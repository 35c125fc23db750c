// Under the dark colour scheme the toolbar's symbols stand out light on the dark bar.

#include "app/CMainFrame.h"
#include "tests/app/ShownMainFrame.h"
#include "tests/support/ScriptedMessageBoxes.h"
#include "ui/CWin11VisualManager.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Pixels of the button's middle (the symbol) that are clearly lighter than the bar behind it.
int LightSymbolPixels(QToolButton* button, const QColor& bar)
{
    const QImage image = button->grab().toImage();
    // Cuts four pixels off each side to leave out the button's border: a 24 by 24 image leaves 4
    // to 19 in both directions. QRect's right and bottom are inclusive, hence the <= in the loops.
    const QRect symbol = QRect(QPoint(0, 0), image.size()).adjusted(4, 4, -4, -4);
    int light = 0;
    for (int y = symbol.top(); y <= symbol.bottom(); ++y) {
        // With a bar of lightness 0.2 a pixel counts from above 0.55. The caller requires a bar
        // below 0.3, so the threshold stays under 0.65.
        for (int x = symbol.left(); x <= symbol.right(); ++x)
            light += QColor(image.pixel(x, y)).lightnessF() > bar.lightnessF() + 0.35 ? 1 : 0;
    }
    return light;
}

} // namespace

TEST(DarkToolbarTest, TheSymbolsAreLightOnTheDarkBar)
{
    ScriptedMessageBoxes boxes;
    std::unique_ptr<CMainFrame> frame = MakeShownMainFrame();
    ASSERT_NE(frame, nullptr);
    frame->RunCommand(6039);
    QApplication::processEvents();
    ASSERT_EQ(GetWin11ColorScheme(), Win11DarkScheme);

    auto* toolbar = frame->findChild<QToolBar*>();
    ASSERT_NE(toolbar, nullptr);
    const QColor bar = toolbar->grab().toImage().pixelColor(1, 1);
    ASSERT_LT(bar.lightnessF(), 0.3) << "the bar is dark";
    int buttons = 0;
    for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
        if (!button->isVisible() || button->icon().isNull())
            continue;
        ++buttons;
        EXPECT_GT(LightSymbolPixels(button, bar), 10) << button->toolTip().toStdString();
    }
    // Without this count the loop would also pass when it had skipped every button.
    EXPECT_GT(buttons, 10);
    frame->RunCommand(DefaultApplicationLook);
}
