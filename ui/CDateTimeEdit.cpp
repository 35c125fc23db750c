/*
 * Steps by a mask that is built without regard to the date.
 */
#include "ui/CDateTimeEdit.h"

#include "ui/DateEditStepping.h"

CDateTimeEdit::CDateTimeEdit(QWidget* parent) : CDateEditBase(parent) {}

CString CDateTimeEdit::StepMask(const COleDateTime& /*date*/) const
{
    return BuildPlainDateMask();
}
