#pragma once
// A date field: whatever the user types is read as a date, the info tip names the weekday and the
// distance from today, the arrow keys and the mouse wheel step the day, month or year under the caret,
// Space puts in today, and leaving the field rewrites the text in the user's date format.

#include "ui/CNotifyChangeEdit.h"

class CDateEdit : public CNotifyChangeEdit
{
    Q_OBJECT

public:
    explicit CDateEdit(QWidget* parent = nullptr);

    bool IsValidText(const CString& text) override;

protected:
    void OnKeyDown(QKeyEvent* event) override;
    void OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event) override;
    void OnSetFocus(QFocusEvent* event) override;
    void OnKillFocus(QFocusEvent* event) override;
    bool OnMouseWheel(QWheelEvent* event) override;

private:
    // One step of the part under the caret; with rewriteAlways the text is rewritten as a date also
    // when nothing could be stepped.
    void Step(int direction, bool rewriteAlways);
};
