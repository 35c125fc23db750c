/*
 * Places items in a row or a column, measures how small or large the group may be, and draws a
 * frame behind the items. SetRect drives the work: it clears the fixed flags, lets
 * DistributeLength settle the sizes along the direction, limits the sizes across it, then walks
 * the items in order and hands each its rectangle. The area taken ends up in m_LayoutRect, which
 * DrawFrame reads, so SetRect has to run before drawing.
 */
#include "ui/CAbstractLinearLayout.h"

#include "ui/CLayoutItem.h"
#include "ui/CLayoutSpace.h"
#include "ui/LayoutColors.h"
#include "ui/WindowFunctions.h"

#include <QFont>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

int SizeOf(const CLayoutItem* item, bool horizontal)
{
    return horizontal ? item->GetWidth() : item->GetHeight();
}

void SetSizeOf(CLayoutItem* item, bool horizontal, int size)
{
    if (horizontal)
        item->SetWidth(size);
    else
        item->SetHeight(size);
}

int MaxOf(const CLayoutItem* item, QWidget* parent, bool horizontal)
{
    return horizontal ? item->GetMaxWidth(parent) : item->GetMaxHeight(parent);
}

int MinOf(const CLayoutItem* item, QWidget* parent, bool horizontal)
{
    return horizontal ? item->GetMinWidth(parent) : item->GetMinHeight(parent);
}

// The size across the layout's direction: the available size limited to the item's bounds.
int Limited(int available, int minimum, int maximum)
{
    // The minimum is tested first, so it wins when space is short: bounds 20 to 30 give 20 for 10
    // available and 30 for 50.
    if (available < minimum)
        return minimum;
    return std::min(available, maximum);
}

// A COLORREF keeps red in its lowest byte, so the channels are taken out one by one; 0xFF0000
// becomes pure blue.
QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

} // namespace

CAbstractLinearLayout::CAbstractLinearLayout() : m_FrameColor(LayoutColors().lightGrey) {}

CAbstractLinearLayout::~CAbstractLinearLayout()
{
    // The list owns the gap items made by AddItem as well as the items handed in, so pointers from
    // GetItems end with the layout.
    qDeleteAll(m_Items);
}

void CAbstractLinearLayout::AddItem(CLayoutItem* item)
{
    // The gap is an item of its own with the spacing valid now: a later SetSpacing leaves earlier
    // gaps alone. Three items added with spacing 5 make five entries.
    if (!m_Items.isEmpty() && m_Spacing > 0)
        m_Items.append(new CLayoutSpace(m_Spacing));
    m_Items.append(item);
}

bool CAbstractLinearLayout::HasVisibleItem(QWidget* parent) const
{
    // Asks IsVisibleControl, not the IsVisible used for sizing; an empty layout answers false.
    return std::any_of(m_Items.cbegin(), m_Items.cend(),
                       [parent](const CLayoutItem* item) { return item->IsVisibleControl(parent); });
}

// The flags outlive a layout pass. Without this reset DistributeLength would skip the items
// settled last time and leave them at their old size.
void CAbstractLinearLayout::ClearFixedFlags()
{
    for (CLayoutItem* item : m_Items)
        item->SetFixed(0);
}

// Works in rounds: share the length equally, settle one item whose bound the share breaks, take
// its size off the length and start again with the rest. With 300 for three items, one limited to
// 40, the first share is 100; that item gets 40 and the others 130 each. Each further round needs
// a newly fixed item, so the loop ends.
void CAbstractLinearLayout::DistributeLength(QWidget* parent, int length, bool horizontal)
{
    for (;;) {
        int free = 0;
        for (CLayoutItem* item : m_Items) {
            if (!item->IsVisible(parent)) {
                SetSizeOf(item, horizontal, 0);
                continue;
            }
            if (!item->IsFixed())
                ++free;
        }
        // Also keeps the division below from dividing by zero when the list is empty or every item
        // is hidden or settled.
        if (free == 0)
            return;
        // Integer division: the remainder is not handed out, so 100 over three items gives 33 each
        // and leaves 1.
        const int share = length / free;
        CLayoutItem* settled = nullptr;
        for (CLayoutItem* item : m_Items) {
            if (!item->IsVisible(parent) || item->IsFixed())
                continue;
            SetSizeOf(item, horizontal, share);
            if (MaxOf(item, parent, horizontal) < share) {
                SetSizeOf(item, horizontal, MaxOf(item, parent, horizontal));
                item->SetFixed(1);
                settled = item;
                // One item per round, because the space it gives back changes the share of the
                // others.
                break;
            }
        }
        // Minimums are looked at once no maximum is below the share. With 100 for two items, one
        // needing at least 80, the share of 50 is raised to 80 and the other item is left with 20.
        if (!settled) {
            for (CLayoutItem* item : m_Items) {
                if (!item->IsVisible(parent) || item->IsFixed())
                    continue;
                SetSizeOf(item, horizontal, share);
                if (share < MinOf(item, parent, horizontal)) {
                    SetSizeOf(item, horizontal, MinOf(item, parent, horizontal));
                    item->SetFixed(1);
                    settled = item;
                    break;
                }
            }
        }
        // No bound was broken, so the sizes just set are final.
        if (!settled)
            return;
        length -= SizeOf(settled, horizontal);
    }
}

void CAbstractLinearLayout::DrawFrame(QPainter* painter, int dx, int dy)
{
    if (!painter)
        return;
    const RECT& r = m_LayoutRect;
    // dx and dy are subtracted, which moves the drawing from layout coordinates to those of the
    // painter.
    const QRect frame(r.left - dx, r.top - dy, RectWidth(r), RectHeight(r));
    const QColor color = ToQColor(m_FrameColor);
    painter->save();
    auto drawCaption = [&]() {
        QFont font(QStringList{"Verdana"});
        font.setWeight(QFont::Normal);
        QPaintDevice* device = painter->device();
        // Eight points converted to pixels: at 96 dpi this gives 11. A printer gets a fixed 10
        // pixels instead, and 96 dpi stands in when there is no device.
        const int dpi = device ? device->logicalDpiY() : 96;
        if (device && device->devType() == QInternal::Printer)
            font.setPixelSize(10);
        else
            font.setPixelSize(std::max(1, MulDiv(8, dpi, 72)));
        painter->setFont(font);
        painter->setPen(color);
        const QFontMetrics metrics(font);
        // drawText takes the baseline, so the ascent is added to keep the top of the text 2 pixels
        // inside the frame.
        painter->drawText(frame.left() + 2, frame.top() + 2 + metrics.ascent(), m_Caption.q());
    };
    switch (m_FrameStyle) {
    case 1:
    case 2:
        painter->setPen(QPen(color, 1));
        painter->setBrush(ToQColor(LightenColor(m_FrameColor, 93)));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height; the
        // reduction keeps it inside the frame.
        painter->drawRect(frame.adjusted(0, 0, -1, -1));
        if (m_FrameStyle == 2)
            drawCaption();
        break;
    case 3:
        drawCaption();
        break;
    case 4:
        painter->fillRect(frame, color);
        break;
    default:
        break;
    }
    // Restored before the items draw, so that they do not inherit the frame's pen, brush or font.
    // They come last to lie on top of the fill.
    painter->restore();
    for (CLayoutItem* item : m_Items)
        item->DrawFrame(painter, dx, dy);
}

int CHorizontalLayout::GetMaxHeight(QWidget* parent) const
{
    int largest = 0;
    for (const CLayoutItem* item : m_Items) {
        // Across the row a stretch does not raise the maximum, though it does count in the minimum
        // height.
        if (!item->IsStretch())
            largest = std::max(largest, item->GetMaxHeight(parent));
    }
    return largest + GetMargins()->GetVertical();
}

int CHorizontalLayout::GetMaxWidth(QWidget* parent) const
{
    int sum = 0;
    for (const CLayoutItem* item : m_Items)
        sum += item->GetMaxWidth(parent);
    return sum + GetMargins()->GetHorizontal();
}

int CHorizontalLayout::GetMinHeight(QWidget* parent) const
{
    int largest = 0;
    for (const CLayoutItem* item : m_Items)
        largest = std::max(largest, item->GetMinHeight(parent));
    return largest + GetMargins()->GetVertical();
}

int CHorizontalLayout::GetMinWidth(QWidget* parent) const
{
    int sum = 0;
    for (const CLayoutItem* item : m_Items) {
        // A stretch may shrink to nothing along the row, so it adds nothing to the minimum width.
        if (!item->IsStretch())
            sum += item->GetMinWidth(parent);
    }
    return sum + GetMargins()->GetHorizontal();
}

void CHorizontalLayout::SetRect(QWidget* parent, RECT* rect)
{
    if (!rect)
        return;
    const CDistanceDefinition& margins = *GetMargins();
    ClearFixedFlags();
    // The caller's rectangle itself is narrowed by the vertical margins and stays so after the
    // return.
    rect->top += margins.GetTop();
    rect->bottom -= margins.GetBottom();
    DistributeLength(parent, RectWidth(*rect), true);

    int fixedSum = 0;
    int stretches = 0;
    const int available = RectHeight(*rect);
    for (CLayoutItem* item : m_Items) {
        if (item->IsStretch())
            ++stretches;
        else
            fixedSum += item->GetWidth();
        item->SetHeight(Limited(available, item->GetMinHeight(parent), item->GetMaxHeight(parent)));
    }
    const int width = RectWidth(*rect);
    // Stretches divide what the other items and the margins leave: width 300, items 200, margins
    // 10 and 10 and two stretches give 40 each.
    const int stretchShare =
        (width > fixedSum && stretches > 0) ? (width - fixedSum - margins.GetHorizontal()) / stretches : 0;

    RECT layoutRect{rect->left, rect->top, rect->left, rect->top};
    int x = rect->left + margins.GetLeft();
    for (CLayoutItem* item : m_Items) {
        const RECT offered{x, rect->top, x + item->GetWidth(), rect->top + item->GetHeight()};
        // The item gets a copy, since a nested layout changes the rectangle it is given; the union
        // below needs the offered one.
        RECT placed = offered;
        item->SetRect(parent, &placed);
        layoutRect = UnionRect(layoutRect, offered);
        x += item->IsStretch() ? stretchShare : item->GetWidth();
    }
    layoutRect.left -= margins.GetLeft();
    // The right edge comes from the running position, because a stretch advances by its share and
    // not by its own width.
    layoutRect.right = x + margins.GetRight();
    layoutRect.top -= margins.GetTop();
    layoutRect.bottom += margins.GetBottom();
    m_LayoutRect = layoutRect;
}

int CVerticalLayout::GetMaxHeight(QWidget* parent) const
{
    int sum = 0;
    for (const CLayoutItem* item : m_Items)
        sum += item->GetMaxHeight(parent);
    return sum + GetMargins()->GetVertical();
}

int CVerticalLayout::GetMaxWidth(QWidget* parent) const
{
    int largest = 0;
    for (const CLayoutItem* item : m_Items) {
        if (!item->IsStretch())
            largest = std::max(largest, item->GetMaxWidth(parent));
    }
    return largest + GetMargins()->GetHorizontal();
}

int CVerticalLayout::GetMinHeight(QWidget* parent) const
{
    int sum = 0;
    for (const CLayoutItem* item : m_Items) {
        // As in the row, stretches are left out of the minimum along the direction.
        if (!item->IsStretch())
            sum += item->GetMinHeight(parent);
    }
    return sum + GetMargins()->GetVertical();
}

int CVerticalLayout::GetMinWidth(QWidget* parent) const
{
    int largest = 0;
    for (const CLayoutItem* item : m_Items)
        largest = std::max(largest, item->GetMinWidth(parent));
    return largest + GetMargins()->GetHorizontal();
}

void CVerticalLayout::SetRect(QWidget* parent, RECT* rect)
{
    if (!rect)
        return;
    const CDistanceDefinition& margins = *GetMargins();
    ClearFixedFlags();
    // Here the side margins are taken off the caller's rectangle, while the top and bottom margins
    // are handled in the lengths below.
    rect->left += margins.GetLeft();
    rect->right -= margins.GetRight();
    DistributeLength(parent, RectHeight(*rect) - margins.GetVertical(), false);

    int fixedSum = margins.GetVertical();
    int stretches = 0;
    const int available = RectWidth(*rect);
    for (CLayoutItem* item : m_Items) {
        if (item->IsStretch())
            ++stretches;
        else
            fixedSum += item->GetHeight();
        item->SetWidth(Limited(available, item->GetMinWidth(parent), item->GetMaxWidth(parent)));
    }
    const int height = RectHeight(*rect);
    // The vertical margins count twice here, as they always have: once in the fixed sum, once more.
    const int stretchShare =
        (height > fixedSum && stretches > 0) ? (height - fixedSum - margins.GetVertical()) / stretches : 0;

    int y = rect->top + margins.GetTop();
    for (CLayoutItem* item : m_Items) {
        RECT placed{rect->left, y, rect->left + item->GetWidth(), y + item->GetHeight()};
        item->SetRect(parent, &placed);
        y += item->IsStretch() ? stretchShare : item->GetHeight();
        // Adding the side margins back gives the original left and right edges; the top was never
        // moved. The value after the last item stands, and an empty column leaves m_LayoutRect
        // unchanged.
        m_LayoutRect = RECT{rect->left - margins.GetLeft(), rect->top, rect->right + margins.GetRight(),
                            y + margins.GetBottom()};
    }
}
