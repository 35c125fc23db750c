#pragma once
// The program's pictures from the resource system: SVG icons named ":/svg/<id>.svg", drawn at the size
// the screen's resolution asks for, and PNG pictures named ":/png/<id>.png".

#include <QByteArray>
#include <QImage>

#include <vector>

class QToolBar;
class QWidget;

// Draws the SVG document into a new transparent 32-bit image of size x size pixels; false (and a null
// image) for a size of 0 or less or a document that cannot be read.
bool RenderSvgData(const QByteArray& svg, int size, QImage& bitmap);
// The same for the SVG resource of the id (its low 16 bits).
bool RenderSvgResource(int resourceId, int size, QImage& bitmap);
// The PNG resource of the id; false when it is missing or cannot be decoded.
bool LoadPngResource(int resourceId, QImage& bitmap);

// The vertical resolution of the window; 96 without a window or below 1.
int WindowDpi(const QWidget* window);

// Renders count consecutive SVG resources at size scaled by the window's resolution into the list,
// which is emptied first; the scaled size is stored. True when all were rendered; the first failure
// leaves the pictures rendered so far.
bool LoadDpiScaledBitmaps(std::vector<QImage>& bitmaps, int& scaledSize, int firstId, int count, int size,
                          const QWidget* window);
bool LoadDpiScaledBitmapsAtDpi(std::vector<QImage>& bitmaps, int& scaledSize, int firstId, int count,
                               int size, int dpi);

// Gives the toolbar's first count command buttons their pictures from count consecutive SVG resources
// at size scaled by the toolbar's resolution, and their menu entries pictures of 16 scaled likewise.
// False, with the old pictures kept, when a count or size is 0 or less or a picture cannot be drawn.
bool SetToolbarImagesDpi(QToolBar* toolbar, int firstId, int count, int size);
