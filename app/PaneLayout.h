#pragma once
// The panes of the main window as their stored values describe them: their ids, their docking edges
// and their docked sizes.

#include <QByteArray>
#include <QSize>
#include <vector>

// The docking-edge bits of the stored pane values.
inline constexpr int PaneAlignLeft = 0x1000;
inline constexpr int PaneAlignTop = 0x2000;
inline constexpr int PaneAlignRight = 0x4000;
inline constexpr int PaneAlignBottom = 0x8000;
inline constexpr int PaneAlignMask = 0xF000;

// The pane ids in the order of every loop over the panes.
const std::vector<int>& MainFramePaneIds();

// The divider offset that makes a pane docked at the edge (a PaneAlign value) as large as stored:
// right current width - stored width, left stored - current width, bottom and top likewise with the
// heights; 0 at no edge.
int PaneDividerOffset(int alignment, const QSize& current, const QSize& stored);
// The stored docked rectangle ("RectRecentDocked", 16 bytes: left, top, right, bottom) as a size; an
// empty size when the data is not exactly 16 bytes or a side is 20 pixels or less.
QSize StoredDockedSize(const QByteArray& data);
