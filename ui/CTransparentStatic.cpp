/*
 * Replaces the label's own painting with a background fill, one line of text and, if a frame style
 * is set, the frame on top. Text, font and frame style stay in the base class, and paintEvent
 * reads them from there.
 */
#include "ui/CTransparentStatic.h"

#include "ui/DialogFont.h"
#include "ui/WindowFunctions.h"

#include <QPainter>

CTransparentStatic::CTransparentStatic(QWidget* parent) : QLabel(parent) {}

CTransparentStatic* CTransparentStatic::CreateText(QWidget* parent, int controlId, const CString& text,
                                                   bool sunken, bool rightAlign)
{
    auto* label = new CTransparentStatic(parent);
    SetDlgCtrlID(label, controlId);
    label->setText(text);
    label->SetRightAlign(rightAlign ? 1 : 0);
    if (sunken)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    SetMessageFont(label);
    label->show();
    return label;
}

void CTransparentStatic::SetWindowText(const CString& text)
{
    setText(text);
    // Paints before returning, so the text appears even if the caller then keeps the thread busy.
    repaint();
}

void CTransparentStatic::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    painter.setFont(font());
    const QRect client = rect();
    painter.fillRect(client, QColor(GetRValue(m_BackgroundColor), GetGValue(m_BackgroundColor),
                                    GetBValue(m_BackgroundColor)));
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int textHeight = metrics.height();
    // Right-aligned text wider than the control starts at a negative x: its end stays visible and
    // its beginning is cut.
    const int x = m_RightAlign ? client.width() - textWidth : 0;
    // For a control 20 high and text 16 high this gives 10 - 8 - 1 = 1; drawText wants the
    // baseline, hence the ascent added below.
    const int y = client.height() / 2 - textHeight / 2 - 1;
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(x, y + metrics.ascent(), text());
    if (frameStyle() != QFrame::NoFrame)
        drawFrame(&painter);
}
