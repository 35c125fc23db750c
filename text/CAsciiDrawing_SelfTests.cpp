// The built-in self test of the character canvas.

#include "text/CAsciiDrawing.h"
#include "text/CSelfTest.h"

// Draws a text, a box and two kinds of line on one canvas and compares all rows at once, so stray
// blanks or surplus rows fail the test as well.
class CTest_AsciiDrawing : public CSelfTest
{
public:
    bool Run() override
    {
        CAsciiDrawing drawing;
        drawing.SetText(2, 0, "Test");
        drawing.DrawBox(4, 2, 19, 6);
        drawing.SetText(7, 8, CString(QChar('-'), 10));
        drawing.DrawVLine(5, 9, 3);
        // Rows 1 and 7 were never drawn on. They exist as empty strings because drawing on a lower
        // row adds all rows above it.
        const CStringArray expected = {
            "  Test",
            "",
            "    +--------------+",
            "    |              |",
            "    |              |",
            "    |              |",
            "    +--------------+",
            "",
            "       ----------",
            "     |",
            "     |",
            "     |",
        };
        return drawing.m_Rows == expected;
    }
};

VELK_SELF_TEST(CTest_AsciiDrawing)
