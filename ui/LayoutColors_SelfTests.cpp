// The self tests of the palette and of the colour conversion.

#include "platform/MessageBox.h"
#include "text/CSelfTest.h"
#include "text/NumberText.h"
#include "ui/LayoutColors.h"

namespace {

// Keeps its own copy of the palette, so a changed entry or order in PaletteFarbe fails here until
// both tables agree.
class CTest_PaletteFarbe : public CSelfTest
{
public:
    bool Run() override
    {
        static const COLORREF expected[] = {0xFF0000, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
                                            0x7F7FFF, 0xFF7F7F, 0x2AFF7F, 0xFFAA55};
        for (int index = 0; index < 9; ++index) {
            if (PaletteFarbe(index) != expected[index]) {
                // The first wrong index is reported and ends the test; later ones are not looked
                // at.
                AfxMessageBox(CString("Fehler: Falsche Farbe für Index ") + IntToStr(index));
                return false;
            }
        }
        return true;
    }
};

// Input and result hold red and blue at opposite ends, so the expected values are the inputs with
// their outer bytes swapped.
class CTest_rgb : public CSelfTest
{
public:
    bool Run() override
    {
        struct Case
        {
            const char* name;
            int value;
            COLORREF expected;
        };
        // Green, white and black look the same in both byte orders and would pass without a swap.
        // Red, blue and 0x123456 reveal a missing one, and the last has three different bytes, so
        // it also shows a misplaced green.
        static const Case cases[] = {
            {"Standardfarbe Rot", 0xFF0000, 0x0000FF},
            {"Standardfarbe Grün", 0x00FF00, 0x00FF00},
            {"Standardfarbe Blau", 0x0000FF, 0xFF0000},
            {"Mischfarbe 0x123456", 0x123456, 0x563412},
            {"Weiß", 0xFFFFFF, 0xFFFFFF},
            {"Schwarz", 0, 0},
        };
        for (const Case& test : cases) {
            if (rgb(test.value) != test.expected) {
                AfxMessageBox(CString("Fehler: ") + CString(test.name));
                return false;
            }
        }
        return true;
    }
};

} // namespace

// The test classes are in an unnamed namespace, so they can be named only within this source file.
VELK_SELF_TEST(CTest_PaletteFarbe)
VELK_SELF_TEST(CTest_rgb)
