#pragma once
// The small tip window beside an edit that tells what is wrong with its text (or, for dates, which
// day it names). The object lives as long as its edit; its window exists only while a text shows.

#include "platform/CString.h"

#include <QPointer>
#include <QRect>

class QWidget;

class CInfoTip
{
public:
    CInfoTip() = default;
    CInfoTip(const CInfoTip&) = delete;
    CInfoTip& operator=(const CInfoTip&) = delete;
    virtual ~CInfoTip();

    virtual CString GetText() const { return m_Text; }
    virtual void SetText(const CString& text) { m_Text = text; }

    // Shows the tip at the rectangle (screen co-ordinates) with the owner's font, without activating it.
    void ShowAt(const QRect& screenRect, QWidget* owner);
    // Destroys the window.
    void Hide();
    // The tip window while it exists, else null.
    QWidget* Window() const { return m_Window; }

private:
    CString m_Text;
    QPointer<QWidget> m_Window;
};
