/*
 * Turns keys and wheel turns into changes of a date: the text is parsed, changed as a date,
 * formatted and written back. The arrow keys and the wheel share Step, which takes from the
 * derived class the mask that maps the caret to day, month or year. Both handlers end by renewing
 * the valid flag, because the text may have changed.
 */
#include "ui/CDateEditBase.h"

#include "files/DateReading.h"
#include "files/DateText.h"
#include "text/ResourceText.h"
#include "ui/DateEditStepping.h"
#include "ui/LastDateField.h"

#include <QKeyEvent>
#include <QWheelEvent>

CDateEditBase::CDateEditBase(QWidget* parent) : CNotifyChangeEdit(parent) {}

bool CDateEditBase::IsValidText(const CString& text)
{
    const COleDateTime date = ParseDateInput(text);
    if (!IsDateValid(date)) {
        SetErrorStart(0);
        // The last character belongs to the error range; an empty text gives the end -1.
        SetErrorEnd(text.GetLength() - 1);
        ShowInfoTip(LoadResString(19018));
        return false;
    }
    ShowInfoTip(DateTipText(text, date, TipWithPrintfOffset()));
    return true;
}

void CDateEditBase::Step(int direction, bool rewriteAlways)
{
    const CString text = GetWindowText();
    COleDateTime date = ParseDateInput(text);
    int start = 0;
    int end = 0;
    GetSel(start, end);
    if (IsDateValid(date)) {
        const CString mask = StepMask(date);
        // A caret behind the mask, as in the time part of a text, has nothing to step. An arrow
        // key then leaves the text alone, while a rewriting wheel goes on with the date unchanged.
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

void CDateEditBase::OnKeyDown(QKeyEvent* event)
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

void CDateEditBase::OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event)
{
    // The Space key has put in today's date; its blank would only spoil it.
    if (character == ' ' && !IsReadOnly())
        return;
    CNotifyChangeEdit::OnChar(character, repeatCount, flags, event);
}

void CDateEditBase::OnSetFocus(QFocusEvent* event)
{
    CNotifyChangeEdit::OnSetFocus(event);
    SetLastDateField(this);
}

bool CDateEditBase::OnMouseWheel(QWheelEvent* event)
{
    if (IsReadOnly())
        return true;
    const QPoint position = mapFromGlobal(event->globalPosition().toPoint());
    if (rect().contains(position)) {
        // One place before the character under the pointer, but not below 0: position 3 gives
        // caret 2, position 0 stays 0.
        const int caret = qMax(0, CharFromPos(position) - 1);
        SetSel(caret, caret);
        ScrollCaret();
    }
    // A positive wheel delta steps back, as the Up key does.
    Step(event->angleDelta().y() > 0 ? -1 : +1, WheelRewritesAlways());
    RenewValidFlag();
    return true;
}
