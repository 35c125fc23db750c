/*
 * Makes the child controls of small input dialogs and the row that holds two of their buttons.
 * Labels and buttons get their id and font through AttachDialogControl. The row knows its buttons
 * by id alone.
 */
#include "ui/InputDialogParts.h"

#include "text/ResourceText.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/CLayoutControl.h"
#include "ui/CLayoutSpace.h"
#include "ui/CNotifyChangeEdit.h"
#include "ui/CTransparentStatic.h"
#include "ui/DialogFont.h"
#include "ui/ResourcePictures.h"
#include "ui/WindowFunctions.h"

#include <QPixmap>
#include <QPushButton>

// The control must already be a child of the dialog, and its id must be set first: the font call
// searches the dialog for that id.
void AttachDialogControl(QWidget* dialog, QWidget* control, int controlId)
{
    SetDlgCtrlID(control, controlId);
    SetDlgItemScaledFont(dialog, controlId, false);
}

CTransparentStatic* MakeDialogLabel(QWidget* dialog, int controlId, const CString& text)
{
    auto* label = new CTransparentStatic(dialog);
    label->setText(text);
    AttachDialogControl(dialog, label, controlId);
    return label;
}

QPushButton* MakeDialogButton(QWidget* dialog, int controlId, const CString& text, UINT toolTipId)
{
    auto* button = new QPushButton(text, dialog);
    // Keeps Enter in the dialog from pressing whichever button happens to be auto-default.
    button->setAutoDefault(false);
    AttachDialogControl(dialog, button, controlId);
    const CString tip = LoadResString(toolTipId);
    if (!tip.IsEmpty())
        button->setToolTip(tip);
    return button;
}

CHorizontalLayout* MakeButtonRow(int firstButtonId, int secondButtonId)
{
    auto* row = new CHorizontalLayout;
    row->SetSpacing(2);
    // The stretch before the buttons takes the spare width and so pushes them to the right.
    row->AddItem(new CLayoutStretch);
    row->AddItem(new CLayoutDialogId(firstButtonId, 80, 120, 24, 24, 0, 1.0, 1.0));
    row->AddItem(new CLayoutDialogId(secondButtonId, 80, 120, 24, 24, 0, 1.0, 1.0));
    return row;
}

void SetButtonPicture(QPushButton* button, int resourceId)
{
    QImage picture;
    // The PNG is tried first, and the SVG is drawn at size 16 only when that fails. If both fail,
    // the button keeps the icon it had.
    if (LoadPngResource(resourceId, picture) || RenderSvgResource(resourceId, 16, picture))
        button->setIcon(QPixmap::fromImage(picture));
}

CNotifyChangeEdit* MakePasswordEdit(QWidget* dialog, int controlId, const CString& controlKey)
{
    auto* edit = new CNotifyChangeEdit(dialog);
    edit->SetPasswordStyle(true);
    edit->SetCueText(controlKey);
    // Sets the id without AttachDialogControl, so this field does not get the scaled dialog font
    // here.
    SetDlgCtrlID(edit, controlId);
    return edit;
}
