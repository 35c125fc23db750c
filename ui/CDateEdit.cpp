#include "ui/CDateEdit.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "text/ResourceText.h"
#include "ui/DateEditStepping.h"
#include "ui/LastDateField.h"

#include <QKeyEvent>
#include <QWheelEvent>

CDateEdit::CDateEdit(QWidget* parent) : CNotifyChangeEdit(parent) {}

bool CDateEdit::IsValidText(const CString& text)
{
    const COleDateTime date = ParseDateInput(text);
    if (!IsDateValid(date)) {
        SetErrorStart(0);
        SetErrorEnd(text.GetLength() - 1);
        ShowInfoTip(LoadResString(19018));
        return false;
    }
    ShowInfoTip(DateTipText(text, date, false));
    return true;
}

void CDateEdit::Step(int direction, bool rewriteAlways)
{
    const CString text = GetWindowText();
    COleDateTime date = ParseDateInput(text);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (IsDateValid(date)) {
        const CString mask = BuildDateMask(date);
        if (start >= mask.GetLength() && !rewriteAlways)
            return;
        if (start < mask.GetLength())
            date = StepDatePart(date, mask.q().at(start), direction);
    } else if (!rewriteAlways) {
        return;
    }
    if (IsDateValid(date))
        DateOnly(date);
    SetText(FormatDate(date));
    SetSel(start, end);
    ScrollCaret();
}

void CDateEdit::OnKeyDown(QKeyEvent* event)
{
    if (IsReadOnly())
        return;
    switch (event->key()) {
    case Qt::Key_Space: {
        COleDateTime today = COleDateTime::GetCurrentTime();
        SetText(FormatDate(DateOnly(today)));
        break;
    }
    case Qt::Key_Down:
        Step(+1, false);
        break;
    case Qt::Key_Up:
        Step(-1, false);
        break;
    default:
        CNotifyChangeEdit::OnKeyDown(event);
        break;
    }
    RenewValidFlag();
}

void CDateEdit::OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event)
{
    // The Space key has put in today's date; its blank would only spoil it.
    if (character == ' ' && !IsReadOnly())
        return;
    CNotifyChangeEdit::OnChar(character, repeatCount, flags, event);
}

void CDateEdit::OnSetFocus(QFocusEvent* event)
{
    CNotifyChangeEdit::OnSetFocus(event);
    SetLastDateField(this);
}

void CDateEdit::OnKillFocus(QFocusEvent* event)
{
    SetText(FormatDate(ParseDateInput(GetWindowText())));
    CNotifyChangeEdit::OnKillFocus(event);
}

bool CDateEdit::OnMouseWheel(QWheelEvent* event)
{
    if (IsReadOnly())
        return true;
    const QPoint position = mapFromGlobal(event->globalPosition().toPoint());
    if (rect().contains(position)) {
        const int caret = qMax(0, CharFromPos(position) - 1);
        SetSel(caret, caret);
        ScrollCaret();
    }
    const int direction = event->angleDelta().y() > 0 ? -1 : +1;
    Step(direction, true);
    RenewValidFlag();
    return true;
}
