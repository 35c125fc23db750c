// The tree pictures: every bitmap's index variable names its own picture, and a missing bitmap keeps
// its place so that the pictures after it are not shifted.

#include "ui/CApplicationImageList.h"

#include <gtest/gtest.h>

namespace {

// Converting both sides to one format makes the comparison depend on the pixels and not on how
// each image stores them.
bool SamePixels(const QImage& left, const QImage& right)
{
    return left.convertToFormat(QImage::Format_ARGB32) == right.convertToFormat(QImage::Format_ARGB32);
}

// Empty means fully transparent everywhere. An image without any pixels also counts as empty, so
// the size has to be checked separately.
bool IsEmptyPicture(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() != 0)
                return false;
        }
    }
    return true;
}

TEST(ApplicationImageListTest, EveryBitmapGetsTheIndexOfItsPlaceInTheOrder)
{
    CApplicationImageList list;
    EXPECT_TRUE(list.LoadImages());
    ASSERT_EQ(list.GetImageCount(), 55);
    ASSERT_EQ(ApplicationImageBitmapIds().size(), 55u);

    // The samples sit mostly at the ends of runs: from 12511 to 12523 is twelve steps, as from
    // index 16 to 28, so a picture missing or added in between would show. The last one, 10428,
    // takes index 54 of 55.
    const struct
    {
        UINT id;
        // Refers to the global variable itself, so the check sees what LoadImages stored there.
        const int& index;
        int expected;
    } rows[] = {
        {235, g_nImage235, 0},      {1094, g_nImage1094, 1},    {19142, g_nImage19142, 15},
        {12511, g_nImage12511, 16}, {12523, g_nImage12523, 28}, {12576, g_nImage12576, 32},
        {12024, g_nImage12024, 33}, {12038, g_nImage12038, 47}, {13506, g_nImage13506, 48},
        {10428, g_nImage10428, 54},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.index, row.expected) << row.id;
        EXPECT_EQ(list.IndexOfBitmap(row.id), row.expected) << row.id;
    }
    for (int index = 0; index < list.GetImageCount(); ++index) {
        const QImage image = list.GetImage(index);
        EXPECT_EQ(image.size(), QSize(16, 16)) << index;
        EXPECT_FALSE(IsEmptyPicture(image)) << "picture " << index << " is blank";
        EXPECT_FALSE(list.GetIcon(index).isNull()) << index;
    }
    // Valid indexes run from 0 to 54; the first one past the end gives a null image, and an
    // unknown bitmap id gives -1.
    EXPECT_TRUE(list.GetImage(55).isNull());
    EXPECT_EQ(list.IndexOfBitmap(4711), -1);
}

TEST(ApplicationImageListTest, AMissingBitmapLeavesAnEmptyPictureAndDoesNotShiftTheNextOnes)
{
    // A second list holding only this bitmap supplies the picture to compare with.
    CApplicationImageList reference;
    ASSERT_EQ(reference.AddImage(1094), 0);

    CApplicationImageList list;
    EXPECT_EQ(list.AddImage(235), 0);
    // The answer is -1, yet place 1 is used up, so the next bitmap gets index 2.
    EXPECT_EQ(list.AddImage(4711), -1); // no such bitmap
    EXPECT_EQ(list.AddImage(1094), 2);
    ASSERT_EQ(list.GetImageCount(), 3);
    EXPECT_EQ(list.GetImage(1).size(), QSize(16, 16));
    EXPECT_TRUE(IsEmptyPicture(list.GetImage(1)));
    EXPECT_TRUE(SamePixels(list.GetImage(2), reference.GetImage(0)));
    EXPECT_EQ(list.IndexOfBitmap(1094), 2);
}

TEST(ApplicationImageListTest, TheProcessListIsNullUntilPublished)
{
    EXPECT_EQ(GetApplicationImageList(), nullptr);
    CApplicationImageList list;
    SetApplicationImageList(&list);
    EXPECT_EQ(GetApplicationImageList(), &list);
    // The published list is a local object, so the pointer has to be withdrawn before the list is
    // destroyed.
    SetApplicationImageList(nullptr);
}

} // namespace
