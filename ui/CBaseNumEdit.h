#pragma once
// The base of the numeric fields: a change-signalling edit whose text is a number.

#include "ui/CNotifyChangeEdit.h"

class CBaseNumEdit : public CNotifyChangeEdit
{
    Q_OBJECT

public:
    explicit CBaseNumEdit(QWidget* parent = nullptr) : CNotifyChangeEdit(parent) {}

    bool IsNumeric() override { return true; }
    COLORREF GetTextColor() override = 0;
};
