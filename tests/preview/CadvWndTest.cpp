#include "preview/CadvWnd.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Paints a green square and counts its renders; can start a paint of another window from inside its own.
class CountingWnd : public CadvWnd
{
public:
    void DrawContent(QPainter* dc, const QRect& /*clientRect*/) override
    {
        ++renders;
        dc->fillRect(QRect(0, 0, 5, 5), Qt::green);
        if (nested) {
            QPaintEvent paint(nested->rect());
            QApplication::sendEvent(nested, &paint);
        }
    }

    int renders = 0;
    CadvWnd* nested = nullptr;
};

TEST(CadvWndTest, TheBackBufferIsRenderedOnlyWhenTheContentChanged)
{
    CountingWnd window;
    window.resize(20, 20);
    window.SetStyleFlags(1 | 2);
    window.SetBackgroundColor(RGB(0, 0, 255));
    window.SetDoubleBuffer(true);
    // Shown, so that a grab does not deliver the size again (a new size renders again).
    window.show();

    window.grab();
    EXPECT_EQ(window.renders, 1);
    window.grab();
    EXPECT_EQ(window.renders, 1) << "a plain repaint copies the back buffer";
    QImage copied = window.grab().toImage();
    EXPECT_EQ(copied.pixelColor(2, 2), QColor(Qt::green));
    EXPECT_EQ(copied.pixelColor(15, 15), QColor(Qt::blue));

    window.RecreateBackBuffer();
    window.grab();
    EXPECT_EQ(window.renders, 2);

    window.SetDoubleBuffer(false);
    EXPECT_EQ(window.GetBackBuffer(), nullptr);
    window.grab();
    window.grab();
    EXPECT_EQ(window.renders, 4) << "without the back buffer every paint renders";
}

TEST(CadvWndTest, APaintDuringAnotherPaintReturnsAtOnce)
{
    CountingWnd outer;
    CountingWnd inner;
    outer.resize(10, 10);
    inner.resize(10, 10);
    outer.nested = &inner;
    outer.grab();
    EXPECT_EQ(outer.renders, 1);
    EXPECT_EQ(inner.renders, 0);
    inner.grab();
    EXPECT_EQ(inner.renders, 1) << "the flag is free again after the paint";
}

} // namespace
