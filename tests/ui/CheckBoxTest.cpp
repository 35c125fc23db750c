/*
 * Checks the check box by sending it mouse and key events and by reading exact colours out of
 * grabbed images, and the action button by its picture and measured width. ChangeCounter hangs a
 * slot on the box's change signal, so the tests can compare the state from GetCheck with the
 * number of signals sent. The colour checks go through Pixel, and PaintedBoxSize builds on it to
 * measure the square. Coordinates and colours are fixed numbers, so a change to the margins or the
 * palette of the painting has to be repeated here.
 */
#include "ui/CAktionButton.h"
#include "ui/CCheckBox.h"
#include "ui/CSlot.h"
#include "ui/ISignalHandler.h"
#include "ui/MeasureButtonWidth.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QTest>

namespace {

class ChangeCounter : public ISignalHandler
{
public:
    // The slot is connected to the box's signal, so declare the counter after the box: locals are
    // destroyed in reverse order and the slot then goes before the signal.
    explicit ChangeCounter(CCheckBox& box) { CSlot::Connect(&slot, this, box.GetChangeSignal()); }
    void OnSignal(CSlot*, CSignalParameter*) override { ++changes; }
    CSlot slot;
    int changes = 0;
};

QColor Pixel(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The rows and columns of the painted box: where the box's colours stand on the middle row and on the
// column three pixels from the box's left edge.
QSize PaintedBoxSize(CCheckBox& box)
{
    // The rightmost differing column below 40 counts as the box's edge, so the box must have no
    // caption. If nothing differs from the background, left and right stay -1 and the width comes
    // out as 1, not 0.
    const QImage image = box.grab().toImage();
    const QColor background(0xF0, 0xF0, 0xF0);
    const int middle = image.height() / 2;
    int left = -1;
    int right = -1;
    for (int x = 0; x < 40 && x < image.width(); ++x) {
        if (Pixel(image, x, middle) != background) {
            if (left < 0)
                left = x;
            right = x;
        }
    }
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (Pixel(image, left + 3, y) != background) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return QSize(right - left + 1, bottom - top + 1);
}

// The side is the height less 2, held between 14 and 18: 19 gives 17, 30 gives 18 and 12 gives 14.
TEST(CheckBoxTest, BoxSizeFollowsTheHeight)
{
    const struct
    {
        int height;
        int box;
    } rows[] = {{16, 14}, {19, 17}, {20, 18}, {30, 18}, {12, 14}};
    for (const auto& row : rows) {
        EXPECT_EQ(CCheckBox::BoxSizeForHeight(row.height), row.box) << row.height;
        CCheckBox box;
        box.resize(20, row.height);
        // A box of 14 does not fit into 12 rows, so the last row checks only the calculation.
        if (row.height >= 14) {
            EXPECT_EQ(PaintedBoxSize(box), QSize(row.box, row.box)) << row.height;
        }
    }
}

TEST(CheckBoxTest, ClickThatTogglesSignalsOnce)
{
    CCheckBox box;
    box.setText("markiert");
    box.resize(120, 20);
    box.show();
    ChangeCounter counter(box);
    QTest::mouseClick(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(counter.changes, 1);

    // Pressed inside and released outside: the state stays and nothing is signalled.
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The point lies far outside the 120 by 20 widget, so the release must not count as a click.
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(500, 500));
    EXPECT_EQ(box.GetCheck(), 1);
    EXPECT_EQ(counter.changes, 1);

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Space);
    EXPECT_EQ(box.GetCheck(), 0);
    EXPECT_EQ(counter.changes, 2);
}

TEST(CheckBoxTest, NotifyChangeRaisesTheSignal)
{
    CCheckBox box;
    ChangeCounter counter(box);
    box.NotifyChange();
    EXPECT_EQ(counter.changes, 1);

    box.SetCheck(1);
    EXPECT_EQ(counter.changes, 1) << "a state set by the program is not signalled by itself";
}

TEST(CheckBoxTest, DisabledCheckedBoxIsGreyWithAWhiteTick)
{
    CCheckBox box;
    box.setText("Löschen");
    box.resize(120, 20);
    box.SetCheck(1);
    box.setEnabled(false);
    const QImage image = box.grab().toImage();
    // Column 3 is just inside the box, whose left edge is at column 2.
    EXPECT_EQ(Pixel(image, 3, 10), QColor(0xA0, 0xA0, 0xA0));
    bool white = false;
    bool greyText = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 2; x < 20; ++x)
            white = white || Pixel(image, x, y) == QColor(Qt::white);
        // The box covers columns 2 to 19 and the caption starts at 30, so the two searches cannot
        // find each other's pixels.
        for (int x = 30; x < image.width(); ++x)
            greyText = greyText || Pixel(image, x, y) == QColor(0x8C, 0x8C, 0x8C);
    }
    EXPECT_TRUE(white);
    EXPECT_TRUE(greyText);

    box.setEnabled(true);
    EXPECT_EQ(Pixel(box.grab().toImage(), 3, 10), QColor(0x00, 0x67, 0xC0));
    box.SetCheck(0);
    EXPECT_EQ(Pixel(box.grab().toImage(), 2, 10), QColor(0x86, 0x86, 0x86));
}

TEST(CheckBoxTest, CaptionRectangleStandsBesideTheBox)
{
    CCheckBox box;
    box.setText("ist automatisch indiziert worden");
    box.resize(60, 20);
    // Painted once before the rectangle is read. Of the 60 pixels only 30 remain to the right of
    // the caption's start, so a width above 30 means it was not cut to the room left.
    box.grab();
    EXPECT_EQ(box.GetTextRect().left(), 2 + 18 + 10);
    EXPECT_GT(box.GetTextRect().width(), 30) << "the caption keeps its measured width while it is cut";
}

TEST(AktionButtonTest, PaintsABlueDotAndWidthIsMeasuredFromTheCaption)
{
    CAktionButton button;
    button.setText("Neuer Ordner");
    button.resize(120, 20);
    const QImage image = button.grab().toImage();
    EXPECT_EQ(Pixel(image, 1, 10), QColor(0, 0, 0xFF));
    // Null is a valid argument and gives a width without any caption, which serves here as the
    // lower bound.
    EXPECT_GT(MeasureButtonWidth(&button), MeasureButtonWidth(nullptr));
    EXPECT_EQ(MeasureButtonWidth(nullptr) >= 20, true);
}

} // namespace
