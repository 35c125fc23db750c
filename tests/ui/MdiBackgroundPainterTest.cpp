/*
 * Paints the background into an image in memory and checks single pixels and the returned text
 * position, so no window is needed.
 */
#include "ui/CMdiBackgroundPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The limit of 80 lies far below the background grey of 0xD2 (210), so only dark text counts.
// QRect's right and bottom are inside the area, hence <=.
bool HasDarkPixel(const QImage& image, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 80)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(MdiBackgroundPainterTest, GreyWithThePictureTopLeftAndTheHeadingBesideIt)
{
    QPixmap picture(40, 30);
    picture.fill(Qt::red);
    CMdiBackgroundData data;
    data.m_Heading = "Velk Vers. [1.9.0]";
    data.m_Picture = &picture;
    QImage image(500, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        CMdiBackgroundPainter(data).Paint(painter, image.rect());
    }
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(0xD2, 0xD2, 0xD2));
    EXPECT_EQ(QColor(image.pixel(499, 199)), QColor(0xD2, 0xD2, 0xD2));
    EXPECT_EQ(QColor(image.pixel(10, 10)), QColor(Qt::red));
    // The picture starts at 10, 10 and is 40 by 30, so 49, 39 is its last pixel.
    EXPECT_EQ(QColor(image.pixel(49, 39)), QColor(Qt::red));
    EXPECT_EQ(QColor(image.pixel(50, 40)), QColor(0xD2, 0xD2, 0xD2));
    EXPECT_TRUE(HasDarkPixel(image, QRect(150, 10, 350, 40)));
    EXPECT_FALSE(HasDarkPixel(image, QRect(50, 0, 99, 200)));
}

TEST(MdiBackgroundPainterTest, TheTextBelowThePictureStartsUnderIt)
{
    QImage image(300, 200, QImage::Format_RGB32);
    QPainter painter(&image);
    CMdiBackgroundData data;
    int bottom = -1;
    CMdiBackgroundPainter(data).DrawPicture(painter, QRect(0, 5, 300, 195), bottom);
    // Without a picture the text starts 10 below the top, with one it starts 20 below the
    // picture's lower edge.
    EXPECT_EQ(bottom, 15);
    QPixmap picture(40, 30);
    picture.fill(Qt::blue);
    data.m_Picture = &picture;
    CMdiBackgroundPainter(data).DrawPicture(painter, QRect(0, 5, 300, 195), bottom);
    EXPECT_EQ(bottom, 5 + 30 + 20);
}
