#pragma once
// The program's flat look of frame, bars, menus, pane captions and tabs in five light colour schemes
// and a dark one: 1 blue, 2 green, 3 warm sand, 4 lavender, Win11DarkScheme dark, any other value the
// neutral light scheme.

#include "platform/WinTypes.h"

#include <QProxyStyle>

class QWidget;

struct Win11Colors
{
    COLORREF face; // bar, pane caption and window caption background
    COLORREF border;
    COLORREF highlight;      // hovered button or tab
    COLORREF pressed;        // pressed or checked button, highlighted menu item
    COLORREF accent;         // checked-button border, active-tab strip
    COLORREF menuBackground; // popup menus
    COLORREF activeTabFill;
    COLORREF text;
    COLORREF inactiveText;
};

// The dark scheme of the theme "schwarzes Design".
inline constexpr int Win11DarkScheme = 39;

// The colours of a scheme number.
Win11Colors Win11SchemeColors(int scheme);

// Takes effect for managers made or recoloured afterwards and for later ApplyWin11TitleBar calls.
void SetWin11ColorScheme(int scheme);
int GetWin11ColorScheme();

// The title-bar colours and rounded corners come from the desktop's window manager on this platform;
// there is no interface to set them, so this does nothing, as without the window manager's library.
void ApplyWin11TitleBar(QWidget* window);
// The system's "Explorer" control theme has no counterpart here: nothing happens.
void ApplyExplorerTheme(QWidget* window);
// Gives menus and the menu bar a 9-point "Segoe UI" font (the nearest font where it is missing).
bool SetMenuFontSegoeUI();

// How a toolbar button is drawn in a state: its fill and its frame, each absent when not drawn.
struct ToolButtonLook
{
    bool filled = false;
    COLORREF fill = 0;
    bool framed = false;
    COLORREF frame = 0;
};
ToolButtonLook ToolButtonLookFor(const Win11Colors& colors, bool checked, bool pressed, bool highlighted);
// The background of a bar: popup menus take the menu background, every other bar the face colour.
COLORREF BarBackground(const Win11Colors& colors, bool popupMenu);

class CWin11VisualManager : public QProxyStyle
{
public:
    CWin11VisualManager();

    // Takes the colours of the current scheme again.
    void OnUpdateSystemColors();
    const Win11Colors& GetColors() const { return m_Colors; }

    void polish(QPalette& palette) override;
    using QProxyStyle::polish;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

private:
    Win11Colors m_Colors;
};

// Makes the manager of the current scheme the application's style and gives the application its
// content palette, and menus, bars and tab rows the scheme's palette; a second call recolours.
void InstallWin11VisualManager();
// The palette of a scheme, as bars, menus and tab rows take it.
QPalette Win11Palette(int scheme);
// The palette of forms, lists and dialogs under a scheme: the scheme's own for the light ones, the
// neutral light one for the dark scheme, whose manager draws only the frame's bars, menus, pane
// captions and tabs.
QPalette Win11ContentPalette(int scheme);
