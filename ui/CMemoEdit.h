#pragma once
// A memo field: a change-signalling edit of several lines that behaves exactly as its base.

#include "ui/CNotifyChangeEdit.h"

class CMemoEdit : public CNotifyChangeEdit
{
    Q_OBJECT

public:
    explicit CMemoEdit(QWidget* parent = nullptr) : CNotifyChangeEdit(parent, true) {}
};
