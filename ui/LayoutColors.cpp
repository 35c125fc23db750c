/*
 * Supplies named colours, a converter and a small palette, all as COLORREF values, which hold red
 * in the lowest byte.
 */
#include "ui/LayoutColors.h"

#include "text/ValueText.h"

const CLayoutColors& LayoutColors()
{
    // The values are matched to the members by position, so their order must follow the
    // declaration of CLayoutColors; a swap would compile and give wrong colours.
    static const CLayoutColors colors{
        HexToColor("00FFFF"), HexToColor("000000"), HexToColor("0000FF"), HexToColor("FFF8DC"),
        HexToColor("A9A9A9"), HexToColor("006400"), HexToColor("8B0000"), HexToColor("00BFFF"),
        HexToColor("1E90FF"), HexToColor("FFD700"), HexToColor("808080"), HexToColor("008000"),
        HexToColor("FF69B4"), HexToColor("7FD4FF"), HexToColor("55FF7F"), HexToColor("FFB6C1"),
        HexToColor("800000"), HexToColor("D0D0D0"), HexToColor("000080"), HexToColor("808000"),
        HexToColor("FFA500"), HexToColor("FFC0CB"), HexToColor("FF0000"), HexToColor("C0C0C0"),
        HexToColor("4682B4"), HexToColor("E4FFFF"), HexToColor("FFFFFF"), HexToColor("FFFF00")};
    return colors;
}

COLORREF rgb(int value)
{
    const auto bits = static_cast<DWORD>(value);
    // 0x123456 yields red 0x12, green 0x34 and blue 0x56, which is the COLORREF 0x563412.
    return RGB((bits >> 16) & 0xFF, (bits >> 8) & 0xFF, bits & 0xFF);
}

COLORREF PaletteFarbe(int index)
{
    // These are finished COLORREF values, not 0xRRGGBB: the first, 0xFF0000, is blue.
    static const COLORREF palette[] = {0xFF0000, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF,
                                       0x7F7FFF, 0xFF7F7F, 0x2AFF7F, 0xFFAA55};
    if (index < 0 || index >= int(sizeof(palette) / sizeof(palette[0])))
        return 0;
    return palette[index];
}
