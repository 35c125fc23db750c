#pragma once
// A date-and-time field: a date field (see CDateEditBase) that steps its date part by the plain date
// mask and keeps the typed text when it is left.

#include "ui/CDateEditBase.h"

class CDateTimeEdit : public CDateEditBase
{
    Q_OBJECT

public:
    explicit CDateTimeEdit(QWidget* parent = nullptr);

protected:
    CString StepMask(const COleDateTime& date) const override;
    bool TipWithPrintfOffset() const override { return true; }
    bool WheelRewritesAlways() const override { return false; }
};
