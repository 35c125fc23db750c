#pragma once
// The page selector of the settings dialog: a tab bar whose tabs stand as a column of rows at its left
// edge, each an icon and a caption, painted by the control itself in a flat light style, with a white
// rounded panel to the right of the column in which the owner places the pages. Selection, keyboard,
// hit testing and the change signal are the tab bar's own; only the look is the control's.

#include "platform/CString.h"

#include <QImage>
#include <QTabBar>
#include <vector>

class CVerticalIconTabCtrl : public QTabBar
{
public:
    explicit CVerticalIconTabCtrl(QWidget* parent = nullptr);
    ~CVerticalIconTabCtrl() override;

    // The item size as the tab control takes it: for its vertical tabs the width is a row's height and
    // the height a row's width (38 by 204 gives rows 204 pixels wide and 38 high).
    void SetItemSize(int width, int height);
    // A tab with its caption and the index of its icon (-1: none).
    int InsertItem(int index, const CString& text, int image);
    int GetItemImage(int index) const;

    // Replaces the icons: one square premultiplied bitmap per image index, all iconSize pixels wide.
    void SetIconBitmaps(std::vector<QImage> bitmaps, int iconSize);
    // Renders count consecutive SVG resources from firstId at size pixels scaled to the DPI of the
    // window (96 when there is none) and keeps them as the icons; false when not all could be rendered.
    bool LoadIcons(int firstId, int count, int size, const QWidget* window);
    bool LoadIconsAtDpi(int firstId, int count, int size, int dpi);

    const std::vector<QImage>& GetIconBitmaps() const { return m_IconBitmaps; }
    int GetIconSize() const { return m_nIconSize; }

    // Where the panel and the pages begin, counted from the control's left edge, and how far the pages
    // keep from the panel's top, right and bottom edges.
    static constexpr int PanelLeft = 208;
    static constexpr int PageLeft = 222;
    static constexpr int PageTop = 16;
    static constexpr int PageRight = 14;
    static constexpr int PageBottom = 14;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize tabSizeHint(int index) const override;
    QSize minimumTabSizeHint(int index) const override;

private:
    std::vector<QImage> m_IconBitmaps;
    int m_nIconSize = 18;
    // A row's width and height.
    QSize m_RowSize{204, 38};
};
