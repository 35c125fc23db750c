#pragma once
// The scrolling of a form whose controls one linear layout places. Each size message puts both scroll
// positions to 0, lays the layout out from (0, 0) in the window's size held between the layout's
// minimum and maximum, and gives each bar the range from 0 to the occupied extent plus 32 (32 when the
// extent is negative); a bar shows only while that extent is larger than the window. Moving a bar
// lays the layout out again at the new position.

#include "ui/FormScrollBars.h"

#include <QSize>

class CAbstractLinearLayout;
class CString;
class QPainter;
class QWidget;

class LayoutFormScrolling
{
public:
    LayoutFormScrolling(QWidget* form, CAbstractLinearLayout& layout);

    // The size message of the form (cx, cy: the client size).
    void LayOut(int cx, int cy);
    // Both positions to 0 without laying the layout out (a size message before the form is set up).
    void ResetPosition() { m_Bars.SetPosition(QPoint()); }
    // The form's title shifted by the scroll positions, then the layout's frame.
    void Paint(QPainter* painter, const CString& title);

    QPoint Position() const { return m_Bars.Position(); }
    QScrollBar* Horizontal() const { return m_Bars.Horizontal(); }
    QScrollBar* Vertical() const { return m_Bars.Vertical(); }

private:
    void PlaceAt(const QPoint& position);

    QWidget* m_Form;
    CAbstractLinearLayout& m_Layout;
    FormScrollBars m_Bars;
    // The size of the last pass.
    QSize m_Size;
    bool m_LaidOut = false;
};
