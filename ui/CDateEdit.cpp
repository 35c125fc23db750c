/*
 * Supplies a step mask built from the date itself and, before the base class handles the lost
 * focus, replaces the text by its reformatted date.
 */
#include "ui/CDateEdit.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "ui/DateEditStepping.h"

CDateEdit::CDateEdit(QWidget* parent) : CDateEditBase(parent) {}

CString CDateEdit::StepMask(const COleDateTime& date) const
{
    return BuildDateMask(date);
}

void CDateEdit::OnKillFocus(QFocusEvent* event)
{
    SetText(FormatDate(ParseDateInput(GetWindowText())));
    CDateEditBase::OnKillFocus(event);
}
