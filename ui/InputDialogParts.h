#pragma once
// The parts the small input dialogs are made of: their labels, edits and buttons with ids, tool tips
// and the dialog font, and the row of buttons at the right.

#include "platform/CString.h"
#include "platform/WinTypes.h"

class CHorizontalLayout;
class CNotifyChangeEdit;
class CTransparentStatic;
class QPushButton;
class QWidget;

CTransparentStatic* MakeDialogLabel(QWidget* dialog, int controlId, const CString& text);
// A button that gets its tool tip from the string of that id (none when the string is empty).
QPushButton* MakeDialogButton(QWidget* dialog, int controlId, const CString& text, UINT toolTipId);
// Gives the control its id and the dialog font.
void AttachDialogControl(QWidget* dialog, QWidget* control, int controlId);
// Spacing 2; a stretch, then the two buttons, each 80 to 120 wide and 24 high.
CHorizontalLayout* MakeButtonRow(int firstButtonId, int secondButtonId);

// The picture of that resource id on the button, when the program has one.
void SetButtonPicture(QPushButton* button, int resourceId);
// A masked field for a password with its control key as cue text.
CNotifyChangeEdit* MakePasswordEdit(QWidget* dialog, int controlId, const CString& controlKey);
