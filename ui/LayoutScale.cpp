/*
 * Compares the line height of the normal-weight application font at a window's resolution with
 * that at 96 dpi, unless a fixed factor above 0 takes the place of the measurement.
 */
#include "ui/LayoutScale.h"

#include "ui/LayoutGeometry.h"

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QWidget>

namespace {

double g_overrideFactor = 0.0;

int ZeroHeight(int dpi)
{
    QFont font = QApplication::font();
    font.setWeight(QFont::Normal);
    // An inch has 72 points, so 8 points are 11 pixels at 96 dpi (10.67 rounded) and 16 at 144.
    font.setPixelSize(MulDiv(8, dpi, 72));
    return QFontMetrics(font).size(Qt::TextSingleLine, "0").height();
}

} // namespace

double GetLayoutScaleFactor(const QWidget* window)
{
    if (g_overrideFactor > 0.0)
        return g_overrideFactor;
    if (!window)
        return 1.0;
    const int dpi = window->logicalDpiY();
    if (dpi <= 0)
        return 1.0;
    const int reference = ZeroHeight(96);
    if (reference <= 0)
        return 1.0;
    return dpi == 96 ? 1.0 : double(ZeroHeight(dpi)) / double(reference);
}

void SetLayoutScaleFactorOverride(double factor)
{
    g_overrideFactor = factor;
}
