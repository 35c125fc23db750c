/*
 * Turns numbered SVG and PNG resources into images and puts them on toolbars. The SVG paths meet
 * in RenderSvgData, which draws at an exact pixel size, so the callers scale the nominal size by
 * the resolution first and then render, instead of stretching a finished picture.
 */
#include "ui/ResourcePictures.h"

#include "platform/CString.h"
#include "ui/LayoutGeometry.h"

#include <QAction>
#include <QFile>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QToolBar>
#include <QWidget>

namespace {

QString SvgPath(int resourceId)
{
    // Only the low 16 bits name the resource, so 65537 (0x10001) leads to 1.svg.
    return QString(":/svg/%1.svg").arg(resourceId & 0xFFFF);
}

bool ReadResource(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    // An empty resource counts as a failure, just like a missing one.
    return !bytes.isEmpty();
}

} // namespace

bool RenderSvgData(const QByteArray& svg, int size, QImage& bitmap)
{
    // Reset first, so that each early return leaves a null image and not the caller's old one.
    bitmap = QImage();
    if (size <= 0 || svg.isEmpty())
        return false;
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return false;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels; without the fill they would show wherever the SVG draws
    // nothing.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    // The painter has to finish before the image is handed on, and a failure to finish discards
    // the picture.
    if (!painter.end())
        return false;
    bitmap = image;
    return true;
}

bool RenderSvgResource(int resourceId, int size, QImage& bitmap)
{
    bitmap = QImage();
    QByteArray bytes;
    if (size <= 0 || !ReadResource(SvgPath(resourceId), bytes))
        return false;
    return RenderSvgData(bytes, size, bitmap);
}

bool LoadPngResource(int resourceId, QImage& bitmap)
{
    bitmap = QImage();
    QByteArray bytes;
    if (!ReadResource(QString(":/png/%1.png").arg(resourceId & 0xFFFF), bytes))
        return false;
    return bitmap.loadFromData(bytes, "PNG") && !bitmap.isNull();
}

int WindowDpi(const QWidget* window)
{
    if (!window)
        return 96;
    const int dpi = window->logicalDpiY();
    return dpi < 1 ? 96 : dpi;
}

bool LoadDpiScaledBitmaps(std::vector<QImage>& bitmaps, int& scaledSize, int firstId, int count, int size,
                          const QWidget* window)
{
    return LoadDpiScaledBitmapsAtDpi(bitmaps, scaledSize, firstId, count, size, WindowDpi(window));
}

bool LoadDpiScaledBitmapsAtDpi(std::vector<QImage>& bitmaps, int& scaledSize, int firstId, int count,
                               int size, int dpi)
{
    bitmaps.clear();
    scaledSize = 0;
    if (count <= 0 || size <= 0)
        return false;
    // Sizes are meant for 96 dpi: 16 becomes 24 at 144 dpi. The scaled size stays stored even if a
    // picture fails below.
    scaledSize = MulDiv(size, dpi < 1 ? 96 : dpi, 96);
    for (int index = 0; index < count; ++index) {
        QImage bitmap;
        if (!RenderSvgResource(firstId + index, scaledSize, bitmap))
            return false;
        bitmaps.push_back(bitmap);
    }
    return true;
}

bool SetToolbarImagesDpi(QToolBar* toolbar, int firstId, int count, int size)
{
    if (!toolbar || count <= 0 || size <= 0)
        return false;
    const int dpi = WindowDpi(toolbar);
    const int buttonSize = MulDiv(size, dpi, 96);
    const int menuSize = MulDiv(16, dpi, 96);
    std::vector<QImage> buttonImages;
    std::vector<QImage> menuImages;
    // The button pictures are all rendered before an action is touched, so a failure here leaves
    // the toolbar unchanged.
    for (int index = 0; index < count; ++index) {
        QImage image;
        if (!RenderSvgResource(firstId + index, buttonSize, image))
            return false;
        buttonImages.push_back(image);
    }
    // The menu pictures are a nicety: without them the buttons still get theirs.
    for (int index = 0; index < count; ++index) {
        QImage image;
        if (!RenderSvgResource(firstId + index, menuSize, image)) {
            // Either the whole set or none is kept, because the loop below uses one index for both
            // lists.
            menuImages.clear();
            break;
        }
        menuImages.push_back(image);
    }

    int image = 0;
    const QList<QAction*> actions = toolbar->actions();
    for (QAction* action : actions) {
        if (image >= count)
            break;
        // Separators use up no picture, so the pictures follow the order of the remaining actions.
        if (action->isSeparator())
            continue;
        QIcon icon(QPixmap::fromImage(buttonImages[image]));
        // The icon then holds both sizes, and Qt picks the one that suits the size asked for.
        if (!menuImages.empty())
            icon.addPixmap(QPixmap::fromImage(menuImages[image]));
        action->setIcon(icon);
        ++image;
    }
    toolbar->setIconSize(QSize(buttonSize, buttonSize));
    return true;
}
