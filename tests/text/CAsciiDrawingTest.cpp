#include "text/CAsciiDrawing.h"

#include "platform/CInvalidArgException.h"
#include "tests/support/TestEnvironment.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// The fixture ends every row with "$" so that trailing blanks are visible and kept.
CStringArray FixtureRows(const QString& name)
{
    QFile file(TestEnvironment::DataFolder() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    CStringArray rows;
    for (const QString& line : QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts)) {
        EXPECT_TRUE(line.endsWith('$')) << line.toStdString();
        rows.Add(line.chopped(1));
    }
    return rows;
}

} // namespace

TEST(CAsciiDrawingTest, DrawingMatchesTheFixture)
{
    CAsciiDrawing drawing;
    drawing.SetText(2, 0, "Rechnungen");
    drawing.SetText(2, 0, "Akte"); // a shorter text keeps the rest of the longer one
    drawing.DrawBox(0, 2, 9, 5);
    drawing.DrawBox(5, 4, 14, 7); // overlaps the first box; its corners win
    drawing.SetText(2, 3, "Brief");
    drawing.DrawBox(16, 2, 17, 3); // two adjacent corners and no "-"
    drawing.DrawHLine(6, 9, 0);    // only blanks up to the column
    drawing.DrawVLine(20, 10, 2);
    drawing.DrawHLine(23, 11, -2); // nothing but blanks
    EXPECT_EQ(drawing.m_Rows, FixtureRows("ascii-drawing-overlapping-boxes.txt"));
}

TEST(CAsciiDrawingTest, NegativePositionsThrowAndKeepWhatWasAdded)
{
    CAsciiDrawing drawing;
    EXPECT_THROW(drawing.SetText(0, -1, "x"), CInvalidArgException);
    EXPECT_TRUE(drawing.m_Rows.IsEmpty());
    EXPECT_THROW(drawing.SetText(-2, 1, "abcd"), CInvalidArgException);
    EXPECT_EQ(drawing.m_Rows, (CStringArray{"", "  "}));
    drawing.SetText(-2, 2, ""); // an empty text writes nothing
    EXPECT_EQ(drawing.m_Rows.GetSize(), 3);
}
