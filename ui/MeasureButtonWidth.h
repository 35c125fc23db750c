#pragma once
// The width a button needs for its caption.

class QWidget;

// The caption in "Segoe UI" 8 pt plus 20 pixels; an empty caption without a window.
int MeasureButtonWidth(const QWidget* window);
