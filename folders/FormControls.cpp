/*
 * Gives new form controls their id and font through one shared path, and decides for a tab control
 * whether a page change goes ahead or is taken back.
 */
#include "folders/FormControls.h"

#include "tree/CTreeEntry.h"
#include "tree/CTreeFormView.h"
#include "ui/CCheckBox.h"
#include "ui/CNumEdit.h"
#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

#include <exception>

QWidget* SetUpFormControl(QWidget* control, int controlId, bool fixedPitch)
{
    if (!control)
        return nullptr;
    // The id must be set first, because the font is then set through the parent by that id. A
    // control without a parent gets the id alone.
    SetDlgCtrlID(control, controlId);
    if (QWidget* form = control->parentWidget())
        SetDlgItemScaledFont(form, controlId, fixedPitch);
    return control;
}

CCheckBox* CreateFormCheckBox(QWidget* form, int controlId, const CString& text)
{
    auto* box = FormControl(new CCheckBox(form), controlId);
    box->setText(text.q());
    return box;
}

QPushButton* CreateFormButton(QWidget* form, int controlId, const CString& text)
{
    auto* button = FormControl(new QPushButton(text.q(), form), controlId);
    button->setAutoDefault(false);
    return button;
}

CNumEdit* CreateWholeNumberEdit(QWidget* form, int controlId)
{
    auto* edit = FormControl(new CNumEdit(form), controlId, true);
    edit->SetDecimals(0);
    return edit;
}

bool AcceptPageChange(CTreeFormView* form, QTabWidget* pages, int page, int shownPage)
{
    if (form->GetInitialising())
        return true;
    if (page == shownPage)
        return false;
    bool saved = false;
    try {
        // A standard exception from ExchangeData counts as a failed save, so it takes the same way
        // back to the shown page as a false answer.
        saved = !IsValidPointer(form->GetEntry()) || form->ExchangeData(true);
    } catch (const std::exception&) {
        saved = false;
    }
    if (saved)
        return true;
    // Selecting the old page would signal another page change; the blocker holds the tab control's
    // signals back until the function returns.
    const QSignalBlocker blocker(pages);
    pages->setCurrentIndex(shownPage);
    return false;
}
