#pragma once
// Small pieces the entry forms build their controls with: every control carries its numeric id and
// the scaled dialog font (the fixed-pitch one for numbers and paths where the form asks for it).

#include "platform/CString.h"

class CCheckBox;
class CNumEdit;
class CTreeFormView;
class QPushButton;
class QTabWidget;
class QWidget;

// Gives the control the id and the font; answers the control.
QWidget* SetUpFormControl(QWidget* control, int controlId, bool fixedPitch = false);

template <class Control> Control* FormControl(Control* control, int controlId, bool fixedPitch = false)
{
    SetUpFormControl(control, controlId, fixedPitch);
    return control;
}

CCheckBox* CreateFormCheckBox(QWidget* form, int controlId, const CString& text);
QPushButton* CreateFormButton(QWidget* form, int controlId, const CString& text);
// A number field for whole numbers in the fixed-pitch font.
CNumEdit* CreateWholeNumberEdit(QWidget* form, int controlId);

// The page change of an entry form's tab control; true when the page is to be shown. While the form
// initialises every page is; the page already shown is not. Otherwise the form's values go into its
// entry first (without an entry there is nothing to save), and a failing save selects the shown page
// again.
bool AcceptPageChange(CTreeFormView* form, QTabWidget* pages, int page, int shownPage);
