/*
 * Holds the fixed pane order and the arithmetic that turns a current and a stored size into a
 * divider movement.
 */
#include "app/PaneLayout.h"

const std::vector<int>& MainFramePaneIds()
{
    static const std::vector<int> ids{1568, 1567, 1545, 1546, 1591, 1563, 1564, 1565, 1566};
    return ids;
}

int PaneDividerOffset(int alignment, const QSize& current, const QSize& stored)
{
    // The mask drops all other bits, and exactly one edge bit must remain: 0x5000, left and right
    // together, gives 0. Docked right, current width 300 and stored 250 give 50; docked left the
    // same widths give -50.
    switch (alignment & PaneAlignMask) {
    case PaneAlignRight:
        return current.width() - stored.width();
    case PaneAlignLeft:
        return stored.width() - current.width();
    case PaneAlignBottom:
        return current.height() - stored.height();
    case PaneAlignTop:
        return stored.height() - current.height();
    default:
        return 0;
    }
}
