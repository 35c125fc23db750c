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
    auto* self = const_cast<PaneContent*>(this);
    return QSize(m_Layout->GetMinWidth(self), m_Layout->GetMinHeight(self));
}

void PaneContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    RECT rect{0, 0, width(), height()};
    m_Layout->SetRect(this, &rect);
    InvalidateWindowAndChildren(this);
}
