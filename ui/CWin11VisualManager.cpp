/*
 * Styles the application with one of several colour schemes, laid over Qt's Fusion style.
 * Win11SchemeColors turns a scheme number into a colour set, from which both the palettes and the
 * style's own drawing take their colours. The chosen number lives in g_scheme; the style keeps a
 * copy of the colours made from it. To change the look, call SetWin11ColorScheme first and
 * InstallWin11VisualManager after it, which creates a new style and sets the palettes. Elements
 * the style does not draw itself go on to Fusion.
 */
#include "ui/CWin11VisualManager.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QToolBar>

namespace {

// The toolbar's symbols are drawn dark for light bars; on the dark bar every dark stroke becomes as
// light as it was dark, and the colours keep their hue.
QPixmap LightenedForDarkBar(const QPixmap& source)
{
    // setPixelColor does not work on an indexed image, so the picture is brought to ARGB first.
    QImage image = source.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor color = image.pixelColor(x, y);
            if (color.alpha() == 0)
                continue;
            float hue = 0, saturation = 0, lightness = 0, alpha = 0;
            color.getHslF(&hue, &saturation, &lightness, &alpha);
            // Mirrors dark pixels only: a lightness of 0.1 becomes 0.9, while 0.5 and above stays.
            // Grey comes back with hue -1, which setHslF accepts, so it remains grey.
            if (lightness < 0.5f) {
                color.setHslF(hue, saturation, 1.0f - lightness, alpha);
                image.setPixelColor(x, y, color);
            }
        }
    }
    QPixmap result = QPixmap::fromImage(image);
    // Keeps the logical size: 32 pixels at a ratio of 2 are still drawn as 16.
    result.setDevicePixelRatio(source.devicePixelRatio());
    return result;
}

// Shared by the whole process. A style's m_Colors follows it only through OnUpdateSystemColors,
// whereas drawControl reads it directly for toolbar icons, so the two can differ after a change
// until the colours are renewed.
int g_scheme = 0;

QColor ToQColor(COLORREF color)
{
    // A COLORREF holds red in its lowest byte: 0xC06700 is red 0x00, green 0x67 and blue 0xC0.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

void FrameRect(QPainter* painter, const QRect& rect, COLORREF color)
{
    painter->save();
    painter->setPen(QPen(ToQColor(color), 1));
    painter->setBrush(Qt::NoBrush);
    // A 1-pixel outline extends one pixel past the rectangle's size, so a rectangle 10 wide is
    // drawn as 9 and covers exactly 10 columns.
    painter->drawRect(rect.adjusted(0, 0, -1, -1));
    painter->restore();
}

} // namespace

Win11Colors Win11SchemeColors(int scheme)
{
    // The lists below are matched to the members of Win11Colors by position alone; both must
    // change together. The light schemes share these two text colours, and the dark one brings its
    // own.
    constexpr COLORREF text = 0x1B1B1B;
    constexpr COLORREF inactive = 0x616161;
    switch (scheme) {
    case 1:
        return {0xFCF3EB, 0xF0DDCC, 0xF9EADC, 0xF7E1CA, 0x9E5A00, 0xFEFAF6, 0xFFFFFF, text, inactive};
    case 2:
        return {0xF0F5EC, 0xD5E0CC, 0xE4EDDD, 0xD7E6CC, 0x417C10, 0xF8FBF6, 0xFFFFFF, text, inactive};
    case 3:
        return {0xE8F1F6, 0xC8D8E1, 0xD8E5EC, 0xC6DAE8, 0x135B9A, 0xF4F9FC, 0xF9FDFF, text, inactive};
    case 4:
        return {0xFAEEF2, 0xECD2DA, 0xF5E0E7, 0xF2D1DC, 0x9A4C6B, 0xFDF7F9, 0xFFFFFF, text, inactive};
    case Win11DarkScheme:
        return {0x2B2B2B, 0x454545, 0x3A3A3A, 0x4D4D4D, 0xE0A040, 0x262626, 0x1E1E1E, 0xF0F0F0, 0x9A9A9A};
    // Scheme 0 and any number not listed end here, so an unknown setting still gives a complete
    // set.
    default:
        return {0xF3F3F3, 0xE0E0E0, 0xE9E9E9, 0xF9EEE0, 0xC06700, 0xF9F9F9, 0xFFFFFF, text, inactive};
    }
}

void SetWin11ColorScheme(int scheme)
{
    g_scheme = scheme;
}

int GetWin11ColorScheme()
{
    return g_scheme;
}

void ApplyWin11TitleBar(QWidget* /*window*/) {}

void ApplyExplorerTheme(QWidget* /*window*/) {}

bool SetMenuFontSegoeUI()
{
    QFont font(QStringList{"Segoe UI"});
    font.setPointSize(9);
    font.setWeight(QFont::Normal);
    // Steers Qt to a sans serif substitute where Segoe UI is not installed; the answer is true in
    // that case too.
    font.setStyleHint(QFont::SansSerif);
    QApplication::setFont(font, "QMenu");
    QApplication::setFont(font, "QMenuBar");
    return true;
}

ToolButtonLook ToolButtonLookFor(const Win11Colors& colors, bool checked, bool pressed, bool highlighted)
{
    ToolButtonLook look;
    // Fill and frame are decided separately. A checked button under the mouse gets the pressed
    // fill with the accent frame, one merely held down the same fill with the border colour, and
    // one merely hovered the highlight fill with the border colour.
    if (pressed || checked) {
        look.filled = true;
        look.fill = colors.pressed;
    } else if (highlighted) {
        look.filled = true;
        look.fill = colors.highlight;
    }
    if (checked) {
        look.framed = true;
        look.frame = colors.accent;
    } else if (pressed || highlighted) {
        look.framed = true;
        look.frame = colors.border;
    }
    return look;
}

COLORREF BarBackground(const Win11Colors& colors, bool popupMenu)
{
    return popupMenu ? colors.menuBackground : colors.face;
}

QPalette Win11Palette(int scheme)
{
    const Win11Colors colors = Win11SchemeColors(scheme);
    QPalette palette;
    palette.setColor(QPalette::Window, ToQColor(colors.face));
    palette.setColor(QPalette::Button, ToQColor(colors.face));
    // Light schemes keep white fields; the dark one needs dark fields for its light text.
    palette.setColor(QPalette::Base,
                     scheme == Win11DarkScheme ? ToQColor(colors.activeTabFill) : QColor(Qt::white));
    palette.setColor(QPalette::AlternateBase, ToQColor(colors.menuBackground));
    // Selections use the pressed fill, which is pale in the light schemes, so selected text keeps
    // the normal text colour instead of turning white.
    palette.setColor(QPalette::Highlight, ToQColor(colors.pressed));
    palette.setColor(QPalette::HighlightedText, ToQColor(colors.text));
    palette.setColor(QPalette::WindowText, ToQColor(colors.text));
    palette.setColor(QPalette::Text, ToQColor(colors.text));
    palette.setColor(QPalette::ButtonText, ToQColor(colors.text));
    palette.setColor(QPalette::Mid, ToQColor(colors.border));
    // Must follow the calls above: setColor without a group sets all groups and would overwrite
    // these disabled colours.
    palette.setColor(QPalette::Disabled, QPalette::WindowText, ToQColor(colors.inactiveText));
    palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(colors.inactiveText));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, ToQColor(colors.inactiveText));
    return palette;
}

// The proxy style takes ownership of the Fusion style. Loading the colours here makes the object
// ready to draw at once.
CWin11VisualManager::CWin11VisualManager() : QProxyStyle(QStyleFactory::create("Fusion"))
{
    OnUpdateSystemColors();
}

void CWin11VisualManager::OnUpdateSystemColors()
{
    // Renews only the copy of the colours; it neither repaints widgets nor changes palettes.
    m_Colors = Win11SchemeColors(g_scheme);
}

void CWin11VisualManager::polish(QPalette& /*palette*/)
{
    // The palettes come whole from InstallWin11VisualManager: the content's and the bars' differ under
    // the dark scheme, and Qt polishes both with this.
}

void CWin11VisualManager::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                        QPainter* painter, const QWidget* widget) const
{
    switch (element) {
    case PE_PanelButtonTool: {
        const bool checked = option->state & State_On;
        const bool pressed = option->state & State_Sunken;
        // A disabled button does not react to the mouse, but still shows that it is checked.
        const bool highlighted = (option->state & State_MouseOver) && (option->state & State_Enabled);
        const ToolButtonLook look = ToolButtonLookFor(m_Colors, checked, pressed, highlighted);
        // One pixel is left free on each side, so the frames of adjoining buttons do not touch.
        const QRect inner = option->rect.adjusted(1, 1, -1, -1);
        if (look.filled)
            painter->fillRect(inner, ToQColor(look.fill));
        if (look.framed)
            FrameRect(painter, inner, look.frame);
        return;
    }
    case PE_FrameMenu:
        FrameRect(painter, option->rect, m_Colors.border);
        return;
    case PE_PanelMenu:
        painter->fillRect(option->rect, ToQColor(m_Colors.menuBackground));
        return;
    case PE_IndicatorToolBarHandle:
    case PE_IndicatorToolBarSeparator: {
        const int inset = element == PE_IndicatorToolBarHandle ? 4 : 3;
        const QRect& r = option->rect;
        painter->save();
        painter->setPen(ToQColor(m_Colors.border));
        // The state describes the bar, not the line: a horizontal toolbar is divided by a vertical
        // line.
        if (option->state & State_Horizontal) {
            const int x = r.left() + r.width() / 2;
            painter->drawLine(x, r.top() + inset, x, r.bottom() - inset);
        } else {
            const int y = r.top() + r.height() / 2;
            painter->drawLine(r.left() + 4, y, r.right() - 4, y);
        }
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void CWin11VisualManager::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                      const QWidget* widget) const
{
    switch (element) {
    case CE_ToolBar:
    case CE_MenuBarEmptyArea:
        painter->fillRect(option->rect, ToQColor(BarBackground(m_Colors, false)));
        return;
    case CE_MenuItem:
        if (option->state & State_Selected) {
            QStyleOptionMenuItem item = *qstyleoption_cast<const QStyleOptionMenuItem*>(option);
            // The whole row gets the menu background first, because the selection is inset: in a
            // row of 100 by 24 it covers 96 by 22.
            painter->fillRect(option->rect, ToQColor(m_Colors.menuBackground));
            painter->fillRect(option->rect.adjusted(2, 1, -2, -1), ToQColor(m_Colors.pressed));
            // With the state left on, Fusion would paint its own selection over the fill just
            // drawn. The change is made on a copy because the option is const.
            item.state &= ~State_Selected;
            item.palette.setColor(QPalette::Window, ToQColor(m_Colors.menuBackground));
            item.palette.setColor(QPalette::Text, ToQColor(m_Colors.text));
            item.palette.setColor(QPalette::ButtonText, ToQColor(m_Colors.text));
            QProxyStyle::drawControl(element, &item, painter, widget);
            return;
        }
        break;
    case CE_ToolButtonLabel:
        // Only buttons placed directly on a toolbar are lightened, and only under the dark scheme;
        // tool buttons elsewhere stand on light content, where their dark symbols are readable.
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
            button && g_scheme == Win11DarkScheme && !button->icon.isNull() && widget &&
            qobject_cast<const QToolBar*>(widget->parentWidget())) {
            QStyleOptionToolButton lighter = *button;
            // A checked button may have a picture of its own, so the icon is asked for the
            // matching state before it is lightened.
            const QIcon::State state = (button->state & State_On) ? QIcon::On : QIcon::Off;
            // The normal symbol lightened; the disabled look is made from it as from any icon.
            lighter.icon = QIcon(LightenedForDarkBar(
                button->icon.pixmap(button->iconSize, widget->devicePixelRatioF(), QIcon::Normal, state)));
            QProxyStyle::drawControl(element, &lighter, painter, widget);
            return;
        }
        break;
    case CE_DockWidgetTitle:
        if (const auto* title = qstyleoption_cast<const QStyleOptionDockWidget*>(option)) {
            painter->fillRect(title->rect, ToQColor(m_Colors.face));
            // Dock widgets carry the content palette, which stays light under the dark scheme. The
            // copy gives the caption the scheme's colours, so its text is readable on the fill
            // above.
            QStyleOptionDockWidget caption = *title;
            caption.palette.setColor(QPalette::WindowText, ToQColor(m_Colors.text));
            caption.palette.setColor(QPalette::Window, ToQColor(m_Colors.face));
            QProxyStyle::drawControl(element, &caption, painter, widget);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            const QRect& r = tab->rect;
            if (tab->state & State_Selected) {
                painter->fillRect(r, ToQColor(m_Colors.activeTabFill));
                // Tabs below their pages carry the accent line at the bottom, the side away from
                // the page; all other shapes have it at the top.
                const bool atBottom =
                    tab->shape == QTabBar::RoundedSouth || tab->shape == QTabBar::TriangularSouth;
                // QRect's bottom is the last row inside it: a tab from 0 with height 30 has bottom
                // 29, and the line covers rows 28 and 29.
                painter->fillRect(atBottom ? QRect(r.left(), r.bottom() - 1, r.width(), 2)
                                           : QRect(r.left(), r.top(), r.width(), 2),
                                  ToQColor(m_Colors.accent));
            } else {
                painter->fillRect(
                    r, ToQColor((tab->state & State_MouseOver) ? m_Colors.highlight : m_Colors.face));
            }
            painter->save();
            painter->setPen(ToQColor(m_Colors.border));
            // The divider stands in the tab's last column, four pixels short at both ends, and is
            // drawn for the selected tab too.
            painter->drawLine(r.right(), r.top() + 4, r.right(), r.bottom() - 4);
            painter->restore();
            return;
        }
        break;
    default:
        break;
    }
    // Reached by whatever did not return above, such as unselected menu items and icons under
    // light schemes; Fusion draws these with the option unchanged.
    QProxyStyle::drawControl(element, option, painter, widget);
}

QPalette Win11ContentPalette(int scheme)
{
    // The dark manager draws only the frame's own parts; forms, lists and dialogs keep light colours.
    return Win11Palette(scheme == Win11DarkScheme ? 0 : scheme);
}

void InstallWin11VisualManager()
{
    auto* manager = new CWin11VisualManager;
    // The application takes ownership of the style and deletes the one set before, so this
    // function may be called again after a change of scheme.
    QApplication::setStyle(manager);
    QApplication::setPalette(Win11ContentPalette(g_scheme));
    // The bars, menus and tab rows take the scheme's own colours, the dark ones too.
    const QPalette bars = Win11Palette(g_scheme);
    // A palette set for a class also applies to widgets derived from it and takes precedence over
    // the general one set above.
    for (const char* barClass : {"QMenuBar", "QMenu", "QToolBar", "QTabBar", "QStatusBar"})
        QApplication::setPalette(bars, barClass);
}
