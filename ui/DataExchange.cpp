/*
 * Transfers values between dialog controls and members, in the direction given by
 * m_bSaveAndValidate: true reads the control into the member, false shows the member. Each DDX
 * function first gets its control from PrepareCtrl and leaves both sides untouched when there is
 * none, or when the exchange object is null. Dates, times and numbers are converted on the way,
 * and DDX_Int is the one that reports unusable input to the user.
 */
#include "ui/DataExchange.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "platform/MessageBox.h"
#include "text/NumberText.h"
#include "ui/CDataExchange.h"
#include "ui/WindowFunctions.h"

#include <QAbstractButton>
#include <QCheckBox>

namespace {

// The text of a time of day read in the user's locale, as "%H:%M".
CString TimeText(const CString& text)
{
    COleDateTime time;
    time.ParseDateTime(text, VAR_TIMEVALUEONLY);
    return time.Format("%H:%M");
}

} // namespace

// Decides by length alone and does not check for digits. "830" is split into "8" and "30", "1745"
// into "17" and "45"; an empty text or one of five or more characters comes back unchanged.
CString CompleteTimeText(const CString& text)
{
    switch (text.GetLength()) {
    case 1:
    case 2:
        return text + ":00";
    case 3:
        return text.Left(1) + ":" + text.Right(2);
    case 4:
        return text.Left(2) + ":" + text.Right(2);
    default:
        return text;
    }
}

void DDX_Date(CDataExchange* dx, int controlId, COleDateTime& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        const CString text = GetWindowTextOf(control);
        if (text.IsEmpty()) {
            value.SetStatus(COleDateTime::invalid);
            return;
        }
        value = ParseDateInput(text);
        return;
    }
    SetWindowTextOf(control, IsDateValid(value) ? FormatDate(value) : CString());
}

void DDX_DateTime(CDataExchange* dx, int controlId, COleDateTime& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        const CString text = GetWindowTextOf(control);
        if (text.IsEmpty()) {
            value.SetStatus(COleDateTime::invalid);
            return;
        }
        value = TextToDateTime(text);
        return;
    }
    SetWindowTextOf(control, IsDateValid(value) ? FormatDateTime(value) : CString());
}

void DDX_Double(CDataExchange* dx, int controlId, double& value, int decimals)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate) {
        // A negative number of decimals counts as 0, since the conversion to unsigned would
        // otherwise turn it into a huge count.
        SetWindowTextOf(control, DoubleStr(value, static_cast<unsigned int>(decimals < 0 ? 0 : decimals)));
        return;
    }
    CString text = GetWindowTextOf(control);
    if (text.IsEmpty()) {
        value = 0.0;
        return;
    }
    const int point = text.Find('.');
    const int comma = text.Find(',');
    // For "1.234,56" the point comes first and is removed, the comma then becomes a point, and
    // "1234.56" is read. "1,234.56" gives the same value. A lone separator is always the decimal
    // one, so "1.234" is a little over one.
    if (point >= 0 && comma >= 0)
        text.Remove(point < comma ? '.' : ',');
    text.Replace(",", ".");
    value = StringToDouble(text);
}

void DDX_Int(CDataExchange* dx, int controlId, int& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowTextOf(control, IntToStr(value));
        return;
    }
    bool ok = false;
    // Surrounding blanks are accepted. An empty field, letters or a number outside the range of
    // int leave ok false.
    const int read = GetWindowTextOf(control).q().trimmed().toInt(&ok);
    if (!ok) {
        AfxMessageBox("Geben Sie eine ganze Zahl ein.", MB_ICONEXCLAMATION);
        dx->Fail();
    }
    value = read;
}

void DDX_Text(CDataExchange* dx, int controlId, CString& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (dx->m_bSaveAndValidate)
        value = GetWindowTextOf(control);
    else
        SetWindowTextOf(control, value);
}

void DDX_TextIfEmpty(CDataExchange* dx, int controlId, CString& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (dx->m_bSaveAndValidate) {
        value = GetWindowTextOf(control);
        return;
    }
    if (GetWindowTextOf(control).IsEmpty())
        SetWindowTextOf(control, value);
}

void DDX_Time(CDataExchange* dx, int controlId, CString& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    if (!control)
        return;
    if (!dx->m_bSaveAndValidate) {
        SetWindowTextOf(control, value.IsEmpty() ? CString() : TimeText(value));
        return;
    }
    const CString text = GetWindowTextOf(control);
    if (text.IsEmpty()) {
        value = CString();
        return;
    }
    // Text with a colon after its first character is parsed as typed; other text is completed
    // first. "830" becomes "8:30" and is stored as "08:30", because %H writes two digits.
    value = TimeText(text.Find(':') > 0 ? text : CompleteTimeText(text));
}

void DDX_Check(CDataExchange* dx, int controlId, int& value)
{
    QWidget* control = dx ? dx->PrepareCtrl(controlId) : nullptr;
    // The cast accepts other buttons as well, such as radio buttons, and gives null for a null
    // control, so one test covers both a missing and an unsuitable control.
    auto* button = qobject_cast<QAbstractButton*>(control);
    if (!button)
        return;
    auto* checkBox = qobject_cast<QCheckBox*>(button);
    if (dx->m_bSaveAndValidate) {
        if (checkBox && checkBox->checkState() == Qt::PartiallyChecked)
            value = 2;
        else
            value = button->isChecked() ? 1 : 0;
        return;
    }
    // Only a check box can show the undetermined state; on another kind of button a value of 2
    // falls through and shows as checked.
    if (checkBox && value == 2) {
        checkBox->setTristate(true);
        checkBox->setCheckState(Qt::PartiallyChecked);
        return;
    }
    button->setChecked(value != 0);
}
