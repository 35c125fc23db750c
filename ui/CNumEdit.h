#pragma once
// A numeric field: it takes only text that reads as a number inside its range, shows the value with a
// fixed number of decimals in the user's notation when it is left, and colours and explains a value
// outside the range.

#include "ui/CBaseNumEdit.h"

class CNumEdit : public CBaseNumEdit
{
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* parent = nullptr);

    virtual int GetNumSpare() const { return m_Spare; }
    virtual void SetNumSpare(int value) { m_Spare = value; }
    virtual int GetDecimals() const { return m_Decimals; }
    virtual void SetDecimals(int value) { m_Decimals = value; }
    virtual double GetMaximum() const { return m_Maximum; }
    virtual void SetMaximum(double value) { m_Maximum = value; }
    virtual double GetMinimum() const { return m_Minimum; }
    virtual void SetMinimum(double value) { m_Minimum = value; }

    // The value of the current text; "," counts as the decimal point.
    double GetValue() const;

    CString FormatText(const CString& text) override;
    void Reformat() override;
    CString GetErrorText() override;
    COLORREF GetTextColor() override;
    bool IsInvalid() override;

protected:
    void OnChar(UINT character, UINT repeatCount, UINT flags, QKeyEvent* event) override;

private:
    // A range bound as the messages show it.
    CString BoundText(double value) const;

    int m_Spare = 0;
    int m_Decimals = 2;
    double m_Maximum = 9e99;
    double m_Minimum = -9e99;
};
