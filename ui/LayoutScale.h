#pragma once
// The scale factor of a window: how much larger than at 96 dpi the user-interface font draws on it.
// Control sizes of the layouts are given for the factor 1.0 and multiplied by it.

class QWidget;

// Measured anew at every call: the height of the text "0" in an 8-point user-interface font at the
// window's resolution, divided by its height at 96 dpi. 1.0 without a window.
double GetLayoutScaleFactor(const QWidget* window);
// Fixes the factor for every window (tests use 1.0); 0 measures again.
void SetLayoutScaleFactorOverride(double factor);
