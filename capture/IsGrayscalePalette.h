#pragma once
// Whether a picture's colour table holds only grays (red = green = blue, alpha not looked at). A
// picture without a colour table is not a gray one; an empty table is.

class GdiplusBitmap;

bool IsGrayscalePalette(const GdiplusBitmap* image);
