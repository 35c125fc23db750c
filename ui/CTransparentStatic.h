#pragma once
// The label of dialogs and form views: its text on its background colour, left- or right-aligned and
// centred vertically; a new text repaints it at once.

#include "platform/CString.h"
#include "platform/WinTypes.h"

#include <QLabel>

class CTransparentStatic : public QLabel
{
public:
    explicit CTransparentStatic(QWidget* parent = nullptr);

    // Makes a visible label with the id and text, the message font, and with the right-align flag
    // right-aligned text; the sunken flag gives it a sunken frame.
    static CTransparentStatic* CreateText(QWidget* parent, int controlId, const CString& text,
                                          bool sunken = false, bool rightAlign = false);

    COLORREF GetBackgroundColor() const { return m_BackgroundColor; }
    void SetBackgroundColor(COLORREF color) { m_BackgroundColor = color; }
    int GetRightAlign() const { return m_RightAlign; }
    void SetRightAlign(int rightAlign) { m_RightAlign = rightAlign; }
    // WM_SETTEXT: the new text, painted at once over the whole control.
    void SetWindowText(const CString& text);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    COLORREF m_BackgroundColor = 0xF0F0F0;
    int m_RightAlign = 0;
};
