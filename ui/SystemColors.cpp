/*
 * Maps system colour indexes to roles of the application palette and converts between COLORREF and
 * QColor. The active group is used throughout, so the colours do not depend on whether a window
 * has the focus.
 */
#include "ui/SystemColors.h"

#include <QApplication>
#include <QPalette>

COLORREF GetSysColor(int index)
{
    const QPalette palette = QApplication::palette();
    switch (index) {
    case COLOR_WINDOW:
        return RefFromColor(palette.color(QPalette::Active, QPalette::Base));
    case COLOR_WINDOWTEXT:
        return RefFromColor(palette.color(QPalette::Active, QPalette::Text));
    case COLOR_BTNFACE:
        return RefFromColor(palette.color(QPalette::Active, QPalette::Button));
    case COLOR_INFOTEXT:
        return RefFromColor(palette.color(QPalette::Active, QPalette::ToolTipText));
    case COLOR_INFOBK:
        return RefFromColor(palette.color(QPalette::Active, QPalette::ToolTipBase));
    // An index without a palette role gives 0, which is black.
    default:
        return 0;
    }
}

QColor ColorFromRef(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A COLORREF has no alpha, so a translucent colour comes back opaque from ColorFromRef.
COLORREF RefFromColor(const QColor& color)
{
    return RGB(color.red(), color.green(), color.blue());
}
