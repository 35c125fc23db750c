#pragma once
// Controls for panes that build their content at run time. Each is a visible child of the parent with
// the id and text, in a new message font; each answers null when the control cannot be made (no
// parent).

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CNotifyChangeEdit;
class QComboBox;
class QMenu;
class QCheckBox;
class QPushButton;
class QToolButton;
class QWidget;

// A flat button with the face colour 0xE0E0E0 and, when an id is given, the SVG picture of that id.
QPushButton* CreateFlatButton(QWidget* parent, int controlId, const CString& text, int pictureId = 0);
// A flat button whose drop-down menu is the menu the factory makes; null when it makes none.
QToolButton* CreateMenuButton(QWidget* parent, int controlId, const CString& text,
                              QMenu* (*menuFactory)(QWidget*));
QCheckBox* CreateCheckButton(QWidget* parent, int controlId, const CString& text);
QComboBox* CreateDropDownList(QWidget* parent, int controlId);
// A multi-line change-signalling edit that keeps its text on one line in view (the search fields); the
// option flag reports the keypad "+" key to the parent.
CNotifyChangeEdit* CreateEditControl(QWidget* parent, int controlId, const CString& text, int optionFlag,
                                     COLORREF background);
