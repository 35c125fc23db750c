/*
 * Turns a tab bar into a column of rows and paints background, panel and rows itself. Each tab
 * keeps its image index as tab data, and paintEvent looks that index up in m_IconBitmaps, so icons
 * and tabs can be set in either order. The row size reaches the bar through the size hints, and
 * paintEvent reads the resulting places back with tabRect.
 */
#include "ui/CVerticalIconTabCtrl.h"

#include "ui/ResourcePictures.h"

#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor backgroundColour(243, 243, 243);
const QColor panelFillColour(255, 255, 255);
const QColor panelFrameColour(224, 224, 224);
const QColor selectedFillColour(230, 238, 248);
const QColor selectedFrameColour(210, 225, 242);
const QColor accentColour(0, 103, 192);
const QColor selectedCaptionColour(0, 62, 117);
const QColor captionColour(27, 27, 27);

// A rounded rectangle as the window system draws one: from (left, top) up to but not including
// (right, bottom), its corners cut by an ellipse of that size, filled and framed with a 1-pixel pen.
void DrawRoundRect(QPainter& painter, int left, int top, int right, int bottom, int ellipse,
                   const QColor& fill, const QColor& frame)
{
    painter.setPen(QPen(frame, 1));
    painter.setBrush(fill);
    // The pen reaches one pixel past the rectangle's size, so one is taken off: left 4 and right
    // 198 give a width of 193 and paint columns 4 to 197. Qt wants radii, hence half the ellipse.
    painter.drawRoundedRect(QRect(left, top, right - left - 1, bottom - top - 1), ellipse / 2.0,
                            ellipse / 2.0);
}

} // namespace

CVerticalIconTabCtrl::CVerticalIconTabCtrl(QWidget* parent) : QTabBar(parent)
{
    setShape(QTabBar::RoundedWest);
    setExpanding(false);
    setUsesScrollButtons(false);
    setDrawBase(false);
    setElideMode(Qt::ElideRight);
    // Every pixel is painted by paintEvent; nothing is erased before.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAutoFillBackground(false);
}

CVerticalIconTabCtrl::~CVerticalIconTabCtrl()
{
    m_IconBitmaps.clear();
}

void CVerticalIconTabCtrl::SetItemSize(int width, int height)
{
    m_RowSize = QSize(height, width);
    updateGeometry();
    // The tab bar lays its tabs out anew when a tab's size hint may have changed.
    setIconSize(iconSize());
    update();
}

int CVerticalIconTabCtrl::InsertItem(int index, const CString& text, int image)
{
    // An index out of range appends the tab, so the image is attached to the index that insertTab
    // reports.
    const int inserted = insertTab(index, text.q());
    setTabData(inserted, image);
    return inserted;
}

int CVerticalIconTabCtrl::GetItemImage(int index) const
{
    // A tab added without InsertItem has no data and counts as having no icon.
    const QVariant image = tabData(index);
    return image.isValid() ? image.toInt() : -1;
}

void CVerticalIconTabCtrl::SetIconBitmaps(std::vector<QImage> bitmaps, int iconSize)
{
    m_IconBitmaps = std::move(bitmaps);
    m_nIconSize = iconSize;
    update();
}

bool CVerticalIconTabCtrl::LoadIcons(int firstId, int count, int size, const QWidget* window)
{
    const bool all = LoadDpiScaledBitmaps(m_IconBitmaps, m_nIconSize, firstId, count, size, window);
    update();
    return all;
}

bool CVerticalIconTabCtrl::LoadIconsAtDpi(int firstId, int count, int size, int dpi)
{
    const bool all = LoadDpiScaledBitmapsAtDpi(m_IconBitmaps, m_nIconSize, firstId, count, size, dpi);
    update();
    return all;
}

QSize CVerticalIconTabCtrl::tabSizeHint(int) const
{
    return m_RowSize;
}

QSize CVerticalIconTabCtrl::minimumTabSizeHint(int) const
{
    return m_RowSize;
}

void CVerticalIconTabCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    const int left = client.x();
    const int top = client.y();
    const int right = client.x() + client.width();
    const int bottom = client.y() + client.height();

    painter.fillRect(client, backgroundColour);

    // Skips a panel too small for its corners: the control must be at least 213 pixels wide and 5
    // high.
    if (right - (left + PanelLeft) > 4 && bottom - top > 4)
        DrawRoundRect(painter, left + PanelLeft, top, right, bottom, 8, panelFillColour, panelFrameColour);

    const int selected = currentIndex();
    const QFont baseFont = font();
    for (int index = 0; index < count(); ++index) {
        const QRect item = tabRect(index);
        if (!item.isValid())
            continue;
        // Two pixels off each end leave a gap of four between neighbouring rows; a row of 38 is
        // painted 34 high.
        const int rowTop = item.y() + 2;
        const int rowBottom = item.y() + item.height() - 2;
        const bool isSelected = index == selected;

        if (isSelected) {
            // The horizontal positions are fixed pixels from the control's left edge; a row width
            // given to SetItemSize does not move them.
            DrawRoundRect(painter, left + 4, rowTop, left + 198, rowBottom, 6, selectedFillColour,
                          selectedFrameColour);
            // For a row painted from 2 to 36 the accent bar runs from 9 to 29, so it is 20 high.
            painter.fillRect(QRect(left + 5, rowTop + 7, 3, rowBottom - 7 - (rowTop + 7)), accentColour);
        }

        int captionLeft = left + 16;
        const int image = GetItemImage(index);
        const int iconSize = m_nIconSize;
        // A missing, empty or out-of-range icon is no error: the caption then starts at 16, where
        // the icon would have stood.
        if (image >= 0 && image < static_cast<int>(m_IconBitmaps.size()) && !m_IconBitmaps[image].isNull() &&
            iconSize > 0) {
            // Centred in the row: an icon of 18 in a row painted from 2 to 36 starts at 2 + (34 -
            // 18) / 2 = 10.
            const QRect target(left + 16, rowTop + (rowBottom - rowTop - iconSize) / 2, iconSize, iconSize);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            painter.drawImage(target, m_IconBitmaps[image]);
            captionLeft = left + iconSize + 26;
        }

        QFont captionFont = baseFont;
        if (isSelected)
            captionFont.setWeight(QFont::DemiBold);
        painter.setFont(captionFont);
        painter.setPen(isSelected ? selectedCaptionColour : captionColour);
        // The caption ends at 192, inside the selection's right edge at 198. With an icon of 18 it
        // starts at 44 and has 148 pixels.
        const QRect captionRect(captionLeft, rowTop, left + 192 - captionLeft, rowBottom - rowTop);
        if (captionRect.width() <= 0)
            continue;
        // Measured after setFont, because the selected row's heavier font needs more room and may
        // have to be shortened earlier.
        const QString caption =
            painter.fontMetrics().elidedText(tabText(index).left(256), Qt::ElideRight, captionRect.width());
        painter.drawText(captionRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
    }
}
