#pragma once
// Small window and clipboard functions that dialogs, form views and panes share. Controls carry their
// numeric id as the widget property "controlId".

#include "platform/CString.h"
#include "platform/WinTypes.h"

class QWidget;

// The control of that id among the window's children (at any depth); null when there is none.
QWidget* GetDlgItem(const QWidget* window, int controlId);
void SetDlgCtrlID(QWidget* control, int controlId);
// 0 for a widget without an id.
int GetDlgCtrlID(const QWidget* control);

// The program's main window (the first top-level QMainWindow); null when there is none.
QWidget* GetMainWindow();

void ShowDlgItem(QWidget* window, int controlId);
void HideDlgItem(QWidget* window, int controlId);
// Shows or hides the window only when its visibility differs from the wanted one, and then sets the
// changed flag to 1; nothing for a null window.
void SetWindowVisible(QWidget* window, bool visible, int& changed);
// Whether the window object still stands for a window.
bool IsValidWindow(const QWidget* window);
// Repaints the window and then each of its direct child windows; nothing for null.
void InvalidateWindowAndChildren(QWidget* window);
// Puts the text on the clipboard as Unicode text.
void CopyUnicodeTextToClipboard(const CString& text);

// The window's text: what an edit, label, button or combo box shows, else the window title; the empty
// text for null.
CString GetWindowTextOf(const QWidget* window);
void SetWindowTextOf(QWidget* window, const CString& text);

// Adds percent * 255 / 100 to each of red, green and blue, each capped at 255.
COLORREF LightenColor(COLORREF color, int percent);
