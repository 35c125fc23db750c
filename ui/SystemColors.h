#pragma once
// The system colours the controls are painted with, read from the application's palette.

#include "platform/WinTypes.h"

#include <QColor>

enum : int
{
    COLOR_WINDOW = 5,
    COLOR_WINDOWTEXT = 8,
    COLOR_BTNFACE = 15,
    COLOR_INFOTEXT = 23,
    COLOR_INFOBK = 24
};

COLORREF GetSysColor(int index);

QColor ColorFromRef(COLORREF color);
COLORREF RefFromColor(const QColor& color);
