#include "panes/PaneContent.h"

#include "ui/CAbstractLayout.h"
#include "ui/WindowFunctions.h"

#include <QPalette>
#include <QResizeEvent>

PaneContent::PaneContent(CAbstractLayout* layout, QWidget* parent) : QWidget(parent), m_Layout(layout)
{
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    setPalette(colours);
}

QSize PaneContent::minimumSizeHint() const
{
    // The margins beyond the last row and column are left out: the controls are whole without them,
    // and a frame at its least size keeps room for its other panes.
    auto* self = const_cast<PaneContent*>(this);
    const CDistanceDefinition* margins = m_Layout->GetMargins();
    return QSize(m_Layout->GetMinWidth(self) - margins->GetRight(),
                 m_Layout->GetMinHeight(self) - margins->GetBottom());
}

void PaneContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RECT rect{0, 0, width(), height()};
    m_Layout->SetRect(this, &rect);
    InvalidateWindowAndChildren(this);
}
