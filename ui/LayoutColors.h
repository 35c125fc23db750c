#pragma once
// The toolkit's named colours, and the two colour functions that belong to them.

#include "platform/WinTypes.h"

struct CLayoutColors
{
    COLORREF aqua, black, blue, cornsilk, darkGrey, darkGreen, darkRed, deepSkyBlue, dodgerBlue, gold, grey,
        green, hotPink, lightBlue, lightGreen, lightPink, maroon, lightGrey, navy, olive, orange, pink, red,
        silver, steelBlue, lightCyan, white, yellow;
};

// Made from their hexadecimal texts on first use.
const CLayoutColors& LayoutColors();

// The colour of a value written as 0xRRGGBB.
COLORREF rgb(int value);
// The palette colour of an index 0 to 8; black outside.
COLORREF PaletteFarbe(int index);
