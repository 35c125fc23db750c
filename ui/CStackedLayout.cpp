/*
 * Offers one rectangle to all pages and asks for as much room as the most demanding page needs.
 * The size queries go through Largest and add the insets. SetRect takes the margins off, gives the
 * result to the frame item, then takes the insets off and offers the rest to the pages. The layout
 * owns its pages and the frame item and deletes them with itself.
 */
#include "ui/CStackedLayout.h"

#include "ui/CLayoutLayout.h"

#include <algorithm>

CStackedLayout::~CStackedLayout()
{
    qDeleteAll(m_Pages);
    delete m_FrameItem;
}

bool CStackedLayout::RemoveAt(int index, int deleteIt)
{
    if (index < 0 || index >= m_Pages.size())
        return false;
    // The page leaves the list before it may be deleted; without deleteIt the caller becomes its
    // owner.
    CLayoutLayout* page = m_Pages.takeAt(index);
    if (deleteIt)
        delete page;
    return true;
}

bool CStackedLayout::RemoveItem(CLayoutLayout* page, int deleteIt)
{
    const int index = static_cast<int>(m_Pages.indexOf(page));
    if (index < 0)
        return false;
    return RemoveAt(index, deleteIt);
}

void CStackedLayout::ForEachItem(std::function<void(CLayoutLayout*)> function)
{
    if (!function)
        return;
    // Walks a copy, so the function may add or remove pages; it must not delete one whose turn is
    // still to come.
    const QList<CLayoutLayout*> pages = m_Pages;
    for (CLayoutLayout* page : pages)
        function(page);
}

void CStackedLayout::SetFrameItem(CLayoutItem* item)
{
    // Setting the current item again must not delete it.
    if (item == m_FrameItem)
        return;
    delete m_FrameItem;
    m_FrameItem = item;
}

void CStackedLayout::AddItem(CLayoutLayout* page)
{
    m_Pages.append(page);
}

bool CStackedLayout::HasVisibleItem(QWidget* parent) const
{
    return std::any_of(m_Pages.cbegin(), m_Pages.cend(),
                       [parent](const CLayoutLayout* page) { return page->IsVisible(parent); });
}

int CStackedLayout::Largest(const std::function<int(const CLayoutLayout*)>& bound) const
{
    // Starting at 0 lets a layout without pages ask for its insets only; pages wanting 60, 90 and
    // 40 give 90.
    int largest = 0;
    for (const CLayoutLayout* page : m_Pages)
        largest = std::max(largest, bound(page));
    return largest;
}

int CStackedLayout::GetMaxHeight(QWidget* parent) const
{
    return Largest([parent](const CLayoutLayout* page) { return page->GetMaxHeight(parent); }) +
           m_TopLeftInset.cy + m_BottomRightInset.cy;
}

int CStackedLayout::GetMaxWidth(QWidget* parent) const
{
    return Largest([parent](const CLayoutLayout* page) { return page->GetMaxWidth(parent); }) +
           m_TopLeftInset.cx + m_BottomRightInset.cx;
}

int CStackedLayout::GetMinHeight(QWidget* parent) const
{
    return Largest([parent](const CLayoutLayout* page) { return page->GetMinHeight(parent); }) +
           m_TopLeftInset.cy + m_BottomRightInset.cy;
}

int CStackedLayout::GetMinWidth(QWidget* parent) const
{
    return Largest([parent](const CLayoutLayout* page) { return page->GetMinWidth(parent); }) +
           m_TopLeftInset.cx + m_BottomRightInset.cx;
}

void CStackedLayout::SetRect(QWidget* parent, RECT* rect)
{
    if (!rect)
        return;
    const CDistanceDefinition& margins = *GetMargins();
    // Shrinks the caller's rectangle itself, which comes back as the page area: left 0 with a
    // margin of 7 and an inset of 4 ends at 11.
    rect->left += margins.GetLeft();
    rect->top += margins.GetTop();
    rect->right -= margins.GetRight();
    rect->bottom -= margins.GetBottom();
    if (m_FrameItem) {
        RECT frame = *rect;
        m_FrameItem->SetRect(parent, &frame);
    }
    rect->left += m_TopLeftInset.cx;
    rect->top += m_TopLeftInset.cy;
    rect->right -= m_BottomRightInset.cx;
    rect->bottom -= m_BottomRightInset.cy;
    for (CLayoutLayout* page : m_Pages) {
        // A fresh copy for each page, so that no page can alter what the next one is offered.
        RECT offered = *rect;
        page->SetRect(parent, &offered);
    }
}
