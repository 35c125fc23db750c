#pragma once
// The program's check box, painted flat with a rounded box, that signals every change of its state
// the user makes (a click or a key). Form views that change the bound value themselves call
// NotifyChange.

#include "platform/WinTypes.h"
#include "ui/CSignal.h"

#include <QAbstractButton>

class CCheckBox : public QAbstractButton
{
    Q_OBJECT

public:
    explicit CCheckBox(QWidget* parent = nullptr);

    virtual COLORREF GetBackgroundColor() const { return m_BackgroundColor; }
    virtual void SetBackgroundColor(COLORREF color);
    virtual void EmitChangeSignal() { m_ChangeSignal.Emit(nullptr); }

    CSignal* GetChangeSignal() { return &m_ChangeSignal; }
    // The change signal, as for a change the user makes.
    void NotifyChange();

    // As a standard check box: 1 checked, 0 unchecked.
    int GetCheck() const { return isChecked() ? 1 : 0; }
    void SetCheck(int check) { setChecked(check & 1); }

    // The box for the client height: 18 from a height of 20, else the height minus 2, at least 14.
    static int BoxSizeForHeight(int height);
    // The caption's place as last painted.
    QRect GetTextRect() const { return m_TextRect; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    void DrawFocusRect(QPainter& painter);

    COLORREF m_BackgroundColor = 0xF0F0F0;
    QSize m_TextSize;
    QRect m_TextRect;
    CSignal m_ChangeSignal;
};
