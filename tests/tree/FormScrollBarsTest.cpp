// The scroll bars that the forms share, on a plain widget: a bar shows only while the content is larger
// than the window and stands at 0 when hidden, the bars keep to the edges without overlapping in the
// corner and take no focus, and only a move of a bar reports the new position.

#include "ui/FormScrollBars.h"

#include <QApplication>
#include <QScrollBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

TEST(FormScrollBars, ABarShowsOnlyWhileTheContentIsLargerThanTheWindow)
{
    QWidget form;
    std::vector<QPoint> reported;
    FormScrollBars bars(&form, [&reported](const QPoint& position) { reported.push_back(position); });
    form.resize(300, 200);
    form.show();
    QApplication::processEvents();
    const struct
    {
        QSize extent;
        bool horizontal;
        bool vertical;
    } cases[] = {
        {{300, 200}, false, false},
        {{301, 150}, true, false},
        {{100, 500}, false, true},
        {{900, 700}, true, true},
    };
    for (const auto& row : cases) {
        bars.SetPosition(QPoint(20, 20));
        bars.SetRanges(row.extent, row.extent + QSize(32, 32));
        EXPECT_EQ(bars.Horizontal()->isVisible(), row.horizontal) << row.extent.width();
        EXPECT_EQ(bars.Vertical()->isVisible(), row.vertical) << row.extent.height();
        EXPECT_EQ(bars.Position(), QPoint(row.horizontal ? 20 : 0, row.vertical ? 20 : 0));
        EXPECT_EQ(bars.Horizontal()->maximum(), row.extent.width() + 32);
        EXPECT_EQ(bars.Vertical()->pageStep(), 200);
    }
    EXPECT_TRUE(reported.empty()) << "setting ranges and positions reports nothing";

    const QRect horizontal = bars.Horizontal()->geometry();
    const QRect vertical = bars.Vertical()->geometry();
    EXPECT_EQ(horizontal.bottom(), 199);
    EXPECT_EQ(vertical.right(), 299);
    EXPECT_FALSE(horizontal.intersects(vertical)) << "the corner belongs to neither bar";
    EXPECT_EQ(bars.Horizontal()->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(bars.Vertical()->focusPolicy(), Qt::NoFocus);

    bars.Vertical()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported.back(), QPoint(20, 220));
}
