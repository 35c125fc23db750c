/*
 * Adds a fixed margin to the measured width of a widget's caption.
 */
#include "ui/MeasureButtonWidth.h"

#include "text/ValueText.h"
#include "ui/WindowFunctions.h"

int MeasureButtonWidth(const QWidget* window)
{
    return MeasureTextExtent(GetWindowTextOf(window), "Segoe UI", 8).width() + 20;
}
