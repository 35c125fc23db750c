/*
 * Places single controls inside a layout. The stored bounds are scaled to pixels for each query,
 * and SetRect of a window or control id item goes through PlaceWindow, which narrows the offered
 * rectangle, applies the ratio and moves the control. The combo box item has its own path, because
 * its height comes from the box and not from the row. Visibility of the three kinds is decided by
 * IsControlShown.
 */
#include "ui/CLayoutControl.h"

#include "ui/LayoutScale.h"
#include "ui/WindowFunctions.h"

#include <QComboBox>
#include <QWidget>

#include <algorithm>

IMPLEMENT_DYNAMIC(CLayoutControl, CLayoutItem)
IMPLEMENT_DYNAMIC(CLayoutWnd, CLayoutControl)
IMPLEMENT_DYNAMIC(CLayoutComboBoxWnd, CLayoutControl)
IMPLEMENT_DYNAMIC(CLayoutDialogId, CLayoutControl)

namespace {

int Scaled(int units, QWidget* parent)
{
    // The cast cuts the fraction off: 25 units at a factor of 1.5 give 37 pixels.
    return static_cast<int>(units * GetLayoutScaleFactor(parent));
}

void MoveWindow(QWidget* window, const RECT& rect)
{
    // A rectangle narrower than nothing becomes an empty one, so the control never gets a negative
    // size.
    window->setGeometry(rect.left, rect.top, std::max(0, RectWidth(rect)), std::max(0, RectHeight(rect)));
}

} // namespace

bool IsControlShown(const QWidget* control, const QWidget* parent)
{
    if (!control)
        return false;
    // isVisibleTo only gives an answer about an ancestor; for other pairs, and without a parent,
    // the control's own hidden flag decides.
    if (parent && parent != control && parent->isAncestorOf(control))
        return control->isVisibleTo(parent);
    return !control->isHidden();
}

CLayoutControl::CLayoutControl(int minWidth, int maxWidth, int minHeight, int maxHeight, int ratioMode,
                               double widthFactor, double heightFactor)
    : m_RatioMode(ratioMode), m_HeightFactor(heightFactor), m_WidthFactor(widthFactor),
      m_MaxHeight(maxHeight), m_MaxWidth(maxWidth), m_MinHeight(minHeight), m_MinWidth(minWidth)
{
    // The driven side gets a margin of 8 here only; a later SetRatioMode leaves the margins as
    // they are.
    if (ratioMode == 1)
        m_Margins.SetBottom(8);
    else if (ratioMode == 2)
        m_Margins.SetLeft(8);
}

int CLayoutControl::GetMaxHeight(QWidget* parent) const
{
    return Scaled(m_MaxHeight, parent);
}

int CLayoutControl::GetMaxWidth(QWidget* parent) const
{
    return Scaled(m_MaxWidth, parent);
}

int CLayoutControl::GetMinHeight(QWidget* parent) const
{
    return Scaled(m_MinHeight, parent);
}

int CLayoutControl::GetMinWidth(QWidget* parent) const
{
    return Scaled(m_MinWidth, parent);
}

void CLayoutControl::ApplyRatio(RECT& rect)
{
    const int width = RectWidth(rect);
    const int height = RectHeight(rect);
    if (m_RatioMode == 1) {
        // With a width of 200, a width factor of 4 and a height factor of 3, the height becomes
        // 200 * 3 / 4 = 150. A zero divisor would have no result, so it gives a square instead.
        rect.bottom = m_WidthFactor != 0.0
                          ? static_cast<int>(rect.top + width * m_HeightFactor / m_WidthFactor)
                          : rect.top + width;
        // The assigned height counts the margins too, while the rectangle holds the control alone.
        SetHeight(m_Margins.GetBottom() + m_Margins.GetTop() + RectHeight(rect));
        return;
    }
    if (m_RatioMode == 2) {
        // The same with the sides exchanged: a height of 150 with these factors gives a width of
        // 200.
        rect.right = m_HeightFactor != 0.0
                         ? static_cast<int>(rect.left + height * m_WidthFactor / m_HeightFactor)
                         : rect.left + height;
        SetWidth(m_Margins.GetLeft() + m_Margins.GetRight() + RectWidth(rect));
    }
}

void CLayoutControl::PlaceWindow(QWidget* parent, QWidget* window, RECT* rect)
{
    // Works on a copy, so the caller's rectangle keeps the offered size.
    RECT placed = *rect;
    NarrowRectToMaximum(placed, GetMaxWidth(parent), GetMaxHeight(parent));
    // The ratio must follow the narrowing, since it starts from the length that the driving side
    // really gets.
    ApplyRatio(placed);
    if (window)
        MoveWindow(window, placed);
}

CLayoutWnd::CLayoutWnd(QWidget* window, int minWidth, int maxWidth, int minHeight, int maxHeight,
                       int ratioMode, double widthFactor, double heightFactor)
    : CLayoutControl(minWidth, maxWidth, minHeight, maxHeight, ratioMode, widthFactor, heightFactor),
      m_Window(window)
{
}

bool CLayoutWnd::IsVisible(QWidget* parent) const
{
    return IsControlShown(m_Window, parent);
}

void CLayoutWnd::SetRect(QWidget* parent, RECT* rect)
{
    if (!parent || !rect)
        return;
    PlaceWindow(parent, m_Window, rect);
}

CLayoutComboBoxWnd::CLayoutComboBoxWnd(QComboBox* comboBox, int minWidth, int maxWidth, int minHeight,
                                       int maxHeight)
    : CLayoutControl(minWidth, maxWidth, minHeight, maxHeight, 0, 1.0, 1.0), m_ComboBox(comboBox)
{
}

bool CLayoutComboBoxWnd::IsVisible(QWidget* parent) const
{
    return IsControlShown(m_ComboBox, parent);
}

void CLayoutComboBoxWnd::SetRect(QWidget* parent, RECT* rect)
{
    if (!rect || !m_ComboBox)
        return;
    RECT placed = *rect;
    if (RectWidth(placed) > GetMaxWidth(parent))
        placed.right = placed.left + GetMaxWidth(parent);
    // The closed box keeps its own height whatever the row offers; the list that drops down from it
    // sizes itself, so the box is never stretched over the controls below it.
    placed.bottom = placed.top + m_ComboBox->sizeHint().height();
    MoveWindow(m_ComboBox, placed);
}

CLayoutDialogId::CLayoutDialogId(int controlId, int minWidth, int maxWidth, int minHeight, int maxHeight,
                                 int ratioMode, double widthFactor, double heightFactor)
    : CLayoutControl(minWidth, maxWidth, minHeight, maxHeight, ratioMode, widthFactor, heightFactor),
      m_ControlId(controlId)
{
}

bool CLayoutDialogId::IsVisible(QWidget* parent) const
{
    if (!parent)
        return false;
    // The id is looked up on each call, so no pointer to the control is kept; an id without a
    // control counts as not shown.
    return IsControlShown(GetDlgItem(parent, m_ControlId), parent);
}

void CLayoutDialogId::SetRect(QWidget* parent, RECT* rect)
{
    if (!parent || !rect)
        return;
    QWidget* control = GetDlgItem(parent, m_ControlId);
    if (!control)
        return;
    PlaceWindow(parent, control, rect);
}
