#pragma once
// A date-and-time field: a date field that steps its date part and keeps the typed text when it is
// left.

#include "ui/CNotifyChangeEdit.h"

class CDateTimeEdit : public CNotifyChangeEdit
{
    Q_OBJECT

public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);

    bool IsValidText(const CString& text) override;

protected:
    void OnKeyDown(QKeyEvent* event) override;
    void OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event) override;
    void OnSetFocus(QFocusEvent* event) override;
    bool OnMouseWheel(QWheelEvent* event) override;

private:
    void Step(int direction);
};
