/*
 * Makes a nested layout look like a single item to the layout around it. Questions about bounds,
 * margins and visibility go to the inner layout, and SetRect hands it the narrowed rectangle to
 * arrange its own items in. Without an inner layout the item is invisible and has zero bounds.
 */
#include "ui/CLayoutLayout.h"

#include "ui/CAbstractLayout.h"

IMPLEMENT_DYNAMIC(CLayoutLayout, CLayoutItem)

CLayoutLayout::~CLayoutLayout()
{
    delete m_Layout;
}

bool CLayoutLayout::IsVisible(QWidget* parent) const
{
    return m_Layout && m_Layout->HasVisibleItem(parent);
}

CDistanceDefinition* CLayoutLayout::GetDistanceDefinition()
{
    // These are the inner layout's own margins, or null without one.
    return m_Layout ? m_Layout->GetMargins() : nullptr;
}

int CLayoutLayout::GetMaxHeight(QWidget* parent) const
{
    return m_Layout ? m_Layout->GetMaxHeight(parent) : 0;
}

int CLayoutLayout::GetMaxWidth(QWidget* parent) const
{
    return m_Layout ? m_Layout->GetMaxWidth(parent) : 0;
}

int CLayoutLayout::GetMinHeight(QWidget* parent) const
{
    return m_Layout ? m_Layout->GetMinHeight(parent) : 0;
}

int CLayoutLayout::GetMinWidth(QWidget* parent) const
{
    return m_Layout ? m_Layout->GetMinWidth(parent) : 0;
}

void CLayoutLayout::SetRect(QWidget* parent, RECT* rect)
{
    if (!parent || !rect || !m_Layout)
        return;
    // The copy keeps the narrowing from reaching the caller's rectangle.
    RECT offered = *rect;
    NarrowRectToMaximum(offered, m_Layout->GetMaxWidth(parent), m_Layout->GetMaxHeight(parent));
    m_Layout->SetRect(parent, &offered);
}

void CLayoutLayout::DrawFrame(QPainter* painter, int dx, int dy)
{
    if (m_Layout)
        m_Layout->DrawFrame(painter, dx, dy);
}
