#pragma once
// A date field (see CDateEditBase) that rewrites its text in the user's date format when it is left,
// and also when the mouse wheel turns over a text that is no date.

#include "ui/CDateEditBase.h"

class CDateEdit : public CDateEditBase
{
    Q_OBJECT

public:
    explicit CDateEdit(QWidget* parent = nullptr);

protected:
    void OnKillFocus(QFocusEvent* event) override;

    // The mask follows the date: a day or month below 10 may take one character.
    CString StepMask(const COleDateTime& date) const override;
    bool TipWithPrintfOffset() const override { return false; }
    bool WheelRewritesAlways() const override { return true; }
};
