#pragma once
// What the date field and the date-time field share: whatever the user types is read as a date, the
// info tip names the weekday and the distance from today, the arrow keys and the mouse wheel step the
// day, month or year under the caret, Space puts in today, and getting the focus records the field as
// the last date field. The derived fields say which mask they step by and how their tip and wheel
// differ.

#include "platform/COleDateTime.h"
#include "ui/CNotifyChangeEdit.h"

class CDateEditBase : public CNotifyChangeEdit
{
    Q_OBJECT

public:
    explicit CDateEditBase(QWidget* parent = nullptr);

    bool IsValidText(const CString& text) override;

protected:
    void OnKeyDown(QKeyEvent* event) override;
    void OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event) override;
    void OnSetFocus(QFocusEvent* event) override;
    bool OnMouseWheel(QWheelEvent* event) override;

    // For each character of the text of the (valid) date: 'd', 'm' or 'y' for the part it belongs to.
    virtual CString StepMask(const COleDateTime& date) const = 0;
    // Whether the tip writes the distance from today with printf's "%+d".
    virtual bool TipWithPrintfOffset() const = 0;
    // Whether a wheel turn rewrites the text as a date also when nothing could be stepped.
    virtual bool WheelRewritesAlways() const = 0;

private:
    // One step of the part under the caret; with rewriteAlways the text is rewritten as a date also
    // when nothing could be stepped.
    void Step(int direction, bool rewriteAlways);
};
