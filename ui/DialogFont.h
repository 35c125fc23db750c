#pragma once
// The fonts of dialog controls: the system's message font scaled by the user's font-size setting
// ("DialogFontSizePercent" divided by 100), in a normal and a fixed-pitch kind, each cached.

class QFont;
class QWidget;

// The process-wide dialog font factor; 1 at start.
double GetDialogFontFactor();
void SetDialogFontFactor(double factor);

// The cached dialog font; a new one is made when the factor or the message font's height changed.
// The object stays valid for the whole run.
QFont* GetScaledDialogFont(bool fixed);
// Gives the control of that id the dialog font and repaints it at once; nothing when the window or
// the control is missing.
void SetDlgItemScaledFont(QWidget* window, int controlId, bool fixed);
// Gives the window the system's message font, without repainting.
void SetMessageFont(QWidget* window);
// Makes the global "Courier New" font once; a second call does nothing.
void CreateCourierFont();
// The global "Courier New" font; null until CreateCourierFont ran.
QFont* GetCourierFont();
// The absolute character height of the default GUI font in pixels; 0 when it cannot be read.
int GetDefaultGuiFontHeight();
// The character height (negative, in pixels) of the system's message font.
int GetMessageFontHeight();
