/*
 * LayOut settles the size of the form, places the layout at the origin and derives the bars'
 * ranges from the rectangle the layout then reports. PlaceAt serves both that first placing and
 * the callback handed to the bars.
 */
#include "ui/LayoutFormScrolling.h"

#include "platform/CString.h"
#include "ui/CAbstractLinearLayout.h"
#include "ui/FormTitle.h"

#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

int ScrollMaximum(int extent)
{
    return extent < 0 ? 32 : extent + 32;
}

} // namespace

LayoutFormScrolling::LayoutFormScrolling(QWidget* form, CAbstractLinearLayout& layout)
    : m_Form(form), m_Layout(layout), m_Bars(form, [this](const QPoint& position) { PlaceAt(position); })
{
}

void LayoutFormScrolling::LayOut(int cx, int cy)
{
    m_Bars.SetPosition(QPoint());
    const int minWidth = m_Layout.GetMinWidth(m_Form);
    const int minHeight = m_Layout.GetMinHeight(m_Form);
    // std::clamp needs an upper bound not below the lower one, so the minimum wins over a smaller
    // maximum: minimum 200, maximum 150 and cx 100 give 200.
    m_Size = QSize(std::clamp(cx, minWidth, std::max(minWidth, m_Layout.GetMaxWidth(m_Form))),
                   std::clamp(cy, minHeight, std::max(minHeight, m_Layout.GetMaxHeight(m_Form))));
    m_LaidOut = true;
    PlaceAt(QPoint());
    const RECT occupied = m_Layout.GetLayoutRect();
    const QSize extent(occupied.right - occupied.left, occupied.bottom - occupied.top);
    m_Bars.SetRanges(extent, QSize(ScrollMaximum(extent.width()), ScrollMaximum(extent.height())));
}

void LayoutFormScrolling::PlaceAt(const QPoint& position)
{
    // Until LayOut has run, m_Size holds no usable size, so a scroll callback does nothing.
    if (!m_LaidOut)
        return;
    // Scrolling moves the rectangle and keeps its size: 300 x 200 at position (0, 40) becomes (0,
    // -40, 300, 160).
    RECT rect{-position.x(), -position.y(), m_Size.width() - position.x(), m_Size.height() - position.y()};
    m_Layout.SetRect(m_Form, &rect);
    m_Form->update();
}

void LayoutFormScrolling::Paint(QPainter* painter, const CString& title)
{
    const QPoint position = m_Bars.Position();
    painter->save();
    painter->translate(-position);
    DrawFormTitle(m_Form, painter, title);
    painter->restore();
    // The layout lies at the scroll position already.
    m_Layout.DrawFrame(painter, 0, 0);
}
